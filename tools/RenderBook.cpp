// Renders one spread, or the cover spread, of a product of the demo client
// to a PNG for review: a new product made through the book factory, or a
// book file read with its picture folder.
// Usage: render-book <format> <cover> <page count> <spread index | cover>
//                    <pass> <output.png> [width in pixels]
//        render-book --file <book.vl> <spread index | cover> <pass>
//                    <output.png> [width in pixels]
// Formats and covers are the names of the staged layout file, e.g.
//     render-book "A4 hoch" Hardcover 24 cover 3 cover.png
//     render-book "Wandkalender A3" Deckblatt 12 0 1 kalenderseite.png 1600
//     render-book --file "Fotobuch A4 Hardcover.vl" 1 3 innen.png
// A calendar page is drawn as a page of the book, without its month: the
// months are drawn by the calendar styles (vellora-calendar-demo).

#include "model/BookFactory.h"
#include "model/BookPaths.h"
#include "model/FacingPages.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/AGGContext.h"
#include "render/ImageLoading.h"
#include "render/OffscreenBuffer.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <wx/filefn.h>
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
    const bool fromFile = argc > 1 && std::string(argv[1]) == "--file";
    if (argc < (fromFile ? 6 : 7)) {
        std::fprintf(stderr,
                     "usage: %s <format> <cover> <page count> <spread index|cover> <pass> "
                     "<output.png> [width]\n"
                     "       %s --file <book.vl> <spread index|cover> <pass> <output.png> "
                     "[width]\n",
                     argv[0], argv[0]);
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

    PreshrinkImageProxyFactory images(wxSize(4000, 4000));
    BookFactory factory(LoadPageLayouts(1), 1, "", ResourceStore::GetString("barcode"), &images);
    RefPtr<Book> book;
    if (fromFile) {
        SubdirPersistenceStrategy strategy(
            &factory, AbsoluteBookPath(wxGetCwd(), wxString::FromUTF8(argv[2])), "render-book",
            "1");
        book = strategy.LoadBook();
        if (!book) {
            const wxString errors = strategy.GetPackager().GetErrors().GetText();
            return Fail("cannot read the book file: ", errors.utf8_str());
        }
    } else {
        const long pageCount = std::strtol(argv[3], nullptr, 10);
        book = factory.CreateBook(wxString::FromUTF8(argv[1]), wxString(),
                                  wxString::FromUTF8(argv[2]), unsigned(std::max(0L, pageCount)));
        if (!book)
            return Fail("unknown format or cover: ", argv[1]);
    }
    // Spread, pass, output file and width follow the book's arguments.
    const int at = fromFile ? 3 : 4;
    BookRoot* root = book->GetRoot();
    FacingPages* spread = nullptr;
    if (std::string(argv[at]) == "cover") {
        spread = root->GetCoverSpread();
    } else {
        spread = root->GetSpread(unsigned(std::strtoul(argv[at], nullptr, 10)));
        if (!spread)
            return Fail("no such spread: ", argv[at]);
    }
    // Passes by their number in RenderPass; any number past output drawing
    // draws for output too.
    const int number = std::atoi(argv[at + 1]);
    if (number < 0)
        return Fail("no such pass: ", argv[at + 1]);
    const RenderPass pass = number >= int(RenderPass::kOutput) ? RenderPass::kOutput
                                                                : static_cast<RenderPass>(number);
    const char* output = argv[at + 2];
    const int width = argc > at + 3 ? std::max(50, std::atoi(argv[at + 3])) : 1600;

    // Room for the bleed around the spread, on a grey desk.
    const wxSize size = spread->GetOuterSize();
    const int height = size.x > 0 ? std::max(50, int(double(width) * size.y / size.x)) : width / 2;
    OffscreenBuffer buffer;
    RenderContext* context =
        buffer.GetContext(wxRect(0, 0, width, height), wxColour(128, 128, 128));
    const int inset = std::max(4, width / 40);
    spread->Place(wxRect(inset, inset, width - 2 * inset, height - 2 * inset));
    spread->Render(*context, pass);
    if (!buffer.GetImage()->SaveFile(wxString::FromUTF8(output), wxBITMAP_TYPE_PNG))
        return Fail("cannot write ", output);
    std::printf("wrote %s (%d x %d)\n", output, width, height);
    return 0;
}
