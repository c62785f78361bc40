// The renderer's row copies of pictures: they must leave exactly the pixels
// the sampling path leaves, and stand aside wherever they could not.

#include "render/AGGRenderer.h"
#include "tests/support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using fixtures::SameData;

// A picture whose every pixel differs from its neighbours; with an alpha
// plane that holds 0 in the first column, 255 in the second row and
// assorted values elsewhere.
wxImage PatternPicture(int width, int height, int seed, bool withAlpha)
{
    // The false skips clearing the pixels, as the loops below write every byte.
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgb += 3) {
            // The casts keep the value modulo 256: with seed 3, x = 7 and y = 0 give 262, stored
            // as 6. One step in x changes this channel by 37 and one in y by 11, so a copy shifted
            // by a pixel shows.
            rgb[0] = (unsigned char)(x * 37 + y * 11 + seed);
            rgb[1] = (unsigned char)(x * 5 + y * 71 + seed * 3);
            rgb[2] = (unsigned char)(x * x + y + seed * 7);
        }
    if (withAlpha) {
        image.SetAlpha();
        unsigned char* alpha = image.GetAlpha();
        // The column test comes first, so the pixel at 0, 1 is 0 and not 255. Fully transparent,
        // fully opaque and partial values thus all occur in one picture.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                alpha[y * width + x] =
                    x == 0 ? 0 : y == 1 ? 255 : (unsigned char)(x * 29 + y * 13);
    }
    return image;
}

// One set of renderer settings and a position. The default area is smaller than the target,
// leaving columns 60 to 63 and rows 50 to 55 as a margin where a stray write would show in the
// comparison.
struct Drawing {
    wxRect area = wxRect(0, 0, 60, 50); // of a 64 x 56 target
    int x = 0;                           // where the picture is drawn, user units
    int y = 0;
    bool alpha = false;
    // From 0 to 255: the 127 and 76 used below are opacities of about 50 and 30 percent.
    unsigned masterAlpha = 255;
    double tx = 0; // the matrix
    double ty = 0;
    double scale = 1;
    // In radians.
    double rotation = 0;
    bool clip = false;
    // Two opposite corners in either order, used only when clip is set.
    double clip1[2] = {0, 0};
    double clip2[2] = {0, 0};
};

void Prepare(AGGRenderer& renderer, const Drawing& s)
{
    // AGG applies the left factor first: scale, then turn, then move. The move is therefore not
    // scaled itself.
    renderer.Matrix() = agg::trans_affine_scaling(s.scale) *
                        agg::trans_affine_rotation(s.rotation) *
                        agg::trans_affine_translation(s.tx, s.ty);
    renderer.SetMasterAlpha(s.masterAlpha);
    if (s.clip)
        renderer.SetClipBox(s.clip1[0], s.clip1[1], s.clip2[0], s.clip2[1]);
}

void DrawSampled(AGGRenderer& renderer, const wxImage& picture, const Drawing& s)
{
    // Switching the row copies off forces the general path, which serves as the reference. The
    // switch stays off for this renderer, so callers pass one made for the purpose.
    renderer.SetDirectRows(false);
    if (s.alpha)
        renderer.DrawImageWithAlpha(picture, s.x, s.y, nullptr);
    else
        renderer.DrawImage(picture, s.x, s.y, nullptr, nullptr);
}

TEST(AGGRendererTest, RowCopiesGiveThePixelsOfTheSamplingPath)
{
    struct Case {
        const char* name;
        Drawing setup;
    };
    // Starts from the defaults and lets a case state only what it changes.
    auto make = [](auto change) {
        Drawing s;
        change(s);
        return s;
    };
    // The picture is 40 by 30. Drawn at -10, 30 only its columns 10 to 39 show, at 0 to 29, and
    // the area cuts it off below row 49. The matrix case moves by whole pixels, 2 + 12 = 14 and 9
    // - 3 = 6, so it still qualifies for copying.
    const Case kCases[] = {
        {"opaque", make([](Drawing& s) { s.x = 7, s.y = 5; })},
        {"alpha plane", make([](Drawing& s) { s.x = 3, s.y = 4, s.alpha = true; })},
        {"opacity 50", make([](Drawing& s) { s.x = 7, s.y = 5, s.masterAlpha = 127; })},
        {"alpha plane at opacity 30",
         make([](Drawing& s) { s.x = 2, s.y = 9, s.alpha = true, s.masterAlpha = 76; })},
        {"over the left and bottom edges", make([](Drawing& s) { s.x = -10, s.y = 30; })},
        {"over the right and top edges, alpha",
         make([](Drawing& s) { s.x = 40, s.y = -12, s.alpha = true; })},
        {"moved by the matrix", make([](Drawing& s) { s.x = 2, s.y = 9, s.tx = 12, s.ty = -3; })},
        {"clipped", make([](Drawing& s) {
             // The corners come in reverse order, the far one first, and lie on whole pixels.
             s.x = 5, s.y = 5, s.clip = true;
             s.clip1[0] = 35, s.clip1[1] = 30, s.clip2[0] = 10, s.clip2[1] = 8;
         })},
        {"clipped at opacity 50, alpha", make([](Drawing& s) {
             s.x = 5, s.y = 5, s.alpha = true, s.masterAlpha = 127, s.clip = true;
             s.clip1[0] = 12, s.clip1[1] = 0, s.clip2[0] = 60, s.clip2[1] = 21;
         })},
        // Clip edges outside the area cut nothing, whole or not.
        {"clip box beyond the area", make([](Drawing& s) {
             s.x = 5, s.y = 5, s.clip = true;
             s.clip1[0] = -2.5, s.clip1[1] = -0.25, s.clip2[0] = 80.5, s.clip2[1] = 50.5;
         })},
        {"clip box apart from the picture", make([](Drawing& s) {
             // The picture spans columns 5 to 44 and the clip box starts at 50, so nothing is
             // drawn. CopyImage must still return true: it says that the drawing was dealt with,
             // not that pixels changed.
             s.x = 5, s.y = 5, s.clip = true;
             s.clip1[0] = 50, s.clip1[1] = 40, s.clip2[0] = 58, s.clip2[1] = 48;
         })},
        {"area inside the target", make([](Drawing& s) {
             s.area = wxRect(4, 6, 50, 40), s.x = -3, s.y = 20, s.alpha = true;
         })},
        {"picture far beyond the area", make([](Drawing& s) { s.x = 500, s.y = -400; })},
    };
    for (const Case& c : kCases) {
        const Drawing& s = c.setup;
        const wxImage picture = PatternPicture(40, 30, 3, s.alpha);
        wxImage copied = PatternPicture(64, 56, 100, false);
        // Copy makes separate data. A plain assignment would share it, and both renderers could
        // end up writing to the same pixels.
        wxImage sampled = copied.Copy();
        {
            AGGRenderer renderer(&copied, s.area);
            Prepare(renderer, s);
            // The result matters as much as the pixels: with false, the comparison below would be
            // between a picture that was not drawn and the sampled one.
            EXPECT_TRUE(renderer.CopyImage(picture, s.x, s.y, s.alpha)) << c.name;
        }
        {
            AGGRenderer renderer(&sampled, s.area);
            Prepare(renderer, s);
            DrawSampled(renderer, picture, s);
        }
        EXPECT_TRUE(SameData(copied, sampled)) << c.name;
        // The drawing calls take the row copies too.
        wxImage drawn = PatternPicture(64, 56, 100, false);
        {
            AGGRenderer renderer(&drawn, s.area);
            Prepare(renderer, s);
            if (s.alpha)
                renderer.DrawImageWithAlpha(picture, s.x, s.y, nullptr);
            else
                renderer.DrawImage(picture, s.x, s.y, nullptr, nullptr);
        }
        EXPECT_TRUE(SameData(drawn, sampled)) << c.name;
    }
}

TEST(AGGRendererTest, RowCopiesStandAsideWhereTheyWouldDiffer)
{
    struct Case {
        const char* name;
        Drawing setup;
    };
    auto make = [](auto change) {
        Drawing s;
        // The start is on whole pixels, so the one change a case makes is what rules the copy out.
        s.x = 5, s.y = 5;
        change(s);
        return s;
    };
    // A move of 1e-7 is refused like one of 0.5: the offset has to be whole, not merely close to
    // it. The clip edge at 10.5 would leave a column half covered, which copying whole pixels
    // cannot express.
    const Case kCases[] = {
        {"half-pixel move", make([](Drawing& s) { s.tx = 0.5; })},
        {"tiny move", make([](Drawing& s) { s.ty = 1e-7; })},
        {"scaled", make([](Drawing& s) { s.scale = 2; })},
        {"turned", make([](Drawing& s) { s.rotation = 0.1; })},
        {"clip edge inside a pixel", make([](Drawing& s) {
             s.clip = true;
             s.clip1[0] = 10.5, s.clip1[1] = 0, s.clip2[0] = 40, s.clip2[1] = 40;
         })},
    };
    for (const Case& c : kCases) {
        const Drawing& s = c.setup;
        const wxImage picture = PatternPicture(40, 30, 3, false);
        const wxImage before = PatternPicture(64, 56, 100, false);
        wxImage target = before.Copy();
        AGGRenderer renderer(&target, s.area);
        Prepare(renderer, s);
        // A refusal must come before the first pixel is written, because DrawImage samples onto
        // the same target afterwards and a partial copy would remain underneath.
        EXPECT_FALSE(renderer.CopyImage(picture, s.x, s.y, false)) << c.name;
        EXPECT_TRUE(SameData(target, before)) << c.name << ": nothing drawn";
        // DrawImage then samples, as it always did.
        wxImage sampled = before.Copy();
        {
            AGGRenderer general(&sampled, s.area);
            Prepare(general, s);
            DrawSampled(general, picture, s);
        }
        // Uses the renderer that has just refused, so the refusal must not have disturbed its
        // matrix or clip box either.
        renderer.DrawImage(picture, s.x, s.y, nullptr, nullptr);
        EXPECT_TRUE(SameData(target, sampled)) << c.name;
        // Without this, two drawings that both did nothing would pass as equal.
        EXPECT_FALSE(SameData(target, before)) << c.name << ": something drawn";
    }
    // Switched off, nothing is copied.
    wxImage target = PatternPicture(64, 56, 100, false);
    AGGRenderer renderer(&target, wxRect(0, 0, 64, 56));
    renderer.SetDirectRows(false);
    // At 0, 0 with an untouched matrix and no clip box this picture would qualify, so only the
    // switch can cause the refusal.
    EXPECT_FALSE(renderer.CopyImage(PatternPicture(10, 10, 0, false), 0, 0, false));
}

// Rectangles, filled and framed by an even pen the way page backgrounds and
// picture frames are, give the rasterizer's pixels whichever way they go.
TEST(AGGRendererTest, DirectRectanglesGiveThePixelsOfTheRasterizer)
{
    struct Case {
        const char* name;
        wxRect rect;
        wxColour fill;
        wxColour pen;
        double penWidth;
        Drawing drawing;
    };
    auto make = [](auto change) {
        Drawing s;
        change(s);
        return s;
    };
    // A default wxColour is not a valid colour and stands here for no fill or no pen.
    const wxColour none;
    const wxColour paper(250, 248, 240);
    const wxColour white(255, 255, 255);
    const wxColour frame(90, 60, 30);
    // A pen is centred on the edge. At x = 10 a width of 6 covers 7 to 13, whole pixels, while 1
    // covers 9.5 to 10.5 and 3 covers 8.5 to 11.5, each ending inside a pixel. The 7 by 7 frame
    // leaves a hole one pixel wide; at a width of 6 the two sides meet and leave none.
    const Case kCases[] = {
        {"white fill", wxRect(5, 6, 40, 30), white, none, 0, Drawing()},
        {"coloured fill at opacity 50", wxRect(5, 6, 40, 30), paper, none, 0,
         make([](Drawing& s) { s.masterAlpha = 127; })},
        {"frame of 6 around a fill", wxRect(10, 10, 30, 20), paper, frame, 6, Drawing()},
        {"frame of 2 without fill", wxRect(10, 10, 30, 20), none, frame, 2, Drawing()},
        {"frame of 6 at opacity 30", wxRect(10, 10, 30, 20), none, frame, 6,
         make([](Drawing& s) { s.masterAlpha = 76; })},
        {"frame just wider than the pen", wxRect(10, 10, 7, 7), none, frame, 6, Drawing()},
        {"frame as wide as the pen", wxRect(10, 10, 6, 20), paper, frame, 6, Drawing()},
        {"odd pen", wxRect(10, 10, 30, 20), paper, frame, 1, Drawing()},
        {"half-pixel pen", wxRect(10, 10, 30, 20), none, frame, 3, Drawing()},
        {"over the edges", wxRect(-8, 30, 90, 40), paper, frame, 4, Drawing()},
        {"moved by the matrix", wxRect(2, 3, 30, 20), paper, frame, 4,
         make([](Drawing& s) { s.tx = 9, s.ty = 7; })},
        {"half-pixel move", wxRect(2, 3, 30, 20), paper, frame, 4,
         make([](Drawing& s) { s.tx = 0.5; })},
        {"clipped through the frame", wxRect(10, 10, 30, 20), paper, frame, 6,
         make([](Drawing& s) {
             // The left clip edge at 12 runs through the frame's left side, which covers 7 to 13,
             // so the frame itself is cut and not just the fill.
             s.clip = true;
             s.clip1[0] = 12, s.clip1[1] = 0, s.clip2[0] = 30, s.clip2[1] = 27;
         })},
        {"clip edge inside a pixel", wxRect(10, 10, 30, 20), paper, frame, 6,
         make([](Drawing& s) {
             // The same box with its left edge moved to 12.5, so one column is only half inside.
             s.clip = true;
             s.clip1[0] = 12.5, s.clip1[1] = 0, s.clip2[0] = 30, s.clip2[1] = 27;
         })},
        {"area inside the target", wxRect(-2, 4, 30, 20), paper, frame, 2,
         make([](Drawing& s) { s.area = wxRect(4, 6, 50, 40); })},
        {"empty rectangle", wxRect(10, 10, 0, 20), paper, frame, 2, Drawing()},
    };
    for (const Case& c : kCases) {
        wxImage direct = PatternPicture(64, 56, 100, false);
        wxImage rasterized = direct.Copy();
        // The same settings are drawn twice, on separate copies of one background, and differ only
        // in the switch. DrawRectangle does not tell which way it went, so the test asks only for
        // equal pixels.
        for (bool rows : {true, false}) {
            AGGRenderer renderer(rows ? &direct : &rasterized, c.drawing.area);
            Prepare(renderer, c.drawing);
            renderer.SetDirectRows(rows);
            renderer.SetFillColour(c.fill);
            renderer.SetPenColour(c.pen);
            renderer.SetPenWidth(c.penWidth);
            renderer.DrawRectangle(c.rect);
        }
        EXPECT_TRUE(SameData(direct, rasterized)) << c.name;
        // Compares with a fresh background, so that two drawings which both did nothing fail. The
        // empty rectangle is exempt: for it the test demands only that both ways agree.
        EXPECT_FALSE(SameData(direct, PatternPicture(64, 56, 100, false)) && c.rect.width > 0)
            << c.name << ": something drawn";
    }
}

} // namespace
