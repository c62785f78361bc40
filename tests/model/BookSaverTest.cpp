// The book file writer: the document's form byte for byte, the attributes
// of every box kind, where pictures go with each packager, the page order of
// the product kinds, pictures that cannot be loaded, and the cut-outs of the
// order export.

#include "foundation/ProgressMonitor.h"
#include "model/BookSaver.h"
#include "model/CalendarRoot.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/HardcoverRoot.h"
#include "model/SimpleBookPackager.h"
#include "model/SoftcoverRoot.h"
#include "model/Spine.h"
#include "model/SubdirBookPackager.h"
#include "model/TextElement.h"
#include "model/TransferBookPackager.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/ImageMemory.h"
#include "render/TextBlock.h"
#include "tests/model/BookFileFixture.h"
#include "tests/model/ModelTestHelpers.h"
#include "tests/model/ProductFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Picks the product a TestBook is built as, and with it the root class. A calendar shares the hard
// cover's product data, since the choice of cover only singles out the soft one.
enum class Kind { Hardcover, Softcover, Calendar };

// A book of the test format with `contentPages` pages, and for the bound
// kinds two cover pages and (hardcover) a spine.
struct TestBook {
    // With covers false no cover pages are made, but a hardcover still gets its spine, which
    // depends on the kind alone. Root() may be called here only once the book exists, because it
    // goes through the book.
    explicit TestBook(Kind kind = Kind::Hardcover, int contentPages = 2, bool covers = true)
        : product(kind == Kind::Softcover ? kCoverSoft : kCoverHard)
    {
        RegisterBuiltinObjects();
        product.AddSpine(0, 30);
        // The root gets bare pointers to the layout and the cover, which stay owned by the product
        // fixture. The root itself is moved into the book, so this local is empty from then on.
        std::unique_ptr<BookRoot> root;
        const PageLayout* layout = product.layout.get();
        const Cover* cover = product.cover.get();
        if (kind == Kind::Hardcover)
            root = std::make_unique<HardcoverRoot>(layout, nullptr, cover);
        else if (kind == Kind::Softcover)
            root = std::make_unique<SoftcoverRoot>(layout, nullptr, cover);
        else
            root = std::make_unique<CalendarRoot>(layout, nullptr, cover);
        // Adopt takes over the new book's first reference. The id is a fixed string of 32
        // characters, so that a document written from this book is the same in each run.
        book = RefPtr<Book>::Adopt(new Book(std::move(root), &factory,
                                            "0123456789abcdef0123456789abcdef"));
        // AddPage takes a bare pointer and tells by its result whether the root now owns the page.
        // On true the unique_ptr must let go, or the page would be deleted twice; on false it
        // keeps the page and deletes it at the end of the turn. Cover pages and the spine follow
        // the same rule. A refused page raises no failure here, so a test that relies on the
        // number of pages has to check it.
        for (int i = 0; i < contentPages; ++i) {
            std::unique_ptr<BookPage> page = book->CreatePage();
            if (Root()->AddPage(page.get()))
                page.release();
        }
        for (int i = 0; covers && i < 2; ++i) {
            std::unique_ptr<BookPage> page = book->CreateCoverPage();
            if (Root()->AddCoverPage(page.get()))
                page.release();
        }
        if (kind == Kind::Hardcover) {
            std::unique_ptr<Spine> spine = book->CreateSpine();
            if (Root()->SetSpine(spine.get()))
                spine.release();
        }
    }
    BookRoot* Root() { return book->GetRoot(); }
    BookPage* Page(unsigned index) { return Root()->GetPage(index); }
    // A document that does not parse marks the test as failed and prints its bytes, but the
    // function still returns, with null. That is why callers put an ASSERT on the result before
    // they look into it. Saving may also re-point the boxes of the book, depending on the
    // packager, so a second call can start from a changed book.
    std::unique_ptr<XmlNode> Save(BookPackager& packager)
    {
        const std::string bytes = SaveBookToString(*book, packager);
        auto document = ParseXml(bytes);
        EXPECT_NE(nullptr, document) << bytes;
        return document;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // book lets go while the layout, the cover and the factory it was given pointers to still
    // exist.
    ProductFixture product;
    FilePictureFactory factory;
    RefPtr<Book> book;
};

// The first photo or background box of a saved document.
const XmlNode* FirstNamed(const XmlNode& document, const std::string& name)
{
    // The name can be that of a text box too. The result points into the document and is good only
    // as long as the document lives; it is null when there is no such node.
    std::vector<const XmlNode*> found;
    document.Collect(name, found);
    return found.empty() ? nullptr : found[0];
}

// Replaces each temporary picture the transfer packager is given by a
// folder, so that writing the cut-out fails.
class BlockingMonitor : public ProgressMonitor {
public:
    // Keeps a reference to the packager, which must outlive the monitor: declare the monitor after
    // it. Use it only with pictures that get cut out. For one handed over unchanged GetPicture
    // names the source file itself, and SetMessage would delete that.
    explicit BlockingMonitor(TransferBookPackager& packager) : packager_(packager) {}
    void SetMessage(const wxString& text) override
    {
        // The index below is the count less one, so the package must hold a picture by the time a
        // message comes. The last one is taken to be the picture the message belongs to.
        ProgressMonitor::SetMessage(text);
        const std::string path(
            packager_.GetPicture(packager_.GetPictureCount() - 1).utf8_str().data());
        // The file has to go first, as mkdir fails on a path that is taken. With a folder in its
        // place, opening the path for writing fails whatever rights the user running the tests
        // has.
        unlink(path.c_str());
        mkdir(path.c_str(), 0700);
        blocked.push_back(path);
    }
    // Removes the folders put in place of the pictures. rmdir takes away empty folders only, so a
    // path where mkdir failed and a file remained is left as it is.
    ~BlockingMonitor() override
    {
        for (const std::string& path : blocked)
            rmdir(path.c_str());
    }
    std::vector<std::string> blocked;

private:
    TransferBookPackager& packager_;
};

// The first four bytes, enough to tell PNG from JPEG whatever the file is called. A shorter file
// gives a shorter string, and an empty one gives an empty string.
std::string Magic(const std::string& path)
{
    return ReadFileBytes(path).substr(0, 4);
}

} // namespace

TEST(BookSaverTest, TinyBookIsWrittenByteForByte)
{
    ScopedTempDir dir;
    const std::string picture = dir.Write("Strand.jpg", fixtures::MakeJpeg(600, 400));
    // The modification time goes into the document, so it is pinned; otherwise the golden file
    // would differ with each run.
    SetModificationTime(picture, 1700000000);

    TestBook t;
    Book& book = *t.book;
    book.SetFolder(0, "/home/erika/Bilder");
    book.SetFolder(1, "");
    t.Root()->SetPageNumbers(true);

    BookPage* first = t.Page(0);
    auto text = std::make_unique<TextElement>(t.Root(), 10, -20, 300, 100);
    // A face no machine is expected to have. The document holds the chosen name and not that of
    // the face drawn instead, so the golden bytes do not hang on the fonts installed.
    text->SetFontFace("Nirgendwo Sans", 14, 93, 700);
    // "]]>" and control characters must still give a document expat reads.
    text->GetTextBlock().SetText(
        wxString::FromUTF8("Grüße <&> \"a\" ]]> Ende\nzweite\x01\x1b Zeile"));
    text->GetTextBlock().SetColour(wxColour(0x11, 0x22, 0x33));
    text->GetTextBlock().SetLineSpacing(120);
    text->GetTextBlock().hAlign = TextBlock::kJustified;
    text->GetTextBlock().vAlign = TextBlock::kBottom;
    text->SetBorderWidth(2);
    text->SetBorderColour(wxColour(255, 0, 0));
    text->SetBackgroundColour(wxColour(255, 255, 204));
    text->SetOpacity(80);
    first->AddElement(std::move(text));

    // The second argument is the picture's name, kept apart from the path it is read from. A fixed
    // name keeps the path of the temporary folder out of the golden file.
    auto photo = MakePhotoBox(t.Root(), 400, 50, 300, 200,
                              MakeFilePicture(wxString::FromUTF8(picture),
                                              "/home/erika/Bilder/Strand.jpg"));
    ImageReference& reference = photo->GetReference();
    reference.SetRotation(FindRotation("right"));
    auto effect = std::make_unique<ColorEffect>();
    // The order of the two calls counts: the list is written in the order the transformations were
    // added, here brightness with its parameter and then grayscale.
    effect->AddTransformation(CreateColorTransformationWithParameter("brightness", 0.5));
    effect->AddTransformation(CreateColorTransformation("grayscale"));
    reference.SetColorEffect(std::move(effect));
    reference.SetCropOrigin(wxPoint(10, 20));
    reference.SetCropWidth(300);
    photo->SetAngle(-90);
    first->AddElement(std::move(photo));
    first->AddElement(std::make_unique<GraphicsElement>(t.Root(), 5, 6, 70, 80));

    // An empty frame next to the filled one on the other page, so the golden file shows both
    // forms.
    t.Page(1)->AddElement(MakePhotoBox(t.Root(), 0, 0, 100, 100));
    t.Root()->GetCoverPage(0)->SetBackgroundColour(wxColour(255, 128, 0));

    // With true the packager stores a picture under its bare file name, as
    // NameOnlySaveKeepsTheBoxOnItsPicture shows. The path of the temporary folder would otherwise
    // end up in the "file" attribute.
    SimpleBookPackager packager(true, "Vellora", "3.0.1");
    bool written = false;
    const std::string bytes = SaveBookToString(book, packager, &written);
    EXPECT_TRUE(written);
    EXPECT_FALSE(packager.GetErrors().HasErrors()) << packager.GetErrors().GetText();
    // Checked apart from the golden file, which could itself have been renewed from a document
    // that does not parse.
    EXPECT_NE(nullptr, ParseXml(bytes)) << "expat must accept the document";

    const std::string golden = std::string(VELLORA_SOURCE_DIR) + "/tests/fixtures/model/tiny-book.vl";
    // With the variable set the golden file is replaced before it is read, so the comparison below
    // then compares the new bytes with themselves. Such a run proves nothing about the format;
    // look at the changes in the golden file before keeping them.
    if (getenv("VELLORA_UPDATE_GOLDEN") != nullptr)
        WriteFileBytes(golden, bytes);
    const std::string expected = ReadFileBytes(golden);
    EXPECT_EQ(expected, bytes);
    // Leaves the bytes in the output folder, to be compared with the golden file by a diff tool.
    if (expected != bytes)
        WriteFileBytes(std::string(VELLORA_TEST_OUTPUT_DIR) + "/tiny-book.actual.vl", bytes);
}

// The parts and attributes are compared as whole lists, so their order is checked as well as their
// presence.
TEST(BookSaverTest, EmptyBookHasEveryPart)
{
    // No pages, no covers and no spine, which only the hardcover gets: the root has nothing to
    // write, and yet the four parts must be there.
    TestBook t(Kind::Calendar, 0, false);
    SimpleBookPackager packager(false, "Vellora", "3.0");
    const std::string bytes = SaveBookToString(*t.book, packager);
    auto document = ParseXml(bytes);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ("Book", document->name);
    const std::vector<std::string> attributes = {"xmlns",       "version",        "hash",
                                                 "creatorName", "creatorVersion", "creatorPlatform"};
    EXPECT_EQ(attributes, document->AttributeNames());
    EXPECT_EQ("2", document->Attr("version"));
    EXPECT_EQ("linux64", document->Attr("creatorPlatform"));
    EXPECT_EQ("3.0", document->Attr("creatorVersion"));
    const std::vector<std::string> parts = {"Folders", "CustomerData", "Options", "Pages"};
    EXPECT_EQ(parts, document->ChildNames());
    EXPECT_TRUE(document->Child("Folders")->children.empty());
    EXPECT_TRUE(document->Child("Options")->children.empty());
    const XmlNode* pages = document->Child("Pages");
    EXPECT_EQ("P", pages->Attr("pageLayout"));
    EXPECT_EQ("", pages->Attr("variant"));
    EXPECT_EQ("C", pages->Attr("cover"));
}

// Both lists are exact, names and order. An attribute added to the writer has to be added here in
// its place. The frame's list has no "origFile": that one is written only for a picture stored
// under another name than its own.
TEST(BookSaverTest, EmptyBoxesCarryEveryAttribute)
{
    TestBook t;
    t.Page(0)->AddElement(std::make_unique<TextElement>(t.Root(), 1, 2, 30, 40));
    t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 100, 100));
    SimpleBookPackager packager(false, "Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);

    const XmlNode* text = FirstNamed(*document, "TextElement");
    ASSERT_NE(nullptr, text);
    const std::vector<std::string> textAttributes = {
        "posX",   "posY", "sizeX", "sizeY", "angle",  "border",     "bordercolor", "bgcolor", "opacity",
        "font",   "size", "style", "weight", "lineheight", "color", "align",       "valign"};
    EXPECT_EQ(textAttributes, text->AttributeNames());
    EXPECT_EQ("", text->text);
    EXPECT_EQ("", text->Attr("bgcolor"));

    const XmlNode* frame = FirstNamed(*document, "ImageElement");
    ASSERT_NE(nullptr, frame);
    const std::vector<std::string> frameAttributes = {
        "posX",    "posY",    "sizeX", "sizeY",  "angle",  "border", "bordercolor", "opacity", "file",
        "lastMod", "offsetX", "offsetY", "width", "rotate", "mirror", "effect",      "shape",   "gradient"};
    EXPECT_EQ(frameAttributes, frame->AttributeNames());
    EXPECT_EQ("", frame->Attr("file"));
    // A frame without a picture gets 0. A picture whose time is unknown gets 4294967295 instead,
    // see UnsetModificationTimeIsWrittenAsAllOnes, so the two cases stay apart in the document.
    EXPECT_EQ("0", frame->Attr("lastMod"));
    for (const char* name : {"rotate", "mirror", "shape", "gradient"})
        EXPECT_EQ("none", frame->Attr(name)) << name;
    // Unlike the four attributes above, a missing effect is the empty string and not "none".
    EXPECT_EQ("", frame->Attr("effect"));
}

TEST(BookSaverTest, EffectListsAndModificationTimes)
{
    // This test makes no TestBook, whose constructor would otherwise do the registration, and it
    // creates the transformations by name.
    RegisterBuiltinObjects();
    struct EffectCase {
        std::vector<std::pair<const char*, double>> transformations;
        const char* expected;
    };
    // A parameter is written as a whole number of millionths: 0.5 becomes 500000 and -0.25 becomes
    // -250000. The value 0.0000005 is half a millionth and is rounded to 1. A parameter of 0 is
    // left out together with its brackets, so "contrast" with 0 looks like a transformation that
    // takes none.
    const EffectCase kEffects[] = {
        {{{"brightness", 0.5}, {"grayscale", 0.0}}, "brightness(500000),grayscale"},
        {{{"contrast", 0.0}}, "contrast"}, // parameter 0: the name alone
        {{{"brightness", -0.25}}, "brightness(-250000)"},
        {{{"contrast", 1.0}, {"sepia", 0.0}}, "contrast(1000000),sepia"},
        {{{"brightness", 0.0000005}}, "brightness(1)"}, // halves away from zero
        {{}, ""},
    };
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.expected);
        ColorEffect effect;
        for (const auto& t : c.transformations)
            effect.AddTransformation(CreateColorTransformationWithParameter(t.first, t.second));
        EXPECT_EQ(c.expected, BookSaver::FormatEffectList(&effect));
    }
    // No effect at all and an effect without transformations both give the empty string.
    EXPECT_EQ("", BookSaver::FormatEffectList(nullptr));

    struct TimeCase {
        wxDateTime time;
        const char* expected;
    };
    // Seconds since 1970 are written as they are from 0 to 2147483647. Whatever lies outside, and
    // a time that is not set, becomes 4294967295, all 32 bits set. The time_t constructor takes
    // seconds but the wxLongLong one takes milliseconds: -10000 is ten seconds before 1970, and
    // 2147483648000 is one second past the last time that fits.
    const TimeCase kTimes[] = {
        {wxDateTime(), "4294967295"},
        {wxDateTime(time_t(0)), "0"},
        {wxDateTime(time_t(1700000000)), "1700000000"},
        {wxDateTime(time_t(2147483647)), "2147483647"},
        {wxDateTime(wxLongLong(-10000)), "4294967295"},        // 1969
        {wxDateTime(wxLongLong(2147483648000LL)), "4294967295"}, // 2038, past 31 bits
    };
    for (const TimeCase& c : kTimes) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, BookSaver::FormatModificationTime(c.time));
    }
}

TEST(BookSaverTest, UnsetModificationTimeIsWrittenAsAllOnes)
{
    TestBook t;
    // A picture made in memory has no file time.
    t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 50, 50, MakePicture(50, 50)));
    SimpleBookPackager packager(false, "Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    const XmlNode* frame = FirstNamed(*document, "ImageElement");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("4294967295", frame->Attr("lastMod"));
}

TEST(BookSaverTest, CopiedPictureGetsOrigFileAndTheBoxRefersToTheCopy)
{
    ScopedTempDir dir;
    mkdir(dir.File("book.vl-Dateien").c_str(), 0700);
    const std::string picture = dir.Write("src/Strand.jpg", fixtures::MakeJpeg(60, 40));
    const wxString path = wxString::FromUTF8(picture);
    TestBook t;
    t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 60, 40, MakeFilePicture(path)));
    // The page owns the box after AddElement, so this is only a look at it. It stays good while
    // the book keeps the page, and shows below what the save did to the box in memory.
    ImageElement* box = static_cast<ImageElement*>(t.Page(0)->GetElement(0));

    SubdirBookPackager packager(dir.WxFile("book.vl-Dateien"), "Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    const wxString copy = dir.WxFile("book.vl-Dateien/Strand.jpg");
    const XmlNode* frame = FirstNamed(*document, "ImageElement");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(std::string(copy.utf8_str()), frame->Attr("file"));
    EXPECT_EQ(picture, frame->Attr("origFile"));
    // "origFile" is added behind the fixed attributes, whose order stays that of
    // EmptyBoxesCarryEveryAttribute.
    EXPECT_EQ("origFile", frame->AttributeNames().back());
    // The save changes the book in memory too: the box now reads from the copy, while the
    // picture's name remains the path the user took it from. The name is what lets a later save
    // still write the right "origFile".
    EXPECT_EQ(copy, box->GetReference().GetSource()->GetFileName());
    EXPECT_EQ(path, box->GetReference().GetSource()->GetName());
}

// Boxes that show one picture through pictures of their own share one copy,
// in this save and the next, while the save lets go of the pictures the boxes
// leave.
TEST(BookSaverTest, OnePictureInSeveralBoxesIsCopiedOnce)
{
    ScopedTempDir dir;
    mkdir(dir.File("book.vl-Dateien").c_str(), 0700);
    const std::string picture = dir.Write("src/Strand.jpg", fixtures::MakeJpeg(60, 40));
    const wxString path = wxString::FromUTF8(picture);
    TestBook t;
    // MakeFilePicture is called once per box on purpose. The boxes share a path but not a picture
    // object, so one copy can only come from comparing the files' paths or names, not the
    // pointers.
    for (int i = 0; i < 2; ++i)
        t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 60, 40, MakeFilePicture(path)));
    SubdirBookPackager packager(dir.WxFile("book.vl-Dateien"), "Vellora", "3.0");
    ASSERT_NE(nullptr, t.Save(packager));
    // Added after the first save, so the second one meets both forms at once: two boxes that
    // already point at the copy and one that still points at the source. All three must end at the
    // same copy.
    t.Page(1)->AddElement(MakePhotoBox(t.Root(), 0, 0, 60, 40, MakeFilePicture(path)));

    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    std::vector<const XmlNode*> frames;
    document->Collect("ImageElement", frames);
    ASSERT_EQ(3u, frames.size());
    for (const XmlNode* frame : frames) {
        EXPECT_EQ(dir.File("book.vl-Dateien/Strand.jpg"), frame->Attr("file"));
        EXPECT_EQ(picture, frame->Attr("origFile"));
    }
    // A second file under a numbered name would mean that the copy and its source were taken for
    // two pictures.
    EXPECT_FALSE(FileExists(dir.File("book.vl-Dateien/Strand-2.jpg")));
    EXPECT_FALSE(packager.GetErrors().HasErrors());
}

// A bare stored name must not re-point the box: it would look for
// "Strand.jpg" in the working folder and show as missing after the save.
TEST(BookSaverTest, NameOnlySaveKeepsTheBoxOnItsPicture)
{
    ScopedTempDir dir;
    const std::string picture = dir.Write("Bilder/Strand.jpg", fixtures::MakeJpeg(60, 40));
    const wxString path = wxString::FromUTF8(picture);
    TestBook t;
    t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 60, 40, MakeFilePicture(path)));
    ImageElement* box = static_cast<ImageElement*>(t.Page(0)->GetElement(0));
    // Kept to compare the object itself later. An equal path alone would not show whether the box
    // had been given a new picture.
    RotatedImageProxy* before = box->GetReference().GetSource();

    SimpleBookPackager packager(true, "Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    const XmlNode* frame = FirstNamed(*document, "ImageElement");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("Strand.jpg", frame->Attr("file"));
    EXPECT_EQ(picture, frame->Attr("origFile"));
    EXPECT_EQ(before, box->GetReference().GetSource());
    EXPECT_EQ(path, box->GetReference().GetSource()->GetFileName());
    EXPECT_TRUE(box->IsComplete());
    // The factory notes the pictures it is asked for. An empty list means the save did not even
    // try to make one for the bare name.
    EXPECT_TRUE(t.factory.requested.empty());
}

// The face the user chose is kept even where this machine draws a stand-in.
TEST(BookSaverTest, MissingFontFaceIsWrittenNotItsStandIn)
{
    TestBook t;
    auto text = std::make_unique<TextElement>(t.Root(), 0, 0, 100, 50);
    EXPECT_FALSE(text->SetFontFace("Nirgendwo Sans", 12, 90, 400));
    ASSERT_NE("Nirgendwo Sans", text->GetFontFace());
    t.Page(0)->AddElement(std::move(text));
    SimpleBookPackager packager(false, "Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ("Nirgendwo Sans", FirstNamed(*document, "TextElement")->Attr("font"));
}

TEST(BookSaverTest, PageOrderOfTheProductKinds)
{
    struct Case {
        Kind kind;
        std::vector<std::string> order;
        // Where the cover spread's two pages stand, in the walk's order.
        size_t coverAt;
    };
    // A soft cover is an ordinary spread of the first and the last page.
    const Case kCases[] = {
        {Kind::Hardcover, {"Page", "Page", "Page", "Page", "Cover", "Cover", "Spine"}, 4},
        {Kind::Softcover, {"Page", "Page", "Page", "Page"}, 0},
        {Kind::Calendar, {"Cover", "Cover", "Page", "Page", "Page", "Page"}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.kind));
        TestBook t(c.kind, 4);
        FacingPages* cover = t.Root()->GetCoverSpread();
        ASSERT_NE(nullptr, cover);
        // Marks on the cover spread's pages (a calendar's back side takes
        // none).
        std::vector<std::string> marks;
        // The mark is expected in the document only if the page took the colour. The check that
        // follows the two calls makes sure at least one did, as the search would otherwise pass
        // with nothing to look for.
        if (cover->GetRightPage()->SetBackgroundColour(wxColour(0x11, 0x11, 0x11)))
            marks.push_back("color:111111");
        if (cover->GetLeftPage()->SetBackgroundColour(wxColour(0x22, 0x22, 0x22)))
            marks.push_back("color:222222");
        ASSERT_FALSE(marks.empty());
        SimpleBookPackager packager(false, "Vellora", "3.0");
        auto document = t.Save(packager);
        ASSERT_NE(nullptr, document);
        const XmlNode* pages = document->Child("Pages");
        EXPECT_EQ(c.order, pages->ChildNames());
        // Guards the two accesses below: the index coverAt + 1 must exist.
        ASSERT_GT(pages->children.size(), c.coverAt + 1);
        const std::string atCover[] = {pages->children[c.coverAt]->Attr("background"),
                                       pages->children[c.coverAt + 1]->Attr("background")};
        // Either order of the two pages is accepted; the test asks only that both marks stand
        // within the cover spread.
        for (const std::string& mark : marks)
            EXPECT_NE(std::end(atCover), std::find(std::begin(atCover), std::end(atCover), mark))
                << mark;
        for (const auto& area : pages->children)
            EXPECT_EQ("false", area->Attr("spreadImage"));
    }
}

TEST(BookSaverTest, UnloadablePicturesAreReportedAndStillWritten)
{
    ScopedTempDir dir;
    // The first 300 bytes of a JPEG: the file is there and begins properly, but breaks off. The
    // second picture is a path at which no file was made.
    const std::string broken = dir.Write("kaputt.jpg", fixtures::MakeJpeg(200, 100).substr(0, 300));
    const std::string gone = dir.File("geloescht.jpg");
    const std::string good = dir.Write("gut.jpg", fixtures::MakeJpeg(200, 100));

    TestBook t;
    t.Page(0)->AddElement(
        MakePhotoBox(t.Root(), 0, 0, 100, 100, MakeFilePicture(wxString::FromUTF8(broken))));
    t.Page(0)->AddElement(
        MakePhotoBox(t.Root(), 0, 0, 100, 100, MakeFilePicture(wxString::FromUTF8(gone))));
    // Backgrounds: a broken one leaves no trace, a good one is written.
    t.Page(0)->SetBackgroundImage(MakeFilePicture(wxString::FromUTF8(broken)).get());
    t.Page(1)->SetBackgroundImage(MakeFilePicture(wxString::FromUTF8(good)).get());

    // One book is saved twice, so the first save must leave the boxes on their pictures for the
    // second to find the same errors. Each turn has a packager of its own, whose error list starts
    // empty.
    for (bool transfer : {false, true}) {
        SCOPED_TRACE(transfer);
        std::unique_ptr<BookPackager> packager;
        if (transfer)
            packager = std::make_unique<TransferBookPackager>("Vellora", "3.0");
        else
            packager = std::make_unique<SimpleBookPackager>(false, "Vellora", "3.0");
        auto document = t.Save(*packager);
        ASSERT_NE(nullptr, document);
        const ErrorList& errors = packager->GetErrors();
        // Two errors for three unloadable uses: the two photo boxes are reported, the broken
        // background is not.
        ASSERT_EQ(2u, errors.GetCount()) << errors.GetText();
        EXPECT_EQ("2002 Fehler beim Exportieren von " + broken + ".",
                  std::string(errors[0].utf8_str()));
        EXPECT_EQ("2002 Fehler beim Exportieren von " + gone + ".",
                  std::string(errors[1].utf8_str()));

        std::vector<const XmlNode*> frames, backgrounds;
        document->Collect("ImageElement", frames);
        document->Collect("BackgroundElement", backgrounds);
        ASSERT_EQ(2u, frames.size());
        EXPECT_EQ(broken, frames[0]->Attr("file"));
        EXPECT_EQ(gone, frames[1]->Attr("file"));
        ASSERT_EQ(1u, backgrounds.size());
        // The good background is picture 0 of the package, so the pictures that failed before it
        // took no number. The boxes that failed keep their full path even in the transfer package.
        EXPECT_EQ(transfer ? "image0.img" : good, backgrounds[0]->Attr("file"));
    }
}

TEST(BookSaverTest, SavingDecodesNoPictureItsHeaderDescribes)
{
    ScopedTempDir dir;
    const std::string turned = dir.Write(
        "gedreht.jpg",
        fixtures::SpliceApp1(fixtures::MakeJpeg(640, 480), fixtures::MakeExifPayload(6, true)));
    const std::string png = dir.Write("grafik.png", fixtures::MakePng(300, 200));
    TestBook t;
    // A freshly placed photo: its Exif orientation is still to be applied.
    auto pending = MakeRef<RotatedImageProxy>(
        MakeRef<FileImageProxy>(wxString::FromUTF8(turned), wxString::FromUTF8(turned), wxBITMAP_TYPE_ANY));
    t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 100, 100, pending));
    t.Page(0)->AddElement(MakePhotoBox(t.Root(), 0, 0, 100, 100, MakeFilePicture(wxString::FromUTF8(png))));
    t.Page(1)->SetBackgroundImage(MakeFilePicture(wxString::FromUTF8(turned)).get());

    // Image memory in use before the save. The same sum afterwards shows that no decoded picture
    // is being held because of the save.
    const uint64_t used = GetLargeImageUse() + GetSmallImageUse();
    SimpleBookPackager packager(false, "Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    EXPECT_FALSE(packager.GetErrors().HasErrors()) << packager.GetErrors().GetText();
    EXPECT_EQ(used, GetLargeImageUse() + GetSmallImageUse());

    std::vector<const XmlNode*> frames;
    document->Collect("ImageElement", frames);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ("right", frames[0]->Attr("rotate"));
    EXPECT_EQ("none", frames[1]->Attr("rotate"));
    EXPECT_NE(nullptr, FirstNamed(*document, "BackgroundElement"));
    // The quarter turn swaps the sides: the file's 640 x 480 shows as 480 x 640, known from the
    // header without the pixels.
    EXPECT_EQ(wxSize(480, 640), pending->GetSize());
}

namespace {

// A book with one photo box of `frame` size over `picture` on its first
// page, saved with a transfer packager.
struct ExportCase {
    const char* what;
    wxSize pictureSize;
    wxSize frame;
    wxPoint cropOrigin;
    // 0 stands for the whole picture.
    int cropWidth;
    bool exported;      // cut out (else handed over unchanged)
    // Looked at only when exported is true; the other cases leave it at 0 x 0.
    wxSize storedSize;  // of the cut-out
    // For a cut-out this is its own width in pixels, as it is used whole; for a picture handed
    // over unchanged it is the crop width that was set.
    const char* width;  // the "width" attribute
};

} // namespace

TEST(BookSaverTest, ExportCutsAndShrinksWhatThePrintDoesNotNeed)
{
    // The first case shrinks 1000 pixels to the 400 the frame needs. The second and third lie on
    // either side of the choice: a 900 x 700 part is cut out of 1000 x 1000, while the whole
    // picture in a 900 x 900 frame is handed over though it is larger. In the last, a crop of
    // width 1 in the shape 2000 x 1 would be 1/2000 pixel high, which leaves nothing to cut.
    const ExportCase kCases[] = {
        {"frame of width 400 over a crop of width 1000", {1000, 1000}, {400, 400}, {0, 0}, 1000,
         true, {400, 400}, "400"},
        {"crop 900 x 700 in a 900 x 700 frame", {1000, 1000}, {900, 700}, {0, 0}, 900, true,
         {900, 701}, "900"},
        {"picture used whole in a 900 x 900 frame", {1000, 1000}, {900, 900}, {0, 0}, 0, false,
         {0, 0}, "0"},
        {"crop of no height", {1000, 1000}, {2000, 1}, {0, 0}, 1, false, {0, 0}, "1"},
    };
    ScopedTempDir dir;
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string picture = dir.Write(
            "p.jpg", fixtures::MakeJpeg(c.pictureSize.x, c.pictureSize.y));
        TestBook t;
        auto box = MakePhotoBox(t.Root(), 5, 6, c.frame.x, c.frame.y,
                                MakeFilePicture(wxString::FromUTF8(picture)));
        box->GetReference().SetCropOrigin(c.cropOrigin);
        box->GetReference().SetCropWidth(c.cropWidth);
        t.Page(0)->AddElement(std::move(box));

        TransferBookPackager packager("Vellora", "3.0");
        auto document = t.Save(packager);
        ASSERT_NE(nullptr, document);
        EXPECT_FALSE(packager.GetErrors().HasErrors()) << packager.GetErrors().GetText();
        const XmlNode* frame = FirstNamed(*document, "ImageElement");
        ASSERT_NE(nullptr, frame);
        // The name in the document is the same whether the picture was cut out or not; only the
        // packager's list tells which file stands behind it.
        EXPECT_EQ("image0.img", frame->Attr("file"));
        EXPECT_FALSE(frame->Has("origFile"));
        EXPECT_EQ(c.width, frame->Attr("width"));
        ASSERT_EQ(1u, packager.GetPictureCount());
        const std::string stored(packager.GetPicture(0).utf8_str().data());
        if (c.exported) {
            // A cut-out must be a file of its own, never written over the user's picture.
            EXPECT_NE(picture, stored);
            wxImage image;
            ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(stored)));
            EXPECT_EQ(c.storedSize, image.GetSize());
            EXPECT_EQ("\xff\xd8\xff", Magic(stored).substr(0, 3));
            // Crop and effect are already in the pixels of the cut-out, so the box must not ask
            // for them again. The effect is then "none", whereas an empty box has the empty
            // string.
            EXPECT_EQ("0", frame->Attr("offsetX"));
            EXPECT_EQ("none", frame->Attr("effect"));
        } else {
            EXPECT_EQ(picture, stored);
        }
    }
}

// The cut-outs are made on workers while the book is written: each is
// complete when the save ends, and the n-th picture of the package is the
// n-th box's, however the workers finished.
TEST(BookSaverTest, ExportCutOutsAreCompleteAndInBookOrderWhenTheSaveEnds)
{
    ScopedTempDir dir;
    constexpr int kBoxes = 24;
    TestBook t;
    std::vector<wxColour> colours;
    for (int i = 0; i < kBoxes; ++i) {
        // Larger pictures first: the first boxes take the workers longest.
        const int side = 1600 - 50 * i;
        wxImage plain(side, side);
        // A colour for each box, so that two swapped cut-outs are noticed. 37 is odd, so the red
        // values do not repeat within 24 boxes; where two come close, as 0 for box 0 and 3 for box
        // 7, green differs clearly, 0 against 125.
        colours.emplace_back((i * 37) % 256, (i * 91) % 256, 255 - (i * 53) % 256);
        plain.SetRGB(wxRect(0, 0, side, side), colours.back().Red(), colours.back().Green(),
                     colours.back().Blue());
        const wxString path = dir.WxFile("bild" + std::to_string(i) + ".jpg");
        ASSERT_TRUE(plain.SaveFile(path, wxBITMAP_TYPE_JPEG));
        // Boxes with an even number go to page 0, the others to page 1. The smallest picture, of
        // the last box, still has a side of 1600 - 50 * 23 = 450, more than the 200 of the frame,
        // so each one is shrunk.
        t.Page(i % 2)->AddElement(MakePhotoBox(t.Root(), 0, 0, 200, 200, MakeFilePicture(path)));
    }
    TransferBookPackager packager("Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    EXPECT_FALSE(packager.GetErrors().HasErrors()) << packager.GetErrors().GetText();
    std::vector<const XmlNode*> frames;
    document->Collect("ImageElement", frames);
    ASSERT_EQ(size_t(kBoxes), frames.size());
    ASSERT_EQ(unsigned(kBoxes), packager.GetPictureCount());
    // The walk visits page 0's boxes, then page 1's.
    std::vector<int> order;
    // Gives 0, 2, ... 22 and then 1, 3, ... 23: picture 12 of the package is box 1, for example.
    for (int page = 0; page < 2; ++page)
        for (int i = page; i < kBoxes; i += 2)
            order.push_back(i);
    for (int n = 0; n < kBoxes; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ("image" + std::to_string(n) + ".img", frames[size_t(n)]->Attr("file"));
        wxImage cut;
        // Loaded straight after the save with no waiting, so a worker still writing would show
        // here as a broken or missing file.
        ASSERT_TRUE(cut.LoadFile(packager.GetPicture(unsigned(n))));
        EXPECT_EQ(wxSize(200, 200), cut.GetSize());
        // One pixel in the middle is enough for a plain picture. The colour is compared with some
        // tolerance, as JPEG does not keep it exactly.
        EXPECT_TRUE(fixtures::NearColour(colours[size_t(order[size_t(n)])],
                                         wxColour(cut.GetRed(100, 100), cut.GetGreen(100, 100),
                                                  cut.GetBlue(100, 100))));
    }
}

TEST(BookSaverTest, ExportKeepsAlphaAsPngAndTurnsThePicture)
{
    ScopedTempDir dir;
    wxImage transparent(1200, 1200);
    transparent.InitAlpha();
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1200; ++x)
            transparent.SetAlpha(x, y, static_cast<unsigned char>(x * 255 / 1199));
    ASSERT_TRUE(transparent.SaveFile(dir.WxFile("transparent.png"), wxBITMAP_TYPE_PNG));
    const std::string photo = dir.Write("quer.jpg", fixtures::MakeJpeg(1000, 600));

    TestBook t;
    t.Page(0)->AddElement(
        MakePhotoBox(t.Root(), 0, 0, 300, 300, MakeFilePicture(dir.WxFile("transparent.png"))));
    // Turned a quarter: the 1000 x 600 photo shows as 600 x 1000.
    auto turned = MakePhotoBox(t.Root(), 0, 0, 300, 500,
                               MakeFilePicture(wxString::FromUTF8(photo)));
    // The frame of 300 x 500 has the shape of the turned picture, 600 x 1000, so all of it is used
    // and shrunk to half. Without the turn the shapes would not match.
    turned->GetReference().SetRotation(FindRotation("right"));
    t.Page(0)->AddElement(std::move(turned));

    TransferBookPackager packager("Vellora", "3.0");
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    ASSERT_EQ(2u, packager.GetPictureCount());
    const std::string png(packager.GetPicture(0).utf8_str().data());
    EXPECT_EQ("\x89PNG", Magic(png));
    wxImage cut;
    ASSERT_TRUE(cut.LoadFile(wxString::FromUTF8(png)));
    EXPECT_EQ(wxSize(300, 300), cut.GetSize());
    EXPECT_TRUE(cut.HasAlpha());

    const std::string jpeg(packager.GetPicture(1).utf8_str().data());
    ASSERT_TRUE(cut.LoadFile(wxString::FromUTF8(jpeg)));
    EXPECT_EQ(wxSize(300, 500), cut.GetSize());
    // Turned right, the picture's bottom-left quadrant (blue) is top-left.
    EXPECT_TRUE(fixtures::NearColour(wxColour(0, 0, 255),
                                     wxColour(cut.GetRed(20, 20), cut.GetGreen(20, 20),
                                              cut.GetBlue(20, 20))));
    std::vector<const XmlNode*> frames;
    document->Collect("ImageElement", frames);
    ASSERT_EQ(2u, frames.size());
    // The turn is already in the cut-out's pixels. If the document still said "right", the picture
    // would be turned twice.
    EXPECT_EQ("none", frames[1]->Attr("rotate"));
}

TEST(BookSaverTest, CutOutThatCannotBeWrittenGivesItsErrorWithFreeSpace)
{
    ScopedTempDir dir;
    wxImage transparent(400, 400);
    transparent.InitAlpha();
    // One transparent pixel is enough to make the picture one with alpha, which is exported as
    // PNG; the photo goes out as JPEG. The two formats report a failed write under different
    // numbers, 2004 and 2001.
    transparent.SetAlpha(0, 0, 0);
    ASSERT_TRUE(transparent.SaveFile(dir.WxFile("t.png"), wxBITMAP_TYPE_PNG));
    const std::string photo = dir.Write("p.jpg", fixtures::MakeJpeg(1000, 1000));

    TestBook t;
    t.Page(0)->AddElement(
        MakePhotoBox(t.Root(), 0, 0, 100, 100, MakeFilePicture(wxString::FromUTF8(photo))));
    t.Page(0)->AddElement(
        MakePhotoBox(t.Root(), 0, 0, 100, 100, MakeFilePicture(dir.WxFile("t.png"))));
    TransferBookPackager packager("Vellora", "3.0");
    // Declared after the packager it refers to, so it is destroyed first and clears its folders
    // away while the packager still exists. Both pictures are far larger than their 100 x 100
    // frames and get cut out, as the monitor needs.
    BlockingMonitor monitor(packager);
    packager.SetProgressMonitor(&monitor);
    auto document = t.Save(packager);
    ASSERT_NE(nullptr, document);
    const ErrorList& errors = packager.GetErrors();
    ASSERT_EQ(2u, errors.GetCount());
    // The free space of the temporary folder's disk, which other processes
    // change meanwhile: any number.
    auto matches = [](const wxString& message, const std::string& head) {
        const std::string text = message.utf8_string();
        const std::string prefix = head + ", freier Speicherplatz: ";
        // The 4 is one digit at least and the three characters of " MB". This keeps the length
        // worked out below from falling under 1: for "512 MB" behind the prefix it is 6 - 3 = 3,
        // the number alone.
        if (text.compare(0, prefix.size(), prefix) != 0 || text.size() < prefix.size() + 4)
            return false;
        const std::string number = text.substr(prefix.size(), text.size() - prefix.size() - 3);
        return text.substr(text.size() - 3) == " MB" &&
               number.find_first_not_of("0123456789") == std::string::npos;
    };
    // The errors come in the order of the boxes, although the cut-outs are made on workers.
    EXPECT_TRUE(matches(errors[0], "2001 Fehler beim Exportieren von " + photo)) << errors[0];
    EXPECT_TRUE(matches(errors[1], "2004 Fehler beim Exportieren von " + dir.File("t.png")))
        << errors[1];
    // Both boxes are written all the same.
    std::vector<const XmlNode*> frames;
    // A failed cut-out keeps its number in the package, unlike a picture that cannot be loaded,
    // which is written with its own path.
    document->Collect("ImageElement", frames);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ("image0.img", frames[0]->Attr("file"));
    EXPECT_EQ("image1.img", frames[1]->Attr("file"));
}
