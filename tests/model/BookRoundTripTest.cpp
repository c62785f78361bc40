// Saving and loading again through the folder strategy gives the same book:
// a book of every cover of every demo format, filled with every kind of box,
// backgrounds, options, customer data and folders, and the demo books when
// the build made them. The trees are compared as a text listing of
// everything the book file carries.

#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ClipArtGraphics.h"
#include "model/FacingCoverPages.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/SubdirPersistenceStrategy.h"
#include "model/TextElement.h"
#include "foundation/ObjectDirectory.h"
#include "foundation/XMLWriter.h"
#include "render/AGGContext.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/ColourHelpers.h"
#include "render/Gradient.h"
#include "render/Graphic.h"
#include "render/ImageMirror.h"
#include "render/ImageRotation.h"
#include "render/OffscreenBuffer.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/Shape.h"
#include "render/RotatedImageProxy.h"
#include "render/SepiaTransformation.h"
#include "render/TextBlock.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "records/CustomerData.h"
#include "tests/model/ScopedDemoProcess.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"
#include "tools/DemoBookBuilder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// Runs the render-book tool with an argument list, no shell; its exit code.
long RunRenderBook(const std::vector<std::string>& args)
{
    // The program path comes first and the caller's arguments follow unchanged. As no shell splits
    // them, file names with spaces need no quoting.
    std::vector<std::string> all{RENDER_BOOK_TOOL};
    all.insert(all.end(), args.begin(), args.end());
    return RunTool(all);
}

// Lists a shared object by its registered name, so two books compare by what they refer to and not
// by pointer values. Null gives "none", which keeps the field present in the listing.
std::string Name(const wxObject* object)
{
    return object ? U8(GetObjectName(object)) : "none";
}

// Appends to the current line and leaves the line end to the caller. A reference without a source
// stops at "none", so its crop and corrections take no part in the comparison.
void DumpPicture(std::ostringstream& out, const ImageReference& reference)
{
    RotatedImageProxy* source = reference.GetSource();
    if (!source) {
        out << " picture=none";
        return;
    }
    out << " file=" << U8(source->GetWrapped()->GetFileName())
        << " crop=" << reference.GetCropOrigin().x << "," << reference.GetCropOrigin().y << ","
        << reference.GetCropWidth() << " rotate=" << Name(reference.GetRotation())
        << " mirror=" << Name(reference.GetMirror()) << " shape=" << Name(reference.GetShape())
        << " gradient=" << Name(reference.GetGradient()) << " effect=";
    // Transformations are listed in their stored order, so a file that swapped brightness and
    // sepia would show up as a difference.
    if (const ColorEffect* effect = reference.GetColorEffect())
        for (int i = 0; i < effect->GetTransformationCount(); ++i)
            out << U8(effect->GetTransformation(i)->GetName()) << "("
                << effect->GetTransformation(i)->GetParameter() << ")";
}

// Writes one line per box: first the fields common to all boxes, then those of its concrete type.
// A box that is neither text, picture nor clip art gets just the common part, so a new element
// type needs its own branch here before its fields are compared.
void DumpElement(std::ostringstream& out, Element& element)
{
    const wxRect r = element.GetRect();
    out << "  " << U8(element.GetClassInfo()->GetClassName()) << " " << r.x << "," << r.y << ","
        << r.width << "x" << r.height << " angle=" << element.GetAngle()
        << " border=" << element.GetBorderWidth() << ":"
        << U8(ColourToHex(element.GetBorderColour())) << " opacity=" << element.GetOpacity();
    if (auto* text = dynamic_cast<TextElement*>(&element)) {
        TextBlock& block = text->GetTextBlock();
        out << " face=" << U8(text->GetFontFace()) << "/" << U8(text->GetMissingFace())
            << " size=" << text->GetFontSize() << " style=" << text->GetFontStyle()
            << " weight=" << text->GetFontWeight() << " spacing=" << block.GetLineSpacing()
            << " colour=" << U8(ColourToHex(block.GetColour()))
            << " bg=" << U8(ColourToHex(text->GetBackgroundColour())) << " align=" << block.hAlign
            << "/" << block.vAlign << " text=[" << U8(block.GetText()) << "]";
    } else if (auto* image = dynamic_cast<ImageElement*>(&element)) {
        DumpPicture(out, image->GetReference());
    } else if (auto* clipArt = dynamic_cast<GraphicsElement*>(&element)) {
        out << " graphic=" << (clipArt->GetGraphic() ? U8(clipArt->GetGraphic()->GetName()) : "");
    }
    out << "\n";
}

// Serves pages, cover pages and the spine alike. A null area still writes a line, so a spine that
// appears or vanishes on loading changes the listing.
void DumpArea(std::ostringstream& out, const char* what, ElementContainer* area)
{
    if (!area) {
        out << what << " none\n";
        return;
    }
    // An area that is not a BookPage has no page kind and is listed with -1.
    auto* page = dynamic_cast<BookPage*>(area);
    out << what << " kind=" << (page ? page->GetPageKind() : -1)
        << " colour=" << U8(ColourToHex(area->GetBackgroundColour()))
        << " spread=" << (area->GetSpread() ? area->GetSpread()->GetSpreadBackground() : false)
        << " background:";
    DumpPicture(out, area->GetBackgroundElement()->GetReference());
    out << "\n";
    // The boxes are listed in container order, so a changed order counts as a difference even if
    // the boxes themselves are equal.
    for (const auto& element : area->GetElements())
        DumpElement(out, *element);
}

// Everything of the book that its file carries (the current form stores no
// creation time).
std::string Dump(Book& book)
{
    // The result is compared as one string, so the order of folders, options, pages and boxes
    // matters as much as their values. A property added to the book file is checked by the round
    // trips only once it is printed here or in the helpers.
    std::ostringstream out;
    BookRoot* root = book.GetRoot();
    out << "format " << U8(root->GetPageLayout()->GetName()) << " / " << U8(root->GetCover()->GetName())
        << "\n";
    for (size_t i = 0; i < book.GetFolderCount(); ++i)
        out << "folder " << U8(book.GetFolder(i)) << "\n";
    for (size_t i = 0; i < root->GetOptions().GetCount(); ++i)
        out << "option " << U8(root->GetOptions().GetOption(i)->name) << "="
            << U8(*root->GetOptions().GetValueAt(i)) << "\n";
    // The customer data is listed through its own XML output, so what WriteXML writes is compared
    // without naming the fields here. A field it leaves out would go unnoticed.
    wxMemoryOutputStream customer;
    XMLWriter writer(customer);
    book.GetCustomerData().WriteXML(writer);
    // The string must have its full length before the copy, because CopyTo writes straight into
    // its buffer.
    std::string customerXml(customer.GetLength(), '\0');
    customer.CopyTo(&customerXml[0], customerXml.size());
    out << "customer " << customerXml << "\n";
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        DumpArea(out, "page", root->GetPage(i));
    for (unsigned i = 0; i < root->GetCoverPageCount(); ++i)
        DumpArea(out, "cover", root->GetCoverPage(i));
    DumpArea(out, "spine", root->GetSpine());
    // The cover spread has a background of its own besides those of its pages, so it is listed
    // separately.
    if (auto* cover = dynamic_cast<FacingCoverPages*>(root->GetCoverSpread())) {
        out << "cover spread " << cover->GetSpreadBackground();
        DumpPicture(out, cover->GetBackgroundElement()->GetReference());
        out << "\n";
    }
    return out.str();
}

// `text` with every `from` replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty: it would match at each position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The spread drawn in the read-only preview pass, as the demo-books tool
// and render-book draw it, into a picture small enough that the photos'
// pre-shrunk copies serve every box.
wxImage RenderSpread(FacingPages& spread)
{
    const int width = 240;
    const wxSize size = spread.GetOuterSize();
    // Keeps the proportions of the spread: an outer size of 400 x 300 gives 240 * 300 / 400 = 180.
    // Very flat spreads are raised to 50, and a spread without width gets 120, which avoids the
    // division by zero.
    const int height = size.x > 0 ? std::max(50, int(double(width) * size.y / size.x)) : width / 2;
    OffscreenBuffer buffer;
    // EveryDemoBook relies on this grey: it looks for bytes other than 128 and 255 to tell that
    // something was drawn. A new desk colour has to be changed there too.
    RenderContext* context = buffer.GetContext(wxRect(0, 0, width, height), wxColour(128, 128, 128));
    // Placing comes before rendering, as it gives the spread its rectangle: 228 pixels wide, with
    // a margin of 6 on each side.
    spread.Place(wxRect(6, 6, width - 12, height - 12));
    spread.Render(*context, RenderPass::kPreview);
    // wxImage shares its pixel data between copies, so Copy() gives the caller pixels that do not
    // depend on the local buffer.
    return buffer.GetImage()->Copy();
}

// The cover spread when the product has one, and the first and the last
// spread of its pages.
std::vector<FacingPages*> SpreadsToDraw(Book& book)
{
    // Returns plain pointers into the book's tree, so the book must outlive the list. The order is
    // fixed (cover, first, last), which lets two loads of one book be compared index by index.
    BookRoot* root = book.GetRoot();
    std::vector<FacingPages*> spreads;
    FacingPages* cover = root->GetCoverSpread();
    if (cover && cover->GetPageCount() > 0)
        spreads.push_back(cover);
    const unsigned count = root->GetSpreadCount();
    if (count > 0)
        spreads.push_back(root->GetSpread(0));
    // A single spread is both first and last; the test for more than one keeps it from being
    // listed twice. With four spreads, numbers 0 and 3 are taken.
    if (count > 1)
        spreads.push_back(root->GetSpread(count - 1));
    return spreads;
}

// Shares one book factory and one image factory across the suite, while each test gets its own
// temporary folder with two generated pictures. MakeFilledBook creates a book and lets Fill
// populate its areas; ExpectRoundTrip then sends it through the file twice and compares listings.
class BookRoundTripTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The built-in objects are registered and the store is pointed at the staged client before
        // the layouts are loaded and the factory is built from them. Keep this order when adding
        // steps.
        RegisterBuiltinObjects();
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        images_ = new RecordingImageFactory;
        factory_ = new BookFactory(LoadPageLayouts(1), 1, "hash", "Vellora Fotobuch", images_);
    }
    static void TearDownTestSuite()
    {
        // The factory goes first because it was given the pointer to the image factory. Resetting
        // the store afterwards keeps the stage folder from leaking into later suites.
        delete factory_;
        delete images_;
        factory_ = nullptr;
        images_ = nullptr;
        ResourceStore::ResetForTesting();
    }

    // A picture of `file`, with every correction the file stores.
    RefPtr<RotatedImageProxy> Picture(Book& book, const std::string& file, int variant)
    {
        const wxString path = wxString::FromUTF8(file);
        auto picture = MakeRef<RotatedImageProxy>(book.CreateImageProxy(path, path));
        // The two remainders give all four combinations: variant 0 has neither correction, 1 has
        // both, 3 is only rotated and 4 only mirrored. The pattern repeats after six.
        picture->SetRotation(variant % 2 ? FindRotation("right") : nullptr);
        picture->SetMirror(variant % 3 == 1 ? FindMirror("h") : nullptr);
        return picture;
    }

    // Puts a text, a photo and a clip art box into one area, with values derived from `index` so
    // that areas mixed up on loading show as differences. A missing or non-editable area is left
    // as it is.
    void Fill(ElementContainer* area, Book& book, int index)
    {
        if (!area || !area->IsEditable())
            return;
        // The remainder keeps the red value between 0 and 190 however many areas the book has;
        // index 21 gives 10.
        area->SetBackgroundColour(wxColour(10 * (index % 20), 200, 100));
        // Only areas 0, 3, 6 and so on get a background picture, so both the listing with one and
        // the listing without one are exercised.
        if (index % 3 == 0)
            area->SetBackgroundImage(Picture(book, pictures_[index % 2], index).get());
        BookRoot* root = book.GetRoot();
        auto text = std::make_unique<TextElement>(root, 20 + index, 30, 400, 120);
        text->SetFontFace("DejaVu Sans", 14 + index % 5, index % 2 ? 93 : 90, 700);
        text->SetBorderWidth(3);
        text->SetBorderColour(wxColour(200, 0, 0));
        text->SetBackgroundColour(wxColour(240, 240, 200));
        text->SetOpacity(90);
        text->SetAngle(index * 7);
        // The text carries what XML storage can easily damage: a line break, an umlaut, markup
        // characters, and "]]>", which would end a CDATA section early.
        text->GetTextBlock().SetText(wxString::FromUTF8("Seite ") + wxString::Format("%d", index)
                                     + wxString::FromUTF8("\nÄpfel & <Birnen> ]]>"));
        text->GetTextBlock().SetLineSpacing(110);
        text->GetTextBlock().SetColour(wxColour(0, 0, 255));
        text->GetTextBlock().hAlign = TextBlock::kCentre;
        text->GetTextBlock().vAlign = TextBlock::kBottom;
        area->AddElement(std::move(text));
        // The box starts left of the area at -15, so a negative coordinate has to survive the file
        // as well.
        auto photo = std::make_unique<ImageElement>(root, -15, 200, 500, 350);
        // Takes the other picture than the background does: at index 0 the background uses
        // pictures_[0] and the photo pictures_[1].
        photo->GetReference().SetSource(Picture(book, pictures_[(index + 1) % 2], index));
        photo->GetReference().SetCropOrigin(wxPoint(5, 7));
        photo->GetReference().SetCropWidth(30);
        auto effect = std::make_unique<ColorEffect>();
        // One transformation is created with a parameter and one without, so both forms pass
        // through the file.
        effect->AddTransformation(CreateColorTransformationWithParameter("brightness", 0.25));
        effect->AddTransformation(CreateColorTransformation("sepia"));
        photo->GetReference().SetColorEffect(std::move(effect));
        photo->GetReference().SetShape(FindShape("ellipse"));
        photo->SetBorderWidth(2);
        area->AddElement(std::move(photo));
        auto clipArt = std::make_unique<GraphicsElement>(root, 600, 600, 200, 180);
        clipArt->SetGraphic(GetSharedGraphic("stern"));
        clipArt->SetOpacity(70);
        area->AddElement(std::move(clipArt));
    }

    RefPtr<Book> MakeFilledBook(const PageLayout& layout, const Cover& cover)
    {
        // Creation can fail; the null book is handed on, and the callers assert on it before use.
        RefPtr<Book> book = factory_->CreateBook(layout.GetName(), "", cover.GetName(), 4);
        if (!book)
            return book;
        BookRoot* root = book->GetRoot();
        // One counter runs on from the pages into the cover pages, so covers continue the
        // variation instead of repeating that of the first pages. It also advances for areas that
        // Fill skips.
        int index = 0;
        for (unsigned i = 0; i < root->GetPageCount(); ++i)
            Fill(root->GetPage(i), *book, index++);
        for (unsigned i = 0; i < root->GetCoverPageCount(); ++i)
            Fill(root->GetCoverPage(i), *book, index++);
        // The spine keeps the boxes the factory gave it; only the text of its text boxes is
        // replaced, and Fill is not used on it.
        if (Spine* spine = root->GetSpine())
            for (const auto& element : spine->GetElements())
                if (auto* text = dynamic_cast<TextElement*>(element.get()))
                    text->GetTextBlock().SetText("Unser Sommer");
        // The file keeps the cover spread's flag with its pages and spine.
        auto* coverSpread = dynamic_cast<FacingCoverPages*>(root->GetCoverSpread());
        // With neither a spine nor cover pages, the flag would have no place in the file, and the
        // loaded book would differ from the saved one.
        if (coverSpread && (root->GetSpine() || root->GetCoverPageCount() > 0)) {
            coverSpread->SetSpreadBackground(true);
            coverSpread->SetBackgroundImage(Picture(*book, pictures_[0], 0).get());
        }
        root->SetCopyCount(3);
        root->SetPageNumbers(true);
        root->SetPackage("Sommer");
        book->GetCustomerData().billing.lastname = wxString::FromUTF8("Beispiel");
        book->GetCustomerData().billing.city = wxString::FromUTF8("Musterstadt");
        book->SetFolder(0, dir_.WxPath());
        // Folder 1 is deliberately not set here, so the listing also shows whether the entries
        // keep their positions around it.
        book->SetFolder(2, "/media/usb");
        book->SetCreationTime(1767225600);
        // The form a loaded book has: the boxes of a spread on its left page.
        book->Normalize();
        return book;
    }

    // Saves, loads, saves the loaded book and loads again; every listing
    // equal to the first.
    void ExpectRoundTrip(Book& book, const wxString& path, BookFactory* factory = factory_)
    {
        // A new strategy object is used for each save and load, so nothing can pass from one step
        // to the next except through the file.
        SubdirPersistenceStrategy saver(factory, path, "Vellora", "1.0");
        ASSERT_TRUE(saver.SaveBook(book)) << U8(saver.GetPackager().GetErrors().GetText());
        // Listed after saving, not before: saving makes the boxes refer to the pictures copied
        // into the book's own folder, and the loaded book has those paths too.
        const std::string saved = Dump(book);
        SubdirPersistenceStrategy loader(factory, path, "Vellora", "1.0");
        RefPtr<Book> loaded = loader.LoadBook();
        ASSERT_TRUE(loaded) << U8(loader.GetPackager().GetErrors().GetText());
        EXPECT_EQ(saved, Dump(*loaded));

        // The loaded book is written over the file it came from, so this save meets pictures that
        // already lie in the book's own folder.
        SubdirPersistenceStrategy again(factory, path, "Vellora", "1.0");
        ASSERT_TRUE(again.SaveBook(*loaded)) << U8(again.GetPackager().GetErrors().GetText());
        SubdirPersistenceStrategy reloader(factory, path, "Vellora", "1.0");
        RefPtr<Book> reloaded = reloader.LoadBook();
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(saved, Dump(*reloaded));
    }

    void SetUp() override
    {
        // One landscape and one portrait picture, so swapped sides or mixed-up sources can show.
        // They are written anew for each test, as the folder belongs to the test object.
        pictures_[0] = dir_.Write("fotos/quer.jpg", fixtures::MakeJpeg(120, 80));
        pictures_[1] = dir_.Write("fotos/hoch.jpg", fixtures::MakeJpeg(80, 120));
    }

    ScopedTempDir dir_;
    std::string pictures_[2];
    static RecordingImageFactory* images_;
    static BookFactory* factory_;
};

RecordingImageFactory* BookRoundTripTest::images_ = nullptr;
BookFactory* BookRoundTripTest::factory_ = nullptr;

TEST_F(BookRoundTripTest, EveryCoverOfEveryDemoFormat)
{
    const PageLayoutMap& layouts = factory_->GetLayouts();
    // Without layouts the loops below would check nothing and still pass; the lower bound on
    // `books` at the end guards against lost formats or covers in the same way.
    ASSERT_GT(layouts.GetCount(), 0u);
    int books = 0;
    for (size_t i = 0; i < layouts.GetCount(); ++i) {
        const PageLayout& layout = layouts[i];
        for (size_t c = 0; c < layout.GetCovers().GetCount(); ++c) {
            const Cover& cover = layout.GetCovers()[c];
            SCOPED_TRACE(U8(layout.GetName() + " / " + cover.GetName()));
            RefPtr<Book> book = MakeFilledBook(layout, cover);
            ASSERT_TRUE(book);
            // The running number gives each book its own file and thus its own picture folder, so
            // no book finds the pictures of an earlier one.
            ExpectRoundTrip(*book, dir_.WxFile("Buch " + std::to_string(books++) + ".vl"));
        }
    }
    EXPECT_GE(books, 18);
}

} // namespace

// Compares pixels rather than listings: the render-book tool draws the first file and its re-saved
// copy in separate processes, so what it sees comes from the files and not from the books in
// memory.
TEST_F(BookRoundTripTest, RenderedSpreadIsTheSameAfterSavingAndLoadingAgain)
{
    // LoadFile needs the PNG handler. wxImage takes ownership of the added one, and the lookup
    // avoids registering it twice when another test already did.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const PageLayout* layout = factory_->GetLayouts().Find("A4 hoch");
    ASSERT_TRUE(layout);
    RefPtr<Book> book = MakeFilledBook(*layout, *layout->GetCovers().Find("Hardcover"));
    ASSERT_TRUE(book);
    const wxString first = dir_.WxFile("Erstes.vl");
    SubdirPersistenceStrategy saver(factory_, first, "Vellora", "1.0");
    ASSERT_TRUE(saver.SaveBook(*book)) << U8(saver.GetPackager().GetErrors().GetText());

    // Loaded and saved under another name, with its own picture folder.
    SubdirPersistenceStrategy loader(factory_, first, "Vellora", "1.0");
    RefPtr<Book> loaded = loader.LoadBook();
    ASSERT_TRUE(loaded);
    const wxString second = dir_.WxFile("Zweites.vl");
    SubdirPersistenceStrategy resaver(factory_, second, "Vellora", "1.0");
    ASSERT_TRUE(resaver.SaveBook(*loaded)) << U8(resaver.GetPackager().GetErrors().GetText());

    // The pictures go to the build folder instead of the temporary one, so they are still there to
    // look at after a failure. Mkdir with the full flag creates missing parents and accepts an
    // existing folder.
    const std::string folder = std::string(VELLORA_BINARY_DIR) + "/render-book/";
    wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()), 0755, wxPATH_MKDIR_FULL);
    for (const char* spread : {"1", "cover"}) {
        SCOPED_TRACE(spread);
        const std::string a = folder + "datei-" + spread + "-erstes.png";
        const std::string b = folder + "datei-" + spread + "-zweites.png";
        ASSERT_EQ(0, RunRenderBook({"--file", U8(first), spread, "3", a, "900"}));
        ASSERT_EQ(0, RunRenderBook({"--file", U8(second), spread, "3", b, "900"}));
        wxImage imageA, imageB;
        ASSERT_TRUE(imageA.LoadFile(wxString::FromUTF8(a.c_str()), wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(imageB.LoadFile(wxString::FromUTF8(b.c_str()), wxBITMAP_TYPE_PNG));
        // Must be an assertion that stops the test: the memcmp below takes its byte count, three
        // per pixel, from the first image and would read past the end of a smaller second one.
        ASSERT_EQ(imageA.GetSize(), imageB.GetSize());
        EXPECT_EQ(0, memcmp(imageA.GetData(), imageB.GetData(),
                            size_t(imageA.GetWidth()) * imageA.GetHeight() * 3));
    }
    // A file that does not exist must give a non-zero exit code; otherwise the zeros expected
    // above would prove nothing.
    EXPECT_NE(0, RunRenderBook({"--file", U8(dir_.WxFile("fehlt.vl")), "0", "3",
                                folder + "x.png"}));
}

// The demo books the build wrote, loaded from the build folder (which stays
// as it is) with the staged client's fonts and shapes: the tree is the same
// after saving them elsewhere and after every load, and their spreads draw
// the same pixels before and after.
TEST_F(BookRoundTripTest, EveryDemoBook)
{
    // Declared first, so it is destroyed last and stays in force while the factory, the books and
    // their pictures exist.
    const ScopedDemoProcess demo;
    ASSERT_TRUE(demo.IsOk());
    // Pictures pre-shrink for the screen: no photo is decoded whole.
    PreshrinkImageProxyFactory images(wxSize(256, 256));
    // This test needs real picture contents, so it uses its own factory instead of the suite's.
    // `images` is declared before it and therefore outlives it.
    BookFactory factory(LoadPageLayouts(1), 1, "hash", "Vellora Fotobuch", &images);
    for (const DemoBookBuilder::Entry& entry : DemoBookBuilder::GetDemoBooks()) {
        SCOPED_TRACE(entry.fileName);
        const std::string original = std::string(VELLORA_DEMO_BOOKS_DIR) + "/" + entry.fileName;
        SubdirPersistenceStrategy loader(&factory, wxString::FromUTF8(original), "Vellora", "1.0");
        RefPtr<Book> book = loader.LoadBook();
        ASSERT_TRUE(book) << U8(loader.GetPackager().GetErrors().GetText());
        std::vector<wxImage> before;
        // These drawings must be made before ExpectRoundTrip, which saves the book and thereby
        // changes the picture paths its boxes refer to.
        for (FacingPages* spread : SpreadsToDraw(*book)) {
            before.push_back(RenderSpread(*spread));
            // Something besides the grey desk and a white page was drawn.
            const unsigned char* data = before.back().GetData();
            const size_t bytes = size_t(before.back().GetWidth()) * before.back().GetHeight() * 3;
            // find_if returns the end pointer when each byte is 128 or 255, so differing from the
            // end means at least one other value was found.
            EXPECT_NE(data + bytes, std::find_if(data, data + bytes, [](unsigned char value) {
                          return value != 128 && value != 255;
                      }));
        }
        ASSERT_FALSE(before.empty());

        // Saved beside the other copies, the boxes refer to the pictures
        // copied into its own folder; nothing else changes.
        const std::string copy = dir_.File(entry.fileName);
        // The listing is taken before saving, with the picture folder's path already replaced by
        // that of the copy. It is thus the listing expected after saving, and the comparison below
        // shows that saving changed nothing but those paths.
        const std::string read = ReplaceAll(Dump(*book), original + "-Dateien/", copy + "-Dateien/");
        ExpectRoundTrip(*book, wxString::FromUTF8(copy), &factory);
        EXPECT_EQ(read, Dump(*book));

        // By now the file holds what the loaded book wrote in the second save of ExpectRoundTrip,
        // so the drawings below have two generations of saving behind them.
        SubdirPersistenceStrategy reloader(&factory, wxString::FromUTF8(copy), "Vellora", "1.0");
        RefPtr<Book> reloaded = reloader.LoadBook();
        ASSERT_TRUE(reloaded);
        const std::vector<FacingPages*> spreads = SpreadsToDraw(*reloaded);
        // Both lists come from SpreadsToDraw in the same order, so equal lengths are enough to
        // pair the drawings by index.
        ASSERT_EQ(before.size(), spreads.size());
        for (size_t i = 0; i < spreads.size(); ++i) {
            SCOPED_TRACE(i);
            const wxImage after = RenderSpread(*spreads[i]);
            ASSERT_EQ(before[i].GetSize(), after.GetSize());
            EXPECT_EQ(0, memcmp(before[i].GetData(), after.GetData(),
                                size_t(after.GetWidth()) * after.GetHeight() * 3));
        }
    }
}
