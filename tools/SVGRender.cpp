// Renders an SVG picture for review, the four ways the designer draws one:
// in its own colours (clip-art), tinted in one colour (a frame border that is
// not coloured), as outlines 3 pixels wide (a frame shape's border) and as
// the mask that cuts photos (white inside, black outside).
// Usage: vellora-svg-render <file.svg> <output folder> [<width> <height>]
// Writes <name>-colours.png, <name>-tinted.png, <name>-outline.png and
// <name>-mask.png, each width × height (default 512 × 512) on white, into
// the output folder, which is made when missing.

#include "render/AGGSVGBorderShape.h"
#include "render/AGGSVGGraphic.h"
#include "render/AGGSVGShape.h"
#include "render/SVGDocumentCache.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMargin = 16;
constexpr ShapeMatrix kIdentity = {1, 0, 0, 1, 0, 0};

wxImage WhiteImage(int width, int height)
{
    wxImage image(width, height, false);
    std::memset(image.GetData(), 255, size_t(width) * size_t(height) * 3);
    return image;
}

bool Save(const wxImage& image, const wxString& folder, const wxString& name,
          const char* suffix)
{
    const wxString path = wxFileName(folder, name + "-" + suffix + ".png").GetFullPath();
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    std::printf("%s\n", static_cast<const char*>(path.utf8_str()));
    return true;
}

int ReadSize(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    return value > 2 * kMargin && value <= 8000 ? int(value) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s <file.svg> <output folder> [<width> <height>]\n",
                     argv[0]);
        return 2;
    }
    const int width = argc == 5 ? ReadSize(argv[3]) : 512;
    const int height = argc == 5 ? ReadSize(argv[4]) : 512;
    if (width == 0 || height == 0) {
        std::fprintf(stderr, "width and height must lie between %d and 8000\n", 2 * kMargin + 1);
        return 2;
    }
    wxImage::AddHandler(new wxPNGHandler);

    const wxString file = wxString::FromUTF8(argv[1]);
    const RefPtr<SVGDocument> document = GetSVGDocument(file);
    if (!document) {
        std::fprintf(stderr, "%s: cannot read it, or it is no SVG picture of the supported subset\n",
                     argv[1]);
        return 1;
    }
    const wxString folder = wxString::FromUTF8(argv[2]);
    if (!wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[2]);
        return 1;
    }
    const wxString name = wxFileName(file).GetName();
    const wxRect rect(kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin);

    AGGSVGGraphic graphic(name, document);
    AGGSVGBorderShape border(name, document, document, false, false);
    AGGSVGShape shape(name, document);

    wxImage colours = WhiteImage(width, height);
    graphic.Draw(colours, rect, 255, kIdentity);

    wxImage tinted = WhiteImage(width, height);
    border.Fill(tinted, rect, 1, wxColour(0, 90, 170), 255, kIdentity);

    wxImage outline = WhiteImage(width, height);
    shape.Fill(outline, rect, 3, wxColour(200, 0, 0), 255, kIdentity);

    wxImage mask(width, height);
    shape.RenderMask(mask, rect);
    unsigned char* rgb = mask.GetData();
    const unsigned char* alpha = mask.GetAlpha();
    for (int i = 0; i < width * height; ++i)
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = alpha[i];
    mask.ClearAlpha();

    const bool ok = Save(colours, folder, name, "colours") && Save(tinted, folder, name, "tinted") &&
                    Save(outline, folder, name, "outline") && Save(mask, folder, name, "mask");
    return ok ? 0 : 1;
}
