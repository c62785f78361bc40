// Makes a product of the demo client through the book factory and renders
// one spread, or the cover spread, to a PNG for review.
// Usage: render-book <format> <cover> <page count> <spread index | cover>
//                    <pass> <output.png> [width in pixels]
// Formats and covers are the names of the staged layout file, e.g.
//     render-book "A4 hoch" Hardcover 24 cover 3 cover.png
//     render-book "Wandkalender A3" Deckblatt 12 0 1 months.png 1600

#include "model/BookFactory.h"
#include "model/FacingPages.h"
#include "render/AGGContext.h"
#include "render/ImageLoading.h"
#include "render/OffscreenBuffer.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Fail(const char* message, const char* detail = "")
{
    std::fprintf(stderr, "render-book: %s%s\n", message, detail);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s <format> <cover> <page count> <spread index|cover> <pass> "
                     "<output.png> [width]\n",
                     argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
        return Fail("cannot start wxWidgets");
    InstallImageHandlers();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    if (!ResourceStore::IsValid())
        return Fail("the staged installation is not usable: ", VELLORA_STAGE_DIR);
    RegisterFonts();
    RegisterShapes();

    BookFactory factory(LoadPageLayouts(1), 1, "", ResourceStore::GetString("barcode"), nullptr);
    const long pageCount = std::strtol(argv[3], nullptr, 10);
    RefPtr<Book> book = factory.CreateBook(wxString::FromUTF8(argv[1]), wxString(),
                                           wxString::FromUTF8(argv[2]),
                                           unsigned(std::max(0L, pageCount)));
    if (!book)
        return Fail("unknown format or cover: ", argv[1]);
    BookRoot* root = book->GetRoot();
    FacingPages* spread = nullptr;
    if (std::string(argv[4]) == "cover") {
        spread = root->GetCoverSpread();
    } else {
        spread = root->GetSpread(unsigned(std::strtoul(argv[4], nullptr, 10)));
        if (!spread)
            return Fail("no such spread: ", argv[4]);
    }
    const int pass = std::atoi(argv[5]);
    const int width = argc > 7 ? std::max(50, std::atoi(argv[7])) : 1600;

    // Room for the bleed around the spread, on a grey desk.
    const wxSize size = spread->GetOuterSize();
    const int height = size.x > 0 ? std::max(50, int(double(width) * size.y / size.x)) : width / 2;
    OffscreenBuffer buffer;
    RenderContext* context =
        buffer.GetContext(wxRect(0, 0, width, height), wxColour(128, 128, 128));
    const int inset = std::max(4, width / 40);
    spread->Place(wxRect(inset, inset, width - 2 * inset, height - 2 * inset));
    spread->Render(*context, pass);
    if (!buffer.GetImage()->SaveFile(wxString::FromUTF8(argv[6]), wxBITMAP_TYPE_PNG))
        return Fail("cannot write ", argv[6]);
    std::printf("wrote %s (%d x %d)\n", argv[6], width, height);
    return 0;
}
