// Draws the raster images of the demo client configuration at build time, so
// that only text sources are kept: button slices, chooser slots and arrows,
// dialog frame pieces, the placeholder, background textures and the program
// icon. They show a plain face, as a lab's images do, so that the texts the
// controls draw on them read and a screen shows the controls as they are;
// flat images and textures large enough carry a small key in their
// bottom-right corner.
//
// Usage: vellora-skin-images <manifest> <output folder>
// Manifest: one image per line, blank lines and '#' comments ignored:
//     <file> <width> <height> <style> <rrggbb> [label...]
// The file name may contain folders; ".png" or ".jpg" picks the format. The
// label defaults to the file's name without folders and extension.
// Styles: plate, plate-left, plate-middle, plate-right (a button face in
// slices), arrow-left, arrow-right, slot, flat, texture, icon; and for the
// demo books' pictures: photo (a colour gradient with a corner mark and the
// label in large digits, so crop and rotation show), transparent (the same
// fading out towards the edges, for PNG) and broken (a photo whose JPEG file
// is cut off after a third of its bytes).

#include <agg_conv_stroke.h>
#include <agg_embedded_raster_fonts.h>
#include <agg_glyph_raster_bin.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_raster_text.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_rounded_rect.h>
#include <agg_scanline_p.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using PixelFormat = agg::pixfmt_rgba32;
using Renderer = agg::renderer_base<PixelFormat>;

struct ImageSpec {
    wxString file;
    int width = 0;
    int height = 0;
    wxString style;
    agg::rgba8 colour;
    wxString label;
};

agg::rgba8 Shade(const agg::rgba8& colour, double factor)
{
    auto channel = [factor](int value) {
        const double scaled = factor >= 1.0 ? value + (255 - value) * (factor - 1.0)
                                            : value * factor;
        return agg::int8u(std::clamp(int(scaled + 0.5), 0, 255));
    };
    return agg::rgba8(channel(colour.r), channel(colour.g), channel(colour.b), colour.a);
}

// Black or white, whichever reads better on `colour`.
agg::rgba8 TextColourOn(const agg::rgba8& colour)
{
    const int luminance = (colour.r * 299 + colour.g * 587 + colour.b * 114) / 1000;
    return luminance > 140 ? agg::rgba8(20, 20, 20) : agg::rgba8(250, 250, 250);
}

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0),
          buffer_(pixels_.data(), unsigned(width), unsigned(height), width * 4),
          format_(buffer_), renderer_(format_)
    {
    }

    template <class VertexSource>
    void Fill(VertexSource& path, const agg::rgba8& colour)
    {
        agg::rasterizer_scanline_aa<> rasterizer;
        agg::scanline_p8 scanline;
        rasterizer.add_path(path);
        agg::render_scanlines_aa_solid(rasterizer, scanline, renderer_, colour);
    }

    // Fills the path with a vertical gradient from `top` to `bottom`.
    template <class VertexSource>
    void FillGradient(VertexSource& path, const agg::rgba8& top, const agg::rgba8& bottom)
    {
        for (int y = 0; y < height_; ++y) {
            const double t = height_ > 1 ? double(y) / (height_ - 1) : 0.0;
            renderer_.clip_box(0, y, width_ - 1, y);
            path.rewind(0);
            Fill(path, top.gradient(bottom, t));
        }
        renderer_.reset_clipping(true);
    }

    template <class VertexSource>
    void Stroke(VertexSource& path, double lineWidth, const agg::rgba8& colour)
    {
        agg::conv_stroke<VertexSource> stroke(path);
        stroke.width(lineWidth);
        Fill(stroke, colour);
    }

    // The label in the smallest embedded font in the bottom-right corner,
    // when it takes at most half the width; otherwise nothing.
    void CornerKey(const wxString& label, const agg::rgba8& colour)
    {
        std::string ascii;
        for (const wxUniChar c : label)
            ascii += (c >= 32 && c < 127) ? char(c.GetValue()) : '?';
        agg::glyph_raster_bin<agg::rgba8> glyphs(agg::gse4x6);
        const double textWidth = glyphs.width(ascii.c_str());
        if (textWidth + 4 > width_ / 2.0 || glyphs.height() + 4 > height_ / 2.0)
            return;
        agg::renderer_raster_htext_solid<Renderer, agg::glyph_raster_bin<agg::rgba8>> text(
            renderer_, glyphs);
        const double x = width_ - 2 - textWidth;
        const double top = height_ - 2 - glyphs.height();
        // flip: the buffer runs top-down; y is then the glyphs' base line.
        text.color(colour);
        text.render_text(x, top + glyphs.height() - glyphs.base_line(), ascii.c_str(), true);
    }

    void Noise(const agg::rgba8& colour, uint32_t seed)
    {
        uint32_t state = seed * 2654435761u + 1;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                state = state * 1664525u + 1013904223u;
                const int grain = int(state >> 27) - 16; // -16..15
                // A faint weave: threads every 4 pixels in both directions.
                const int weave = (x % 4 == 0 ? -10 : 0) + (y % 4 == 0 ? -8 : 0);
                auto channel = [&](int value) {
                    return agg::int8u(std::clamp(value + grain + weave, 0, 255));
                };
                agg::int8u* p = &pixels_[(size_t(y) * width_ + x) * 4];
                p[0] = channel(colour.r);
                p[1] = channel(colour.g);
                p[2] = channel(colour.b);
                p[3] = 255;
            }
        }
    }

    // A diagonal gradient from `colour` to its complement, a white triangle
    // in the top-left corner and a dark one in the bottom-right corner.
    void Photo(const agg::rgba8& colour, bool fadeOut)
    {
        const agg::rgba8 other(255 - colour.r, 255 - colour.g, 255 - colour.b);
        const double span = double(width_) + height_;
        const int corner = std::max(8, std::min(width_, height_) / 6);
        for (int y = 0; y < height_; ++y) {
            agg::int8u* p = &pixels_[size_t(y) * width_ * 4];
            for (int x = 0; x < width_; ++x, p += 4) {
                const double t = (x + y) / span;
                agg::rgba8 c = colour.gradient(other, t);
                if (x + y < corner)
                    c = agg::rgba8(255, 255, 255);
                else if ((width_ - 1 - x) + (height_ - 1 - y) < corner)
                    c = agg::rgba8(30, 30, 30);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
                if (fadeOut) {
                    const double dx = (x - width_ / 2.0) / (width_ / 2.0);
                    const double dy = (y - height_ / 2.0) / (height_ / 2.0);
                    const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy));
                    p[3] = agg::int8u(255 * (1.0 - d));
                }
            }
        }
    }

    // The label in the embedded bold font scaled up to a third of the
    // height, centred.
    void LargeLabel(const wxString& label, const agg::rgba8& colour)
    {
        std::string ascii;
        for (const wxUniChar c : label)
            ascii += (c >= 32 && c < 127) ? char(c.GetValue()) : '?';
        agg::glyph_raster_bin<agg::rgba8> glyphs(agg::verdana14_bold);
        const int textWidth = int(glyphs.width(ascii.c_str())) + 2;
        const int textHeight = int(glyphs.height()) + 2;
        Canvas small(textWidth, textHeight);
        agg::renderer_raster_htext_solid<Renderer, agg::glyph_raster_bin<agg::rgba8>> text(
            small.renderer_, glyphs);
        text.color(agg::rgba8(255, 255, 255));
        text.render_text(1, 1 + glyphs.height() - glyphs.base_line(), ascii.c_str(), true);
        const int scale = std::max(1, std::min(height_ / 3 / textHeight, width_ / textWidth));
        const int left = (width_ - textWidth * scale) / 2;
        const int top = (height_ - textHeight * scale) / 2;
        for (int y = 0; y < textHeight * scale; ++y) {
            for (int x = 0; x < textWidth * scale; ++x) {
                const agg::int8u* s = &small.pixels_[(size_t(y / scale) * textWidth + x / scale) * 4];
                const int tx = left + x;
                const int ty = top + y;
                if (s[3] == 0 || tx < 0 || ty < 0 || tx >= width_ || ty >= height_)
                    continue;
                agg::int8u* p = &pixels_[(size_t(ty) * width_ + tx) * 4];
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = 255;
            }
        }
    }

    wxImage ToImage() const
    {
        wxImage image(width_, height_, false);
        image.InitAlpha();
        unsigned char* rgb = image.GetData();
        unsigned char* alpha = image.GetAlpha();
        for (size_t i = 0; i < size_t(width_) * height_; ++i) {
            rgb[3 * i] = pixels_[4 * i];
            rgb[3 * i + 1] = pixels_[4 * i + 1];
            rgb[3 * i + 2] = pixels_[4 * i + 2];
            alpha[i] = pixels_[4 * i + 3];
        }
        return image;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<agg::int8u> pixels_;
    agg::rendering_buffer buffer_;
    PixelFormat format_;
    Renderer renderer_;
};

// A button face; slices extend the rounded plate past the edges they join.
void DrawPlate(Canvas& canvas, const agg::rgba8& colour, bool roundLeft, bool roundRight)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double radius = std::min(h / 3.0, 10.0);
    const double left = roundLeft ? 0.5 : -radius - 2;
    const double right = roundRight ? w - 0.5 : w + radius + 2;
    agg::rounded_rect plate(left, 0.5, right, h - 0.5, radius);
    plate.normalize_radius();
    canvas.FillGradient(plate, Shade(colour, 1.35), Shade(colour, 0.8));
    plate.rewind(0);
    canvas.Stroke(plate, 1.0, Shade(colour, 0.6));
}

void DrawArrow(Canvas& canvas, const agg::rgba8& colour, bool pointsLeft)
{
    DrawPlate(canvas, colour, true, true);
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double size = std::min(w, h) * 0.3;
    const double cx = w / 2;
    const double cy = h / 2;
    agg::path_storage arrow;
    const double dir = pointsLeft ? -1.0 : 1.0;
    arrow.move_to(cx + dir * size, cy);
    arrow.line_to(cx - dir * size, cy - size);
    arrow.line_to(cx - dir * size, cy + size);
    arrow.close_polygon();
    canvas.Fill(arrow, TextColourOn(colour));
}

void DrawSlot(Canvas& canvas, const agg::rgba8& colour)
{
    agg::rounded_rect slot(1.5, 1.5, canvas.Width() - 1.5, canvas.Height() - 1.5, 6);
    slot.normalize_radius();
    canvas.Fill(slot, Shade(colour, 1.6));
    slot.rewind(0);
    canvas.Stroke(slot, 2.0, colour);
}

void DrawFlat(Canvas& canvas, const agg::rgba8& colour)
{
    agg::path_storage box;
    box.move_to(0, 0);
    box.line_to(canvas.Width(), 0);
    box.line_to(canvas.Width(), canvas.Height());
    box.line_to(0, canvas.Height());
    box.close_polygon();
    canvas.Fill(box, colour);
}

// A rounded square with a "V" drawn as a polygon, so it reads at any size.
void DrawIcon(Canvas& canvas, const agg::rgba8& colour)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    agg::rounded_rect plate(0.5, 0.5, w - 0.5, h - 0.5, std::min(w, h) / 5);
    plate.normalize_radius();
    canvas.FillGradient(plate, Shade(colour, 1.3), Shade(colour, 0.75));
    agg::path_storage v;
    v.move_to(w * 0.18, h * 0.2);
    v.line_to(w * 0.36, h * 0.2);
    v.line_to(w * 0.5, h * 0.62);
    v.line_to(w * 0.64, h * 0.2);
    v.line_to(w * 0.82, h * 0.2);
    v.line_to(w * 0.59, h * 0.82);
    v.line_to(w * 0.41, h * 0.82);
    v.close_polygon();
    canvas.Fill(v, agg::rgba8(255, 255, 255));
}

bool Draw(const ImageSpec& plan, wxImage* image)
{
    Canvas canvas(plan.width, plan.height);
    const wxString& style = plan.style;
    bool keyed = false;
    if (style == "plate")
        DrawPlate(canvas, plan.colour, true, true);
    else if (style == "plate-left")
        DrawPlate(canvas, plan.colour, true, false);
    else if (style == "plate-middle")
        DrawPlate(canvas, plan.colour, false, false);
    else if (style == "plate-right")
        DrawPlate(canvas, plan.colour, false, true);
    else if (style == "arrow-left" || style == "arrow-right")
        DrawArrow(canvas, plan.colour, style == "arrow-left");
    else if (style == "slot")
        DrawSlot(canvas, plan.colour);
    else if (style == "flat") {
        DrawFlat(canvas, plan.colour);
        keyed = true;
    } else if (style == "texture") {
        canvas.Noise(plan.colour, uint32_t(plan.width * 31 + plan.height));
        keyed = true;
    } else if (style == "icon")
        DrawIcon(canvas, plan.colour);
    else if (style == "photo" || style == "broken" || style == "transparent") {
        canvas.Photo(plan.colour, style == "transparent");
        canvas.LargeLabel(plan.label, agg::rgba8(250, 250, 250));
    } else
        return false;
    if (keyed)
        canvas.CornerKey(plan.label, TextColourOn(plan.colour));
    *image = canvas.ToImage();
    return true;
}

bool ParseColour(const wxString& text, agg::rgba8* colour)
{
    unsigned long value = 0;
    if (text.length() != 6 || !text.ToULong(&value, 16))
        return false;
    *colour = agg::rgba8((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

bool ParseLine(const wxString& line, ImageSpec* plan)
{
    wxArrayString words = wxSplit(line, ' ', '\0');
    const auto blanks = std::remove(words.begin(), words.end(), wxString());
    if (blanks != words.end())
        words.erase(blanks, words.end());
    long width = 0;
    long height = 0;
    if (words.size() < 5 || !words[1].ToLong(&width) || !words[2].ToLong(&height) || width < 1
        || height < 1 || width > 8192 || height > 8192 || !ParseColour(words[4], &plan->colour))
        return false;
    plan->file = words[0];
    plan->width = int(width);
    plan->height = int(height);
    plan->style = words[3];
    plan->label = wxFileName(plan->file).GetName();
    if (words.size() > 5) {
        plan->label.clear();
        for (size_t i = 5; i < words.size(); ++i)
            plan->label += (i > 5 ? " " : "") + words[i];
    }
    return true;
}

bool Save(const wxImage& image, const wxString& path)
{
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL))
        return false;
    if (path.EndsWith(".jpg")) {
        // No alpha in JPEG: the picture over white.
        wxImage flat = image.Copy();
        unsigned char* rgb = flat.GetData();
        const unsigned char* alpha = flat.GetAlpha();
        for (size_t i = 0; i < size_t(flat.GetWidth()) * flat.GetHeight(); ++i) {
            for (int c = 0; c < 3; ++c)
                rgb[3 * i + c] = (unsigned char)((rgb[3 * i + c] * alpha[i] + 255 * (255 - alpha[i])) / 255);
        }
        flat.ClearAlpha();
        flat.SetOption(wxIMAGE_OPTION_QUALITY, 90);
        return flat.SaveFile(path, wxBITMAP_TYPE_JPEG);
    }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manifest> <output folder>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);

    wxFileInputStream in(wxString::FromUTF8(argv[1]));
    if (!in.IsOk()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    wxTextInputStream text(in, " \t", wxConvUTF8);
    const wxString folder = wxString::FromUTF8(argv[2]);
    int lineNumber = 0;
    int failures = 0;
    while (!in.Eof()) {
        wxString line = text.ReadLine();
        ++lineNumber;
        line.Replace("\t", " ");
        line.Trim(true).Trim(false);
        if (line.empty() || line.StartsWith("#"))
            continue;
        ImageSpec plan;
        wxImage image;
        if (!ParseLine(line, &plan) || !Draw(plan, &image)) {
            std::fprintf(stderr, "%s:%d: cannot read \"%s\"\n", argv[1], lineNumber,
                         line.utf8_str().data());
            ++failures;
            continue;
        }
        const wxString path = folder + "/" + plan.file;
        if (!Save(image, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.utf8_str().data());
            ++failures;
        } else if (plan.style == "broken") {
            const wxULongLong size = wxFileName::GetSize(path);
            if (size == wxInvalidSize || truncate(path.utf8_str(), off_t(size.GetValue() / 3)) != 0)
                ++failures;
        }
    }
    return failures ? 1 : 0;
}
