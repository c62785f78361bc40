// Renders the sample page through the anti-aliased drawing context to a PNG
// for review: vellora-page-render <output.png> [width in pixels]
// The page is fitted into width x (width * 297 / 210) pixels over grey.

#include "foundation/platform/TempFolder.h"
#include "render/AGGContext.h"
#include "render/ImageLoading.h"
#include "render/OffscreenBuffer.h"
#include "tools/SamplePage.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output.png> [width]\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "cannot start wxWidgets\n");
        return 1;
    }
    InstallImageHandlers();
    if (!LoadSampleFonts()) {
        std::fprintf(stderr, "the DejaVu fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }
    const int width = argc > 2 ? std::max(50, std::atoi(argv[2])) : 1240;
    const int height = width * 297 / 210;
    const wxString output = wxString::FromUTF8(argv[1]);

    // The page's generated photo goes to a folder of its own that goes with
    // the run: only the picture asked for is left behind.
    const wxString folder = wxString::FromUTF8(CreateUniqueTempDirectory("vlp"));
    if (folder.empty()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    bool written = false;
    {
        SamplePage page(folder, wxSize(1600, 1200), 3);
        OffscreenBuffer buffer;
        const wxRect area(0, 0, width, height);
        RenderContext* context = buffer.GetContext(area, wxColour(128, 128, 128));
        page.Place(wxRect(10, 10, width - 20, height - 20));
        page.Render(*context, RenderPass::kLayoutPreview);
        written = buffer.GetImage()->SaveFile(output, wxBITMAP_TYPE_PNG);
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s (%d x %d)\n", argv[1], width, height);
    return 0;
}
