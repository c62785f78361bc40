// The glyph engine going back and forth between faces and sizes, as text
// measured at one size and drawn at another makes it, with the DejaVu fonts
// of fonts-dejavu-core.

#include "render/AGGFontManager.h"

#include "tests/support/FontFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Glyph {
    bool found = false;
    unsigned index = 0;
    double advance = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<unsigned char> outline;
    double ascender = 0;
    double descender = 0;
};

Glyph Take(AGGFontManager& manager, unsigned code)
{
    Glyph taken;
    taken.ascender = manager.GetAscender();
    taken.descender = manager.GetDescender();
    const AGGGlyph* glyph = manager.GetGlyph(code);
    if (!glyph)
        return taken;
    taken.found = true;
    taken.index = glyph->glyph_index;
    taken.advance = glyph->advance_x;
    taken.x1 = glyph->bounds.x1;
    taken.y1 = glyph->bounds.y1;
    taken.x2 = glyph->bounds.x2;
    taken.y2 = glyph->bounds.y2;
    taken.outline.assign(glyph->data, glyph->data + glyph->data_size);
    return taken;
}

// What a manager that never saw another face or size answers.
Glyph Alone(const wxString& path, unsigned pixels, unsigned code)
{
    AGGFontManager manager(4);
    if (!manager.LoadFont(path, 0, pixels, nullptr, 0))
        return Glyph();
    return Take(manager, code);
}

// Each step selects a face at a size and asks for one character. The steps
// come back to faces and sizes whose other glyphs are cached while the
// characters they ask for are not, so those must be rendered in the face and
// size selected, not in the one used last.
TEST(AGGFontManagerTest, GlyphsAreThoseOfTheSelectionWhateverWasSelectedBefore)
{
    const wxString sans = DejaVuPath("DejaVuSans.ttf");
    const wxString serif = DejaVuPath("DejaVuSerif.ttf");
    const wxString bold = DejaVuPath("DejaVuSans-Bold.ttf");
    struct Step {
        const wxString& path;
        unsigned pixels;
        unsigned code;
    };
    const Step steps[] = {
        {sans, 16, 'A'},   {sans, 40, 'A'},   {sans, 16, 'W'},   {serif, 16, 'W'},
        {sans, 40, 'W'},   {serif, 40, 'g'},  {sans, 16, 'g'},   {bold, 16, 'g'},
        {serif, 16, 'A'},  {sans, 40, 0xE9},  {bold, 40, 0x20AC}, {sans, 16, 0x20AC},
        {serif, 40, 'W'},  {sans, 16, 'A'},   {bold, 16, 'W'},   {sans, 16, 0xE000},
        {sans, 16, 'Q'},   {serif, 16, 'Q'},
    };
    AGGFontManager manager(4);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.path.utf8_str().data() << " at " << step.pixels
                                        << " px, U+" << std::hex << step.code);
        ASSERT_TRUE(manager.LoadFont(step.path, 0, step.pixels, nullptr, 0));
        EXPECT_EQ(step.path, manager.GetCurrentKey());
        EXPECT_EQ(double(step.pixels), manager.GetPixelHeight());
        EXPECT_TRUE(manager.IsCurrent(step.path.utf8_str().data(), step.pixels));
        const Glyph expected = Alone(step.path, step.pixels, step.code);
        const Glyph got = Take(manager, step.code);
        EXPECT_EQ(expected.found, got.found);
        EXPECT_EQ(expected.index, got.index);
        EXPECT_EQ(expected.advance, got.advance);
        EXPECT_EQ(expected.x1, got.x1);
        EXPECT_EQ(expected.y1, got.y1);
        EXPECT_EQ(expected.x2, got.x2);
        EXPECT_EQ(expected.y2, got.y2);
        EXPECT_TRUE(expected.outline == got.outline);
        EXPECT_EQ(expected.ascender, got.ascender);
        EXPECT_EQ(expected.descender, got.descender);
    }
}

// A face selected before stays selectable after a failed load, and the
// failure leaves no face current.
TEST(AGGFontManagerTest, FailedLoadLeavesNoFaceAndKeepsTheOthers)
{
    const wxString sans = DejaVuPath("DejaVuSans.ttf");
    AGGFontManager manager(4);
    ASSERT_TRUE(manager.LoadFont(sans, 0, 16, nullptr, 0));
    ASSERT_NE(nullptr, manager.GetGlyph('A'));
    const unsigned char junk[] = "no font at all, only text";
    EXPECT_FALSE(manager.LoadFont(wxS("junk"), 0, 16, junk, int(sizeof junk)));
    EXPECT_FALSE(manager.HasCurrentFace());
    EXPECT_EQ(nullptr, manager.GetGlyph('A'));
    EXPECT_EQ(0.0, manager.GetLineHeight());
    ASSERT_TRUE(manager.LoadFont(sans, 0, 16, nullptr, 0));
    const Glyph expected = Alone(sans, 16, 'B');
    const Glyph got = Take(manager, 'B');
    ASSERT_TRUE(got.found);
    EXPECT_EQ(expected.advance, got.advance);
    EXPECT_TRUE(expected.outline == got.outline);
}

} // namespace
