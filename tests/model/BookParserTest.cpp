// The book file reader over small hand-written files: the current and the
// older form, every refusal with its message and no book, the lenient
// readings, hostile numbers, pictures confined to a folder and paths
// written on Windows.

#include "model/BookParser.h"

#include "foundation/StatefulParser.h"
#include "foundation/platform/Paths.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/FacingCoverPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/ColourHelpers.h"
#include "render/FileImageProxy.h"
#include "render/Graphic.h"
#include "render/ImageMirror.h"
#include "render/ImageProxyFactory.h"
#include "render/ImageRotation.h"
#include "render/TextBlock.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "records/CustomerData.h"
#include "model/ClipArtGraphics.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fixtures::U8;
using fixtures::W;

// The name is appended without a separator, so VELLORA_MODEL_FIXTURES has to end in one itself.
std::string ReadFixture(const char* name)
{
    return ReadFileBytes(std::string(VELLORA_MODEL_FIXTURES) + name);
}

// The image factory and the book factory are made once and shared by all tests of the suite, while
// every read gets a BookParser of its own. Tests that need other parser settings build the parser
// themselves and use the two-argument Read.
class BookParserTest : public testing::Test {
protected:
    // The order matters: the built-in objects are registered and the store points at the staged
    // install directory before the book factory is made, and the image factory exists before it is
    // handed over. The suite owns both raw pointers, since release() gives up the smart pointer's
    // hold on the book factory.
    static void SetUpTestSuite()
    {
        RegisterBuiltinObjects();
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        images_ = new RecordingImageFactory;
        factory_ = MakeTestBookFactory(images_).release();
    }
    static void TearDownTestSuite()
    {
        // The book factory was given images_, so it goes first and never outlives the image
        // factory it was built with. Clearing the pointers leaves no stale address behind in the
        // statics.
        delete factory_;
        delete images_;
        factory_ = nullptr;
        images_ = nullptr;
        ResourceStore::ResetForTesting();
    }

    // Parses `xml`; the book when it was well formed and valid.
    RefPtr<Book> Read(const std::string& xml, BookParser& parser)
    {
        // The framework drives the parser through its callbacks, and the stream reads directly
        // from the buffer of xml without copying it, so xml has to live until Parse returns. A
        // failed parse gives a null book; the reason stays in the parser's error list.
        StatefulParser framework(&parser);
        wxMemoryInputStream stream(xml.data(), xml.size());
        if (!framework.Parse(stream))
            return RefPtr<Book>();
        return parser.GetBook();
    }

    // Relative picture paths resolve against "/fixtures/".
    RefPtr<Book> Read(const std::string& xml)
    {
        // The parser dies at the end of this call, so its errors are copied into errors_,
        // replacing those of the previous read. The two-argument overload leaves errors_ alone:
        // tests calling it directly must ask their own parser for the errors.
        BookParser parser(factory_);
        parser.SetBookPath("/fixtures/book.vl");
        RefPtr<Book> book = Read(xml, parser);
        errors_ = parser.GetErrors();
        return book;
    }

    // Because this factory lives as long as the suite, it is shared by books read in different
    // tests. A test that looks up a proxy by path should therefore use a path no other case uses.
    static RecordingImageFactory* images_;
    static BookFactory* factory_;
    ErrorList errors_;
};

RecordingImageFactory* BookParserTest::images_ = nullptr;
BookFactory* BookParserTest::factory_ = nullptr;

BookPage* PageOf(Book& book, unsigned index)
{
    return book.GetRoot()->GetPage(index);
}

// Gives null both for a missing area and for an element of another type, so a test can assert on
// the kind and the position of an element in one step. The index itself is not checked here; tests
// usually assert the element count or rely on the book's known content.
template <typename T>
T* ElementOf(ElementContainer* area, size_t index)
{
    return area ? dynamic_cast<T*>(area->GetElement(index)) : nullptr;
}

// The source of a reference is a rotation wrapper around the proxy of the file, hence the step
// through GetWrapped. A missing element or an empty box gives an empty string, so a comparison
// fails, or expects emptiness, without dereferencing null.
std::string FileOf(ImageElement* element)
{
    RotatedImageProxy* source = element ? element->GetReference().GetSource() : nullptr;
    return source ? U8(source->GetWrapped()->GetFileName()) : std::string();
}

TEST_F(BookParserTest, CurrentFormReadsEveryAttribute)
{
    const RefPtr<Book> book = Read(ReadFixture("version2.vl"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    BookRoot* root = book->GetRoot();

    // An empty folder entry is kept and counted: it holds index 1, so that "/media/usb" stays at
    // index 2.
    EXPECT_EQ(3u, book->GetFolderCount());
    EXPECT_EQ("/home/erika/Bilder", U8(book->GetFolder(0)));
    EXPECT_EQ("", U8(book->GetFolder(1)));
    EXPECT_EQ("/media/usb", U8(book->GetFolder(2)));
    EXPECT_EQ("Beispiel", U8(book->GetCustomerData().billing.lastname));
    EXPECT_EQ("true", U8(root->GetOptions().GetValue("pageNumbers")));
    EXPECT_EQ(3u, root->GetCopyCount());
    // The file's hash differs from the factory's: not compared.
    EXPECT_EQ("hash", U8(book->GetHash()));
    EXPECT_TRUE(book->GetBaseFolder().empty());

    ASSERT_EQ(2u, root->GetPageCount());
    BookPage* first = PageOf(*book, 0);
    ASSERT_EQ(3u, first->GetElementCount());

    auto* text = ElementOf<TextElement>(first, 0);
    ASSERT_TRUE(text);
    EXPECT_EQ(wxRect(100, 120, 600, 200), text->GetRect());
    EXPECT_EQ(10, text->GetAngle());
    EXPECT_EQ(3, text->GetBorderWidth());
    EXPECT_EQ("ff0000", U8(ColourToHex(text->GetBorderColour())));
    EXPECT_EQ("eeeeee", U8(ColourToHex(text->GetBackgroundColour())));
    EXPECT_EQ(80, text->GetOpacity());
    EXPECT_EQ(24, text->GetFontSize());
    EXPECT_EQ(93, text->GetFontStyle());
    EXPECT_EQ(700, text->GetFontWeight());
    EXPECT_EQ(120, text->GetTextBlock().GetLineSpacing());
    EXPECT_EQ("0000ff", U8(ColourToHex(text->GetTextBlock().GetColour())));
    EXPECT_EQ(TextBlock::kJustified, text->GetTextBlock().hAlign);
    EXPECT_EQ(TextBlock::kMiddle, text->GetTextBlock().vAlign);
    EXPECT_EQ("Erste Zeile\nZweite Zeile", U8(text->GetTextBlock().GetText()));

    auto* image = ElementOf<ImageElement>(first, 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(wxRect(-20, 300, 500, 400), image->GetRect());
    EXPECT_EQ(2, image->GetBorderWidth());
    EXPECT_EQ(90, image->GetOpacity());
    const ImageReference& reference = image->GetReference();
    EXPECT_EQ("/bilder/strand.jpg", FileOf(image));
    // A picture carries two names: GetFileName is the path it is loaded from, GetName the one it
    // was stored under. The fixture gives them different values, so mixing them up would fail
    // here.
    EXPECT_EQ("/original/strand.jpg", U8(reference.GetSource()->GetWrapped()->GetName()));
    EXPECT_EQ(wxPoint(11, 12), reference.GetCropOrigin());
    EXPECT_EQ(1500, reference.GetCropWidth());
    // Rotation, mirror and shape are compared with what a lookup by name returns, which relies on
    // the built-in objects registered in the suite's set-up.
    EXPECT_EQ(FindRotation("180"), reference.GetRotation());
    EXPECT_EQ(FindMirror("v"), reference.GetMirror());
    EXPECT_EQ(FindShape("ellipse"), reference.GetShape());
    EXPECT_EQ(nullptr, reference.GetGradient());
    ASSERT_TRUE(reference.GetColorEffect());
    EXPECT_EQ(2, reference.GetColorEffect()->GetTransformationCount());
    EXPECT_DOUBLE_EQ(0.5, reference.GetColorEffect()->GetTransformation(0)->GetParameter());
    // The time is not asked of the image element: the recording factory finds the proxy made for
    // this path, and that proxy remembers the time the reader passed to it.
    const RecordingProxy* strand = images_->Find("/bilder/strand.jpg");
    ASSERT_TRUE(strand);
    EXPECT_EQ(1700000000, strand->setTime.GetTicks());

    auto* clipArt = ElementOf<GraphicsElement>(first, 2);
    ASSERT_TRUE(clipArt);
    EXPECT_EQ(wxRect(700, 500, 200, 150), clipArt->GetRect());
    EXPECT_EQ(45, clipArt->GetAngle());
    ASSERT_TRUE(clipArt->GetGraphic()) << "the staged demo client has no \"stern\"";

    ImageElement* background = first->GetBackgroundElement();
    EXPECT_EQ("/fixtures/hintergrund.jpg", FileOf(background));
    EXPECT_EQ(50, background->GetOpacity());
    EXPECT_EQ("ffffff", U8(ColourToHex(first->GetBackgroundColour())));
    EXPECT_EQ("123456", U8(ColourToHex(PageOf(*book, 1)->GetBackgroundColour())));

    // The spread flags: the second page's spread, and the cover spread.
    EXPECT_FALSE(first->GetSpread()->GetSpreadBackground());
    // The flag belongs to the spread and not to the page, so it is read through a page of that
    // spread. The first page lies on a different spread and must stay unaffected.
    EXPECT_TRUE(PageOf(*book, 1)->GetSpread()->GetSpreadBackground());
    ASSERT_EQ(2u, root->GetCoverPageCount());
    EXPECT_EQ("abcdef", U8(ColourToHex(root->GetCoverPage(1)->GetBackgroundColour())));
    FacingPages* coverSpread = root->GetCoverSpread();
    EXPECT_TRUE(coverSpread->GetSpreadBackground());
    EXPECT_EQ("/fixtures/umschlag.jpg", FileOf(coverSpread->GetBackgroundElement()));

    // The spine's frames (a picture, then a text) keep their geometry.
    Spine* spine = root->GetSpine();
    ASSERT_TRUE(spine);
    ASSERT_EQ(2u, spine->GetElementCount());
    auto* spineText = ElementOf<TextElement>(spine, 1);
    ASSERT_TRUE(spineText);
    EXPECT_EQ(wxRect(0, 400, 100, 400), spineText->GetRect());
    EXPECT_EQ("Sommer", U8(spineText->GetTextBlock().GetText()));
    EXPECT_EQ(14, spineText->GetFontSize());
}

TEST_F(BookParserTest, OlderFormFollowsTheVersionOneRules)
{
    const RefPtr<Book> book = Read(ReadFixture("version1.vl"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    BookRoot* root = book->GetRoot();
    EXPECT_EQ("T", U8(root->GetPageLayout()->GetName()));
    // "cwd" is the first folder, before the list; "creation" is the time.
    ASSERT_EQ(2u, book->GetFolderCount());
    // The older form's folder is kept exactly as written, with its backslashes; nothing is
    // converted to the local style.
    EXPECT_EQ("D:\\Fotos\\Urlaub", U8(book->GetFolder(0)));
    EXPECT_EQ("/home/erika/Bilder", U8(book->GetFolder(1)));
    EXPECT_EQ(1262304000, book->GetCreationTime());
    EXPECT_TRUE(root->GetPageNumbers());

    ASSERT_EQ(2u, root->GetPageCount());
    // "custom:10,20,0,270,1:E:\bilder\a.jpg": the drive's colon is the path's.
    ImageElement* background = PageOf(*book, 0)->GetBackgroundElement();
    const ImageReference& reference = background->GetReference();
    ASSERT_TRUE(reference.GetSource());
    EXPECT_EQ("E:\\bilder\\a.jpg", U8(reference.GetSource()->GetWrapped()->GetName()));
    // The five numbers after "custom:" are, in order, the crop's x and y, its width, the rotation
    // in degrees and the mirror. So 10,20 becomes the origin, 0 the width, 270 the rotation named
    // "left" and 1 the mirror named "h". Splitting at every colon would cut the path off after
    // "E".
    EXPECT_EQ(wxPoint(10, 20), reference.GetCropOrigin());
    EXPECT_EQ(0, reference.GetCropWidth());
    EXPECT_EQ(FindRotation("left"), reference.GetRotation());
    EXPECT_EQ(FindMirror("h"), reference.GetMirror());

    auto* photo = ElementOf<ImageElement>(PageOf(*book, 0), 0);
    ASSERT_TRUE(photo);
    EXPECT_EQ(wxRect(50, 60, 400, 300), photo->GetRect());
    EXPECT_EQ("/fixtures/strand.jpg", FileOf(photo));
    EXPECT_EQ(700, photo->GetReference().GetCropWidth());
    EXPECT_EQ(0u, PageOf(*book, 1)->GetElementCount());

    // The "Covers" block: two cover pages and the spine.
    ASSERT_EQ(2u, root->GetCoverPageCount());
    EXPECT_EQ("112233", U8(ColourToHex(root->GetCoverPage(0)->GetBackgroundColour())));
    EXPECT_EQ("445566", U8(ColourToHex(root->GetCoverPage(1)->GetBackgroundColour())));
    Spine* spine = root->GetSpine();
    ASSERT_TRUE(spine);
    EXPECT_EQ("778899", U8(ColourToHex(spine->GetBackgroundColour())));
    auto* spineImage = ElementOf<ImageElement>(spine, 0);
    ASSERT_TRUE(spineImage);
    // This is the geometry of the spine's own picture frame; the same rectangle shows up in the
    // version 2 spine test for a picture that states no position or size.
    EXPECT_EQ(wxRect(0, 10, 100, 300), spineImage->GetRect());
    EXPECT_EQ("/fixtures/ruecken.jpg", FileOf(spineImage));
    auto* spineText = ElementOf<TextElement>(spine, 1);
    ASSERT_TRUE(spineText);
    EXPECT_EQ("Sommer 2009", U8(spineText->GetTextBlock().GetText()));
    // Without "lineheight" the older default spacing applies.
    EXPECT_EQ(80, spineText->GetTextBlock().GetLineSpacing());
}

// One document that must be refused. The xml is a std::string because many cases are assembled by
// BookXml, while the other texts are literals and can stay plain pointers. An empty message list
// means that the opening line is the whole report.
struct RefusalCase {
    const char* what;
    std::string xml;
    std::vector<const char*> messages; // after the opening line
};

// The messages are listed in the order they are reported. A refusal does not end the read: a text
// box without font followed by a cover without background yields both messages. In version 1 the
// spine's elements must match its frames, a picture and then a text, so a second picture is
// refused there, whereas version 2 accepts it. A text box with a font is still refused if its page
// names a content layout.
std::vector<RefusalCase> RefusalCases()
{
    return {
        {"version 3", R"(<Book version="3"><Pages pageLayout="T" cover="Hard"/></Book>)",
         {"Ungültige Versionsnummer"}},
        {"unknown cover", BookXml("", R"(pageLayout="T" cover="Spirale")"),
         {"Unbekanntes Format oder Bindung"}},
        {"unknown format in version 1", R"(<Book pageLayout="X" cover="Hard"><Pages/></Book>)",
         {"Unbekanntes Format oder Bindung"}},
        {"Book without attributes", "<Book><Pages/></Book>", {"Unbekanntes Format oder Bindung"}},
        {"Pages without cover", BookXml("", R"(pageLayout="T")"),
         {"Unbekanntes Format oder Bindung"}},
        {"Page without background", BookXml(R"(<Page spreadImage="true"/>)"),
         {"Ungültige Seitendefinition"}},
        {"Cover without background", BookXml("<Cover/>"), {"Ungültige Coverdefinition"}},
        {"Page in Covers without background",
         R"(<Book pageLayout="T" cover="Hard"><Pages/><Covers><Page/></Covers></Book>)",
         {"Ungültige Coverdefinition"}},
        // The text box fails the read after everything else was read.
        {"TextElement without font",
         BookXml(R"(<Page background="color:ffffff"><TextElement posX="1"/></Page>)"
                 R"(<Cover/>)"),
         {"Ungültiges Textelement", "Ungültige Coverdefinition"}},
        {"Option without value", BookXml("", kHard, R"(<Option name="year"/>)"),
         {"Ungültige Option"}},
        {"Option without name", BookXml("", kHard, R"(<Option value="1"/>)"),
         {"Ungültige Option"}},
        {"BackgroundElement in Pages of a softcover",
         BookXml(R"(<BackgroundElement file="a.jpg"/>)", R"(pageLayout="T" cover="Heft")"),
         {"Ungültiges Hintergrundelement"}},
        {"BackgroundElement without file",
         BookXml(R"(<Page background="color:ffffff"><BackgroundElement/></Page>)"),
         {"Ungültiges Hintergrundelement"}},
        {"GraphicsElement in a spine",
         BookXml(R"(<Spine background="color:ffffff"><GraphicsElement file="stern"/></Spine>)"),
         {"Ungültiges Bildelement"}},
        {"ImageElement without file",
         BookXml(R"(<Page background="color:ffffff"><ImageElement/></Page>)"),
         {"Ungültiges Bildelement"}},
        {"a box on a page that names a content layout",
         BookXml(R"(<Page background="color:ffffff" layout="L"><TextElement font="a"/></Page>)"),
         {"Ungültiges Textelement"}},
        {"spine image beyond the frames in version 1",
         R"(<Book pageLayout="T" cover="Hard"><Covers><Spine><ImageElement file=""/>)"
         R"(<TextElement font="a"/><ImageElement file=""/></Spine></Covers></Book>)",
         {"Ungültiges Bildelement"}},
        {"spine text frame taken for a picture in version 1",
         R"(<Book pageLayout="T" cover="Hard"><Covers><Spine><ImageElement file=""/>)"
         R"(<ImageElement file=""/></Spine></Covers></Book>)",
         {"Ungültiges Bildelement"}},
        // Only the opening line: nothing was refused, no book was made.
        {"root other than Book", R"(<Buch version="2"><Pages/></Buch>)", {}},
        {"version 2 without Pages", R"(<Book version="2"><Folders/></Book>)", {}},
    };
}

TEST_F(BookParserTest, RefusalsReportTheirMessageAndGiveNoBook)
{
    for (const RefusalCase& c : RefusalCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.xml));
        // The extra one is the opening line, which stands first in every refusal. Checking the
        // exact count catches surplus messages too, and asserting it keeps the indexing below
        // within the list; a mismatch ends the test, so later cases do not run.
        ASSERT_EQ(c.messages.size() + 1, errors_.GetCount()) << U8(errors_.GetText());
        EXPECT_EQ("Die Datei enthält kein gültiges Vellora", U8(errors_[0]));
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(c.messages[i], U8(errors_[i + 1]));
    }
}

TEST_F(BookParserTest, UnexpectedElementsAreSkippedWithTheirContent)
{
    // The skipped parts hold content that would be refused if it were read: a TextElement without
    // font inside "Rahmen" and a Page without background inside "Umschlag". A valid book thus
    // proves that the whole subtree is passed over and not just its outer tag.
    const RefPtr<Book> book = Read(BookXml(
        R"(<Page background="color:ffffff"><Rahmen><TextElement/></Rahmen>)"
        R"(<TextElement font="a" sizeX="10" sizeY="10">x<b>y</b>z</TextElement></Page>)"
        R"(<Umschlag><Page/></Umschlag>)"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    ASSERT_EQ(1u, PageOf(*book, 0)->GetElementCount());
    // The text inside the unknown "b" is dropped, while the runs on both sides of it are joined:
    // x, y, z becomes "xz".
    EXPECT_EQ("xz", U8(ElementOf<TextElement>(PageOf(*book, 0), 0)->GetTextBlock().GetText()));
}

TEST_F(BookParserTest, OptionsAndCustomerDataBeforePagesTheLastApplies)
{
    // Each block appears twice before Pages and once after it. A later block replaces the earlier
    // one as a whole and is not merged with it: the month from the first Options is gone, which
    // leaves one option, the year 2027. The blocks after Pages come too late, so neither 1999 nor
    // "Dritter" may show up.
    const std::string xml =
        R"(<Book version="2">)"
        R"(<CustomerData><Address><Lastname>Erster</Lastname></Address></CustomerData>)"
        R"(<Options><Option name="year" value="2020"/><Option name="month" value="3"/></Options>)"
        R"(<CustomerData><Address><Lastname>Zweiter</Lastname></Address></CustomerData>)"
        R"(<Options><Option name="year" value="2027"/></Options>)"
        R"(<Pages pageLayout="T" cover="Hard"/>)"
        R"(<Options><Option name="year" value="1999"/></Options>)"
        R"(<CustomerData><Address><Lastname>Dritter</Lastname></Address></CustomerData>)"
        R"(</Book>)";
    const RefPtr<Book> book = Read(xml);
    ASSERT_TRUE(book) << U8(errors_.GetText());
    EXPECT_EQ(2027u, book->GetRoot()->GetYear());
    EXPECT_EQ(1u, book->GetRoot()->GetOptions().GetCount());
    EXPECT_EQ("Zweiter", U8(book->GetCustomerData().billing.lastname));
}

TEST_F(BookParserTest, LenientReadings)
{
    // Two spreadImage values on one spread: the page read last wins.
    const RefPtr<Book> book = Read(BookXml(
        R"(<Page background="color:"><TextElement font="a" align="middle" valign="right"/>)"
        R"(<ImageElement file="x.jpg" effect="contrast(250000),blur,grayscale,,"/></Page>)"
        R"(<Page background="color:ffffff"/>)"
        R"(<Page background="color:ffffff" spreadImage="yes"/>)"
        R"(<Page background="color:ffffff" spreadImage="true"/>)"
        R"(<Page background="color:ffffff" spreadImage="false"/>)"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    BookRoot* root = book->GetRoot();
    ASSERT_EQ(5u, root->GetPageCount());
    // The first page has a spread of its own, then pages pair up: indexes 1 and 2 share one, 3 and
    // 4 the next. Index 2 says "yes", which counts as true for the spread asked for through index
    // 1. Index 3 says "true" but index 4 then says "false", so that spread ends up without the
    // flag.
    EXPECT_TRUE(PageOf(*book, 1)->GetSpread()->GetSpreadBackground());
    EXPECT_FALSE(PageOf(*book, 3)->GetSpread()->GetSpreadBackground());

    BookPage* first = PageOf(*book, 0);
    // "color:" with nothing after it keeps the white.
    EXPECT_EQ("ffffff", U8(ColourToHex(first->GetBackgroundColour())));
    auto* text = ElementOf<TextElement>(first, 0);
    ASSERT_TRUE(text);
    // The values are swapped on purpose, each fitting the other direction. Neither is refused: the
    // horizontal one reads as left and the vertical one as bottom.
    EXPECT_EQ(TextBlock::kLeft, text->GetTextBlock().hAlign);
    EXPECT_EQ(TextBlock::kBottom, text->GetTextBlock().vAlign);
    auto* image = ElementOf<ImageElement>(first, 1);
    ASSERT_TRUE(image);
    const ColorEffect* effect = image->GetReference().GetColorEffect();
    ASSERT_TRUE(effect);
    // Of "contrast(250000),blur,grayscale,," two entries remain: the unknown "blur" and the empty
    // ones are dropped without an error. The parameter is written in millionths, so 250000 becomes
    // 0.25.
    ASSERT_EQ(2, effect->GetTransformationCount());
    EXPECT_EQ("contrast", U8(effect->GetTransformation(0)->GetName()));
    EXPECT_DOUBLE_EQ(0.25, effect->GetTransformation(0)->GetParameter());
    EXPECT_EQ("grayscale", U8(effect->GetTransformation(1)->GetName()));
}

TEST_F(BookParserTest, ModificationTimesOfPictures)
{
    // Keeps apart whether a time was passed to the proxy at all and whether that time is valid.
    // For "0" nothing is passed, for "4294967295" an invalid time is passed, and an ordinary value
    // arrives as its seconds.
    struct Case {
        const char* lastMod;
        bool set;
        bool valid;
        int64_t seconds;
    };
    const Case kCases[] = {
        {"4294967295", true, false, 0},
        {"0", false, false, 0},
        {"1700000000", true, true, 1700000000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.lastMod);
        // Each case has its own file name, because the image factory is shared and looks proxies
        // up by path; with a common name one case could find the proxy of another.
        const std::string file = std::string("zeit-") + c.lastMod + ".jpg";
        const RefPtr<Book> book = Read(BookXml(R"(<Page background="color:ffffff">)"
                                               R"(<ImageElement file=")"
                                               + file + R"(" lastMod=")" + c.lastMod
                                               + R"("/></Page>)"));
        ASSERT_TRUE(book) << U8(errors_.GetText());
        const RecordingProxy* proxy = images_->Find("/fixtures/" + file);
        ASSERT_TRUE(proxy);
        EXPECT_EQ(c.set, proxy->timeSet);
        EXPECT_EQ(c.valid, proxy->setTime.IsValid());
        // GetTicks may not be called on an invalid wxDateTime, so the seconds are compared for
        // valid times alone.
        if (c.valid) {
            EXPECT_EQ(c.seconds, proxy->setTime.GetTicks());
        }
    }
}

TEST_F(BookParserTest, SpineTextWithoutSizeKeepsTheFrameAndPictureReplacesTextFrame)
{
    // Version 2: a picture where the variant has its text frame takes the
    // frame's place at the end of the spine.
    const RefPtr<Book> book = Read(BookXml(
        R"(<Spine background="color:ffffff"><ImageElement file="a.jpg"/>)"
        R"(<ImageElement file="b.jpg" posX="5" posY="6" sizeX="90" sizeY="80"/></Spine>)"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    Spine* spine = book->GetRoot()->GetSpine();
    ASSERT_EQ(2u, spine->GetElementCount());
    EXPECT_EQ("/fixtures/a.jpg", FileOf(ElementOf<ImageElement>(spine, 0)));
    // The first picture gives no geometry and keeps the frame's rectangle, whereas the second one
    // brings a complete geometry of its own, which replaces that of the text frame.
    EXPECT_EQ(wxRect(0, 10, 100, 300), spine->GetElement(0)->GetRect());
    EXPECT_EQ("/fixtures/b.jpg", FileOf(ElementOf<ImageElement>(spine, 1)));
    EXPECT_EQ(wxRect(5, 6, 90, 80), spine->GetElement(1)->GetRect());

    const RefPtr<Book> text = Read(BookXml(
        R"(<Spine background="color:ffffff"><ImageElement file=""/>)"
        R"(<TextElement font="a" size="30" sizeX="0" sizeY="500">Rücken</TextElement></Spine>)"));
    ASSERT_TRUE(text) << U8(errors_.GetText());
    auto* spineText = ElementOf<TextElement>(text->GetRoot()->GetSpine(), 1);
    ASSERT_TRUE(spineText);
    // One zero side is enough to discard the size from the file: with sizeX 0 the sizeY of 500 is
    // ignored as well and the frame's rectangle stays. The font size of 30 does not depend on this
    // and is still taken.
    EXPECT_EQ(wxRect(0, 400, 100, 400), spineText->GetRect());
    EXPECT_EQ(30, spineText->GetFontSize());
    EXPECT_EQ(W("Rücken"), spineText->GetTextBlock().GetText());
}

TEST_F(BookParserTest, HostileNumbersAreBounded)
{
    // 16 times the larger side of a page's outer size.
    const RefPtr<Book> probe = factory_->CreateEmptyBook("T", "", "Hard");
    const wxSize outer = probe->CreatePage()->GetOuterSize();
    const int limit = 16 * std::max(outer.x, outer.y);
    const std::string edge = std::to_string(limit);
    const std::string beyond = std::to_string(limit + 1);

    const RefPtr<Book> book = Read(BookXml(
        R"(<Page background="color:ffffff">)"
        R"(<ImageElement file="" posX="5" posY="6" sizeX="4000000000" sizeY="100"/>)"
        R"(<ImageElement file="" posX="-99999999" posY="99999999" sizeX="-1" sizeY="-1"/>)"
        R"(<ImageElement file="" sizeX=")" + edge + R"(" sizeY=")" + beyond
        + R"(" border="4000000000"/>)"
          R"(<ImageElement file="" sizeX=")" + edge + R"(" sizeY=")" + edge + R"("/>)"
          R"(<TextElement font="a" size="4000000000" opacity="4000000000" sizeX="10" sizeY="10"/>)"
          R"(<TextElement font="a" size="0" lineheight="4294967295" weight="99999" style="7"/>)"
          R"(</Page>)"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    BookPage* page = PageOf(*book, 0);
    ASSERT_EQ(6u, page->GetElementCount());
    // Sizes and positions are treated differently. A size over the limit or below zero empties
    // both sides, even if the other one is fine, so 100 is lost here too. A position is pulled
    // back to the nearest limit instead, as the next element shows.
    EXPECT_EQ(wxRect(5, 6, 0, 0), page->GetElement(0)->GetRect());
    EXPECT_EQ(wxRect(-limit, limit, 0, 0), page->GetElement(1)->GetRect());
    // The width is exactly at the limit and the height one above it, which empties the box, while
    // the element after it has both sides at the limit and keeps them. The limit itself is
    // therefore still allowed. The border is clamped, not dropped.
    EXPECT_EQ(wxSize(0, 0), page->GetElement(2)->GetSize());
    EXPECT_EQ(limit, page->GetElement(2)->GetBorderWidth());
    EXPECT_EQ(wxSize(limit, limit), page->GetElement(3)->GetSize());

    // A newly made text box supplies the default font size, so the test does not repeat that
    // number. Both a huge size and a size of 0 must fall back to it.
    TextElement fresh(book->GetRoot(), 0, 0, 10, 10);
    for (size_t i = 4; i < 6; ++i) {
        auto* text = ElementOf<TextElement>(page, i);
        ASSERT_TRUE(text);
        EXPECT_EQ(fresh.GetFontSize(), text->GetFontSize());
        EXPECT_LE(text->GetOpacity(), 100);
    }
    auto* damaged = ElementOf<TextElement>(page, 5);
    // Values out of range become the defaults and not the nearest bound: a weight of 99999 reads
    // as 400 and the unknown style 7 as 90. The spacing is the same 80 that applies when an older
    // file has no "lineheight".
    EXPECT_EQ(80, damaged->GetTextBlock().GetLineSpacing());
    EXPECT_EQ(400, damaged->GetFontWeight());
    EXPECT_EQ(90, damaged->GetFontStyle());
}

TEST_F(BookParserTest, LongTextsAndDeepNestingAreReadWithoutHarm)
{
    // As long as a run of text may be: just below the reader's bound.
    std::string text(SAXParser::kMaxTokenBytes - 4096, 'a');
    // All 20000 opening tags come before the first closing one, so the unknown elements really
    // nest 20000 deep. Skipping them with one level of recursion per element could exhaust the
    // stack.
    std::string nested;
    for (int i = 0; i < 20000; ++i)
        nested += "<x>";
    for (int i = 0; i < 20000; ++i)
        nested += "</x>";
    const RefPtr<Book> book = Read(BookXml(
        R"(<Page background="color:ffffff">)" + nested + R"(<TextElement font="a">)" + text
        + R"(</TextElement></Page>)"));
    ASSERT_TRUE(book) << U8(errors_.GetText());
    auto* element = ElementOf<TextElement>(PageOf(*book, 0), 0);
    ASSERT_TRUE(element);
    // The text is plain ASCII, so its length in characters equals its length in bytes and the two
    // can be compared.
    EXPECT_EQ(text.size(), element->GetTextBlock().GetText().length());
}

TEST_F(BookParserTest, ConfinedPicturesStayInsideTheirFolder)
{
    struct Case {
        const char* file;
        const char* resolved; // "" : the box stays empty
    };
    // Backslashes count as separators, so "bilder\b.jpg" becomes a path inside the folder.
    // Absolute paths, drive letters, network shares and paths that climb out are not followed. The
    // last case goes one folder down and two up, ending in "/vorlagen", although it starts inside.
    const Case kCases[] = {
        {"a.jpg", "/vorlagen/paket/a.jpg"},
        {"bilder\\b.jpg", "/vorlagen/paket/bilder/b.jpg"},
        {"../../home/erika/.ssh/id_rsa", ""},
        {"/etc/passwd", ""},
        {"C:\\Windows\\win.ini", ""},
        {"\\\\server\\share\\c.jpg", ""},
        {"bilder/../../d.jpg", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        BookParser parser(factory_);
        parser.ConfinePicturesTo("/vorlagen/paket/");
        const RefPtr<Book> book =
            Read(BookXml(R"(<Page background="color:ffffff"><ImageElement file=")"
                         + XmlEscape(c.file) + R"("/></Page>)"),
                 parser);
        // A picture outside the folder does not refuse the book; the element is still created and
        // merely stays empty.
        ASSERT_TRUE(book) << U8(parser.GetErrors().GetText());
        auto* image = ElementOf<ImageElement>(PageOf(*book, 0), 0);
        ASSERT_TRUE(image);
        EXPECT_EQ(c.resolved, FileOf(image));
        EXPECT_EQ(*c.resolved == '\0', image->IsEmpty());
    }
}

TEST_F(BookParserTest, WindowsPathsFindTheirPicturesBesideTheBook)
{
    ScopedTempDir dir;
    // The companion folder is named after the book's file with "-Dateien" appended. The contents
    // need not be real images, since the test compares paths and never looks at pixels. The second
    // file lies directly beside the book to cover the other place.
    dir.Write("Urlaub.vl-Dateien/a.jpg", "not decoded here");
    dir.Write("fehlt.jpg", "beside the book");
    BookParser parser(factory_);
    parser.SetBookPath(dir.WxFile("Urlaub.vl"));
    const RefPtr<Book> book = Read(ReadFixture("windows.vl"), parser);
    ASSERT_TRUE(book) << U8(parser.GetErrors().GetText());
    EXPECT_EQ("C:\\Users\\x\\Bilder", U8(book->GetFolder(0)));
    BookPage* page = PageOf(*book, 0);
    auto* first = ElementOf<ImageElement>(page, 0);
    EXPECT_EQ(dir.File("Urlaub.vl-Dateien/a.jpg"), FileOf(first));
    // The name shown stays the one the user chose.
    EXPECT_EQ("C:\\Users\\x\\Bilder\\a.jpg",
              U8(first->GetReference().GetSource()->GetWrapped()->GetName()));
    EXPECT_EQ(dir.File("fehlt.jpg"), FileOf(ElementOf<ImageElement>(page, 1)));
}

TEST_F(BookParserTest, RelativePicturesResolveBesideTheBookFile)
{
    ScopedTempDir dir;
    BookParser parser(factory_);
    parser.SetBookPath(dir.WxFile("Urlaub.vl"));
    // Neither picture exists in the temporary folder, and "sub" does not either: the paths are
    // resolved as text, and "sub/.." cancels out.
    const RefPtr<Book> book = Read(
        BookXml(R"(<Page background="color:ffffff"><ImageElement file="Strand.jpg"/>)"
                R"(<ImageElement file="sub/../Meer.jpg"/></Page>)"),
        parser);
    ASSERT_TRUE(book) << U8(parser.GetErrors().GetText());
    EXPECT_EQ(dir.File("Strand.jpg"), FileOf(ElementOf<ImageElement>(PageOf(*book, 0), 0)));
    EXPECT_EQ(dir.File("Meer.jpg"), FileOf(ElementOf<ImageElement>(PageOf(*book, 0), 1)));
}

// The reader resolves the folder part of a path once for the pictures that
// share it; every path must still come out as resolving it whole does.
TEST_F(BookParserTest, PicturesSharingAFolderResolveAsTheirWholePaths)
{
    // The order and the repetitions matter. Neighbours such as "bilder/b.jpg" and "bilder/c.jpg"
    // share a folder part, and "a.jpg" and "bilder/b.jpg" come back later, after other folders.
    // Entries like "bilder/..", "bilder/." and "~" end in something that is no ordinary file name,
    // so joining the last part to a remembered folder would give a wrong path.
    const char* const kFiles[] = {
        "a.jpg",          "bilder/b.jpg", "bilder/c.jpg",  "bilder/../d.jpg", "bilder/./e.jpg",
        "./f.jpg",        "bilder/..",    "bilder//g.jpg", "/abs/ort/h.jpg",  "/abs/ort/i.jpg",
        "~/j.jpg",        "~",            "bilder/.",      "a.jpg",           "x/y/../../k.jpg",
        "bilder/b.jpg",   "C:\\Bilder\\l.jpg",
    };
    ScopedTempDir dir;
    std::string pictures;
    for (const char* file : kFiles)
        pictures += R"(<ImageElement file=")" + XmlEscape(file) + R"("/>)";
    BookParser parser(factory_);
    parser.SetBookPath(dir.WxFile("Urlaub.vl"));
    const RefPtr<Book> book =
        Read(BookXml(R"(<Page background="color:ffffff">)" + pictures + "</Page>"), parser);
    ASSERT_TRUE(book) << U8(parser.GetErrors().GetText());
    const wxString base = dir.WxFile("");
    size_t index = 0;
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        // The expected path comes from resolving the whole text in one go. The index moves on with
        // each file, because the page holds one picture per entry in the same order.
        EXPECT_EQ(ResolvePath(U8(base), file),
                  FileOf(ElementOf<ImageElement>(PageOf(*book, 0), index++)));
    }
}

TEST_F(BookParserTest, ClipArtIsMadeOncePerNameAndUnknownNamesLeaveTheBoxEmpty)
{
    const std::string xml = BookXml(R"(<Page background="color:ffffff">)"
                                    R"(<GraphicsElement file="stern" sizeX="10" sizeY="10"/>)"
                                    R"(<GraphicsElement file="gibtsnicht"/></Page>)");
    const RefPtr<Book> first = Read(xml);
    ASSERT_TRUE(first) << U8(errors_.GetText());
    // Graphics made by earlier tests may already be counted, so the number after the first read is
    // the reference and no fixed value is expected.
    const size_t made = GetSharedGraphicCount();
    const RefPtr<Book> second = Read(xml);
    ASSERT_TRUE(second);
    EXPECT_EQ(made, GetSharedGraphicCount());
    auto* a = ElementOf<GraphicsElement>(PageOf(*first, 0), 0);
    auto* b = ElementOf<GraphicsElement>(PageOf(*second, 0), 0);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->GetGraphic());
    // Both books are still held here, so equal pointers mean that they share one graphic.
    EXPECT_EQ(a->GetGraphic(), b->GetGraphic());
    EXPECT_TRUE(ElementOf<GraphicsElement>(PageOf(*second, 0), 1)->IsEmpty());
    // The list is that of the second read, since each read replaces it. The unknown name leaves
    // one message, yet the book is still made.
    EXPECT_EQ(1u, errors_.GetCount());
}

TEST_F(BookParserTest, UnfinishedDocumentsLeaveNothingBehind)
{
    // The count is taken before the loop and compared afterwards, so nodes that already exist do
    // not disturb the result.
    const int nodes = BookNode::GetInstanceCount();
    const std::string xml = ReadFixture("version2.vl");
    // The cast makes all three values the same type, which the deduced initializer list requires.
    // The cuts stop the document near its start, in its middle and shortly before its end, so that
    // books in different stages of construction are abandoned.
    for (size_t cut : {size_t(200), xml.size() / 2, xml.size() - 20}) {
        BookParser parser(factory_);
        StatefulParser framework(&parser);
        wxMemoryInputStream stream(xml.data(), cut);
        EXPECT_FALSE(framework.Parse(stream));
    }
    // Parser and framework are destroyed at the end of each pass, so by now whatever they had
    // built of the unfinished books must have been released.
    EXPECT_EQ(nodes, BookNode::GetInstanceCount());
}

} // namespace
