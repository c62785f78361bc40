// Draws the raster images of the demo client configuration at build time, so
// that only text sources are kept: button slices, chooser slots and arrows,
// dialog frame pieces, the placeholder, background textures, and the
// pictograms of the tool buttons, toggles and wizard tiles
// (SkinPictograms.h). Button faces stay plain, as a lab's images do, so that
// the texts the controls draw on them read; flat images and textures large
// enough carry a small key in their bottom-right corner.
//
// Usage: vellora-skin-images [--fonts <regular.ttf> <bold.ttf>] <manifest> <output folder>
// Manifest: one image per line, blank lines and '#' comments ignored:
//     <file> <width> <height> <style> <rrggbb> [label...]
// The file name may contain folders; ".png" or ".jpg" picks the format. The
// label defaults to the file's name without folders and extension.
// Styles: plate, plate-left, plate-middle, plate-right (a button face in
// slices), arrow-left, arrow-right, slot, flat, texture; with a motif named
// by the label's first word and its arguments after it: icon (white on a
// button plate), mark (the motif alone in the colour), placeholder (the
// motif a shade darker in the middle of the colour) and tile (a drawing on
// a light card edged in the colour); banner (the label in large letters on
// the colour; needs --fonts, as do motifs with letters); and for the demo
// books' pictures: photo (a colour gradient with a corner mark and the label
// in large digits, so crop and rotation show), transparent (the same fading
// out towards the edges, for PNG) and broken (a photo whose JPEG file is cut
// off after a third of its bytes).

#include "tools/SkinCanvas.h"
#include "tools/SkinPictograms.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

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

// A button face; slices extend the rounded plate past the edges they join.
void DrawPlate(SkinCanvas& canvas, const agg::rgba8& colour, bool roundLeft, bool roundRight)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double radius = std::min(h / 3.0, 10.0);
    const double left = roundLeft ? 0.5 : -radius - 2;
    const double right = roundRight ? w - 0.5 : w + radius + 2;
    agg::path_storage plate = SkinCanvas::RoundRectPath(left, 0.5, right - left, h - 1, radius);
    canvas.FillGradient(plate, Shade(colour, 1.35), Shade(colour, 0.8));
    canvas.Stroke(plate, 1.0, Shade(colour, 0.6));
}

void DrawArrow(SkinCanvas& canvas, const agg::rgba8& colour, bool pointsLeft)
{
    DrawPlate(canvas, colour, true, true);
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double size = std::min(w, h) * 0.3;
    const double cx = w / 2;
    const double cy = h / 2;
    const double dir = pointsLeft ? -1.0 : 1.0;
    canvas.FillPolygon({{cx + dir * size, cy}, {cx - dir * size, cy - size},
                        {cx - dir * size, cy + size}},
                       TextColourOn(colour));
}

void DrawSlot(SkinCanvas& canvas, const agg::rgba8& colour)
{
    canvas.FillRoundRect(1.5, 1.5, canvas.Width() - 3, canvas.Height() - 3, 6, Shade(colour, 1.6));
    canvas.StrokeRoundRect(1.5, 1.5, canvas.Width() - 3, canvas.Height() - 3, 6, 2.0, colour);
}

void DrawFlat(SkinCanvas& canvas, const agg::rgba8& colour)
{
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), colour);
}

// The label's first word names the motif, the other words are its
// arguments.
bool SplitMotif(const wxString& label, wxString* motif, wxArrayString* arguments)
{
    *arguments = wxSplit(label, ' ', '\0');
    const auto blanks = std::remove(arguments->begin(), arguments->end(), wxString());
    if (blanks != arguments->end())
        arguments->erase(blanks, arguments->end());
    if (arguments->empty())
        return false;
    *motif = (*arguments)[0];
    arguments->RemoveAt(0);
    return true;
}

// A rounded plate in the colour and the motif in white on it.
bool DrawIcon(SkinCanvas& canvas, const ImageSpec& plan)
{
    wxString motif;
    wxArrayString arguments;
    if (!SplitMotif(plan.label, &motif, &arguments))
        return false;
    const double w = canvas.Width();
    const double h = canvas.Height();
    agg::path_storage plate =
        SkinCanvas::RoundRectPath(0.5, 0.5, w - 1, h - 1, std::min(w, h) / 5);
    const agg::rgba8 top = Shade(plan.colour, 1.12);
    const agg::rgba8 bottom = Shade(plan.colour, 0.88);
    canvas.FillGradient(plate, top, bottom);
    const agg::rgba8 white(255, 255, 255);
    const MotifInk ink{white, white, plan.colour, top, bottom};
    const double side = std::min(w, h);
    canvas.SetView(32, 32, (w - side) / 2, (h - side) / 2, side, side);
    const bool drawn = DrawIconMotif(canvas, motif, arguments, ink);
    canvas.ResetView();
    return drawn;
}

// The motif alone, in the colour, on a transparent ground.
bool DrawMark(SkinCanvas& canvas, const ImageSpec& plan)
{
    wxString motif;
    wxArrayString arguments;
    if (!SplitMotif(plan.label, &motif, &arguments))
        return false;
    const double side = std::min(canvas.Width(), canvas.Height());
    const agg::rgba8 white(255, 255, 255);
    const MotifInk ink{Shade(plan.colour, 0.6), plan.colour, plan.colour, white, white};
    canvas.SetView(32, 32, (canvas.Width() - side) / 2, (canvas.Height() - side) / 2, side, side);
    const bool drawn = DrawIconMotif(canvas, motif, arguments, ink);
    canvas.ResetView();
    return drawn;
}

// An empty picture box: the colour all over and the motif in its middle, a
// shade darker, as a lab marks where a photo goes; no key, since the editor
// stretches it over every new picture box.
bool DrawPlaceholder(SkinCanvas& canvas, const ImageSpec& plan)
{
    wxString motif;
    wxArrayString arguments;
    if (!SplitMotif(plan.label, &motif, &arguments))
        return false;
    DrawFlat(canvas, plan.colour);
    const double side = std::min(canvas.Width(), canvas.Height()) * 0.6;
    const MotifInk ink{Shade(plan.colour, 0.7), plan.colour, plan.colour, plan.colour,
                       plan.colour};
    canvas.SetView(32, 32, (canvas.Width() - side) / 2, (canvas.Height() - side) / 2, side, side);
    const bool drawn = DrawIconMotif(canvas, motif, arguments, ink);
    canvas.ResetView();
    return drawn;
}

// A light card edged in the colour with the motif's drawing on it.
bool DrawTile(SkinCanvas& canvas, const ImageSpec& plan)
{
    wxString motif;
    wxArrayString arguments;
    if (!SplitMotif(plan.label, &motif, &arguments))
        return false;
    const double w = canvas.Width();
    const double h = canvas.Height();
    const agg::rgba8 face = Shade(plan.colour, 1.9);
    const double radius = std::min(8.0, std::min(w, h) / 6);
    canvas.FillRoundRect(1, 1, w - 2, h - 2, radius, face);
    canvas.StrokeRoundRect(1, 1, w - 2, h - 2, radius, 2, plan.colour);
    const MotifInk ink{agg::rgba8(0x33, 0x40, 0x46), agg::rgba8(255, 255, 255), plan.colour,
                       face, face};
    const double pad = std::max(3.0, std::min(w, h) / 16);
    return DrawTileMotif(canvas, motif, arguments, pad, pad, w - 2 * pad, h - 2 * pad, ink);
}

// The label in large bold letters on the colour, left-aligned.
bool DrawBanner(SkinCanvas& canvas, const ImageSpec& plan)
{
    DrawFlat(canvas, plan.colour);
    const double h = canvas.Height();
    SkinCanvas::Font font;
    font.size = h * 0.38;
    font.bold = true;
    const double margin = std::min(24.0, h * 0.3);
    while (font.size > 6 && SkinCanvas::MeasureText(plan.label, font) > canvas.Width() - 2 * margin)
        font.size -= 1;
    return canvas.Text(plan.label, margin, h / 2 + font.size * 0.36, font,
                       TextColourOn(plan.colour));
}

bool Draw(const ImageSpec& plan, wxImage* image)
{
    SkinCanvas canvas(plan.width, plan.height);
    const wxString& style = plan.style;
    bool keyed = false;
    bool drawn = true;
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
        drawn = DrawIcon(canvas, plan);
    else if (style == "mark")
        drawn = DrawMark(canvas, plan);
    else if (style == "tile")
        drawn = DrawTile(canvas, plan);
    else if (style == "placeholder")
        drawn = DrawPlaceholder(canvas, plan);
    else if (style == "banner")
        drawn = DrawBanner(canvas, plan);
    else if (style == "photo" || style == "broken" || style == "transparent") {
        canvas.Photo(plan.colour, style == "transparent");
        canvas.LargeLabel(plan.label, agg::rgba8(250, 250, 250));
    } else
        return false;
    if (!drawn)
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
    int first = 1;
    const char* regularFont = nullptr;
    const char* boldFont = nullptr;
    if (argc >= 4 && std::strcmp(argv[1], "--fonts") == 0) {
        regularFont = argv[2];
        boldFont = argv[3];
        first = 4;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: %s [--fonts <regular.ttf> <bold.ttf>] <manifest> <output folder>\n",
                     argv[0]);
        return 2;
    }
    const char* manifest = argv[first];
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    if (regularFont != nullptr &&
        !SkinCanvas::LoadFaces(wxString::FromUTF8(regularFont), wxString::FromUTF8(boldFont))) {
        std::fprintf(stderr, "cannot load the fonts %s and %s\n", regularFont, boldFont);
        return 1;
    }

    wxFileInputStream in(wxString::FromUTF8(manifest));
    if (!in.IsOk()) {
        std::fprintf(stderr, "cannot read %s\n", manifest);
        return 1;
    }
    wxTextInputStream text(in, " \t", wxConvUTF8);
    const wxString folder = wxString::FromUTF8(argv[first + 1]);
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
            std::fprintf(stderr, "%s:%d: cannot draw \"%s\"\n", manifest, lineNumber,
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
