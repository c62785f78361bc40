// What a drop becomes, decided without a window: a photo book of a small
// format of its own, written here, with an image box, a text box and a
// clip-art box on an inner page, a cover that takes backgrounds and one that
// does not, and the spine; the rules are asked with each kind of payload
// over each of them.
#include "document/DropRules.h"

#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// Inner pages 1000 x 800 with maxScaling 4; a hard cover whose pages are
// 1050 x 850 and take backgrounds, and a soft one whose pages do not.
constexpr char kLayoutXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<PageLayouts>
<PageLayout name="Testbuch" type="Vellora" width="2000" height="800" pageWidth="1000"
    pageHeight="800" margin="10" snap="10" dpi="300" minPages="2" maxPages="100"
    pageIncrement="2" maxScaling="4">
  <Pages><Page/></Pages>
  <Covers>
    <Cover name="Hard" type="hard" width="2200" height="900" pageWidth="1050" pageHeight="850"
        margin="10" snap="10" wrap="20" spine="100" background="true"/>
    <Cover name="Soft" type="soft" width="2100" height="800" pageWidth="1000" pageHeight="800"
        margin="10" snap="10" spine="100"/>
  </Covers>
  <ContentLayouts>
    <ContentLayout name="Zwei Bilder"><Frameset for="all">
      <Frame type="image" positionX="0" positionY="0" width="400" height="300"/>
      <Frame type="image" positionX="500" positionY="0" width="400" height="300"/>
    </Frameset></ContentLayout>
    <ContentLayout name="Nur Text"><Frameset for="all">
      <Frame type="text" positionX="0" positionY="0" width="400" height="100"/>
    </Frameset></ContentLayout>
    <ContentLayout name="Nur Umschlag"><Frameset for="cover">
      <Frame type="image" positionX="0" positionY="0" width="400" height="300"/>
    </Frameset></ContentLayout>
  </ContentLayouts>
  <Backgrounds>
    <Background name="Weiss" content="ffffff" for="all"/>
    <Background name="Sand" type="image" content="sand.jpg" for="all"/>
  </Backgrounds>
</PageLayout>
</PageLayouts>
)";

constexpr char kNotOnTextBoxes[] = "Sie können Bilder nicht auf Textboxen ziehen.";
constexpr char kNoBackgrounds[] = "Bei der gewählten Bindung können Sie keine Hintergründe verwenden.";
constexpr char kLayoutNotOnBoxes[] = "Sie können Layouts nicht auf Bild- oder Textboxen ziehen.";
constexpr char kLayoutNotHere[] = "Das Layout kann auf diese Seite nicht angewendet werden.";
constexpr char kBackgroundNotOnBoxes[] = "Sie können Hintergründe nicht auf Bild- oder Textboxen ziehen.";
constexpr char kTextOnlyOnTextBoxes[] = "Sie können Texte nur auf Textboxen ziehen.";

// What lies under the point of a case.
enum class Under { kImageBox, kTextBox, kClipArt, kInnerPage, kCoverPage, kSoftCoverPage, kSpine, kNothing };

enum class Payload { kPicture, kLayout, kBackground, kTemplateBackground, kText };

const char* Name(DropDecision::Change change)
{
    switch (change) {
    case DropDecision::kRefused: return "refused";
    case DropDecision::kBoxPicture: return "box picture";
    case DropDecision::kBackgroundPicture: return "background picture";
    case DropDecision::kTemplateBackground: return "template background";
    case DropDecision::kBackgroundColour: return "background colour";
    case DropDecision::kLayout: return "layout";
    case DropDecision::kBoxText: return "box text";
    }
    return "?";
}

class DropRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltinObjects();
        wxMemoryInputStream stream(kLayoutXml, sizeof kLayoutXml - 1);
        factory_ = std::make_unique<BookFactory>(LoadPageLayouts(stream, 1, dir_.WxPath()), 1,
                                                 "hash", "", &images_);
        book_ = factory_->CreateBook("Testbuch", "", "Hard", 4);
        softBook_ = factory_->CreateBook("Testbuch", "", "Soft", 4);
        ASSERT_TRUE(book_ && softBook_);
        BookRoot* root = book_->GetRoot();
        page_ = root->GetPage(1);
        cover_ = root->GetCoverPage(0);
        softCover_ = softBook_->GetRoot()->GetCoverPage(0);
        spine_ = root->GetSpine();
        ASSERT_TRUE(page_ && cover_ && softCover_ && spine_);
        ASSERT_NE(nullptr, page_->GetBackgroundElement());
        image_ = static_cast<ImageElement*>(
            page_->AddElement(std::make_unique<ImageElement>(root, 0, 0, 400, 300)));
        text_ = static_cast<TextElement*>(
            page_->AddElement(std::make_unique<TextElement>(root, 0, 400, 400, 100)));
        clipArt_ = page_->AddElement(std::make_unique<GraphicsElement>(root, 500, 400, 100, 100));
        picture_ = dir_.Write("bild.jpg", fixtures::MakeJpeg(64, 48));
    }

    // The site of a point over `under`; the page at the point is the inner
    // page for the boxes.
    DropSite Site(Under under, bool upsideDown = false)
    {
        DropSite site;
        site.node = page_;
        site.upsideDown = upsideDown;
        const auto onPage = [&site](ElementContainer* page, VisibleBookNode* hit) {
            site.node = page;
            site.page = page;
            site.hit = hit;
        };
        switch (under) {
        case Under::kImageBox: onPage(page_, image_); break;
        case Under::kTextBox: onPage(page_, text_); break;
        case Under::kClipArt: onPage(page_, clipArt_); break;
        case Under::kInnerPage: onPage(page_, page_); break;
        case Under::kCoverPage: onPage(cover_, cover_); break;
        case Under::kSoftCoverPage: onPage(softCover_, softCover_); break;
        case Under::kSpine: onPage(spine_, spine_); break;
        case Under::kNothing: break;
        }
        site.collectPageBoxes = [this](ElementContainer* page, ElementSelection& boxes) {
            ++collected_;
            for (const auto& box : page->GetElements())
                boxes.push_back(box.get());
            return wxPoint(7, 9);
        };
        return site;
    }

    DropDecision Drop(Payload payload, const wxString& text, Under under, bool upsideDown = false)
    {
        Book* book = under == Under::kSoftCoverPage ? softBook_.get() : book_.get();
        const DropRules rules(book, Site(under, upsideDown));
        switch (payload) {
        case Payload::kPicture: return rules.Picture(text);
        case Payload::kLayout: return rules.Layout(text);
        case Payload::kBackground: return rules.Background(text);
        case Payload::kTemplateBackground: return rules.TemplateBackground(text);
        case Payload::kText: return rules.Text(text);
        }
        return DropDecision();
    }

    wxString Picture() const { return wxString::FromUTF8(picture_); }

    ScopedTempDir dir_;
    RecordingImageFactory images_;
    std::unique_ptr<BookFactory> factory_;
    RefPtr<Book> book_;
    RefPtr<Book> softBook_;
    BookPage* page_ = nullptr;
    BookPage* cover_ = nullptr;
    BookPage* softCover_ = nullptr;
    Spine* spine_ = nullptr;
    ImageElement* image_ = nullptr;
    TextElement* text_ = nullptr;
    Element* clipArt_ = nullptr;
    std::string picture_;
    int collected_ = 0;
};

} // namespace

// Each payload over each thing a point can lie on: what the drop becomes,
// and the words of a refusal (none where the user could do nothing about it).
TEST_F(DropRulesTest, WhatEachPayloadBecomesOverEachTarget)
{
    struct Case {
        Payload payload;
        const char* text; // "picture": the test's picture file
        Under under;
        DropDecision::Change change;
        const char* refusal; // null: not looked at
    };
    const Case kCases[] = {
        {Payload::kPicture, "picture", Under::kImageBox, DropDecision::kBoxPicture, ""},
        {Payload::kPicture, "picture", Under::kInnerPage, DropDecision::kRefused, nullptr}, // too small
        {Payload::kPicture, "picture", Under::kTextBox, DropDecision::kRefused, kNotOnTextBoxes},
        {Payload::kPicture, "picture", Under::kClipArt, DropDecision::kRefused, kNotOnTextBoxes},
        {Payload::kPicture, "picture", Under::kSpine, DropDecision::kRefused, kNotOnTextBoxes},
        {Payload::kPicture, "picture", Under::kNothing, DropDecision::kRefused, kNotOnTextBoxes},
        {Payload::kPicture, "picture", Under::kSoftCoverPage, DropDecision::kRefused, kNoBackgrounds},
        {Payload::kPicture, "", Under::kImageBox, DropDecision::kRefused, ""},
        {Payload::kLayout, "Zwei Bilder", Under::kInnerPage, DropDecision::kLayout, ""},
        {Payload::kLayout, "Zwei Bilder", Under::kImageBox, DropDecision::kLayout, ""}, // its page
        {Payload::kLayout, "Zwei Bilder", Under::kCoverPage, DropDecision::kLayout, ""},
        {Payload::kLayout, "Nur Umschlag", Under::kInnerPage, DropDecision::kRefused, kLayoutNotHere},
        {Payload::kLayout, "Kein solches", Under::kInnerPage, DropDecision::kRefused, kLayoutNotHere},
        {Payload::kLayout, "Zwei Bilder", Under::kSpine, DropDecision::kRefused, kLayoutNotOnBoxes},
        {Payload::kLayout, "Zwei Bilder", Under::kNothing, DropDecision::kRefused, kLayoutNotOnBoxes},
        {Payload::kBackground, "Weiss", Under::kInnerPage, DropDecision::kBackgroundColour, ""},
        {Payload::kBackground, "Sand", Under::kCoverPage, DropDecision::kBackgroundPicture, ""},
        {Payload::kBackground, "Kein solcher", Under::kInnerPage, DropDecision::kRefused, ""},
        {Payload::kBackground, "Weiss", Under::kImageBox, DropDecision::kRefused, kBackgroundNotOnBoxes},
        {Payload::kBackground, "Weiss", Under::kSpine, DropDecision::kRefused, kBackgroundNotOnBoxes},
        {Payload::kBackground, "Weiss", Under::kSoftCoverPage, DropDecision::kRefused, kNoBackgrounds},
        {Payload::kTemplateBackground, "/vorlagen/a.jpg", Under::kInnerPage,
         DropDecision::kTemplateBackground, ""},
        {Payload::kTemplateBackground, "/vorlagen/a.jpg", Under::kTextBox, DropDecision::kRefused,
         kBackgroundNotOnBoxes},
        {Payload::kTemplateBackground, "/vorlagen/a.jpg", Under::kSoftCoverPage,
         DropDecision::kRefused, kNoBackgrounds},
        {Payload::kText, "Hallo", Under::kTextBox, DropDecision::kBoxText, ""},
        {Payload::kText, "Hallo", Under::kImageBox, DropDecision::kRefused, kTextOnlyOnTextBoxes},
        {Payload::kText, "Hallo", Under::kInnerPage, DropDecision::kRefused, kTextOnlyOnTextBoxes},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "payload " << int(c.payload) << " \"" << c.text
                                        << "\" over " << int(c.under));
        const wxString text =
            std::string(c.text) == "picture" ? Picture() : wxString::FromUTF8(c.text);
        const DropDecision decision = Drop(c.payload, text, c.under);
        EXPECT_STREQ(Name(c.change), Name(decision.change));
        if (c.refusal) {
            EXPECT_EQ(wxString::FromUTF8(c.refusal), decision.refusal);
        }
        if (decision.change == DropDecision::kRefused) {
            EXPECT_TRUE(decision.question.empty());
        }
    }
}

// The boxes and pages a decision names are the ones under the point, and
// the pictures it makes are the dropped file's.
TEST_F(DropRulesTest, ADecisionNamesWhatItChanges)
{
    const DropDecision box = Drop(Payload::kPicture, Picture(), Under::kImageBox);
    EXPECT_EQ(image_, box.imageBox);
    ASSERT_TRUE(box.picture);
    EXPECT_EQ(Picture(), box.picture->GetFileName());
    EXPECT_EQ(Picture(), box.picture->GetName());

    const DropDecision colour = Drop(Payload::kBackground, "Weiss", Under::kInnerPage);
    EXPECT_EQ(page_, colour.page);
    EXPECT_EQ(wxColour(255, 255, 255), colour.colour);

    const DropDecision sand = Drop(Payload::kBackground, "Sand", Under::kCoverPage);
    EXPECT_EQ(cover_, sand.page);
    ASSERT_TRUE(sand.picture);
    EXPECT_EQ(dir_.WxPath() + "sand.jpg", sand.picture->GetFileName());

    const DropDecision text = Drop(Payload::kText, "Hallo", Under::kTextBox);
    EXPECT_EQ(text_, text.textBox);
    EXPECT_EQ("Hallo", text.text);

    // The template's picture is made only once its package is there.
    const DropDecision backdrop = Drop(Payload::kTemplateBackground, "/vorlagen/a.jpg", Under::kCoverPage);
    EXPECT_EQ(cover_, backdrop.page);
    EXPECT_EQ("/vorlagen/a.jpg", backdrop.path);
    EXPECT_FALSE(backdrop.picture);
}

// A picture too small for the background names the size it needs: the
// background's inner size divided by the format's maxScaling (2000 x 1000
// units at maxScaling 4: 500 x 250 pixels). One large enough becomes the
// background, under a name of its own.
TEST_F(DropRulesTest, APictureBehindAPageNeedsTheFormatsResolution)
{
    ImageElement* background = page_->GetBackgroundElement();
    background->SetBorderWidth(0);
    background->SetSize(wxSize(2000, 1000));
    const DropDecision small = Drop(Payload::kPicture, Picture(), Under::kInnerPage);
    EXPECT_EQ(DropDecision::kRefused, small.change);
    EXPECT_EQ(wxString::FromUTF8("Das gewählte Bild hat nicht die erforderliche Auflösung.\r\n"
                                 "Bitte wählen Sie ein Bild, das mindestens 500 Pixel breit und "
                                 "250 Pixel hoch ist."),
              small.refusal);

    background->SetSize(wxSize(100, 80));
    const DropDecision enough = Drop(Payload::kPicture, Picture(), Under::kInnerPage);
    EXPECT_EQ(DropDecision::kBackgroundPicture, enough.change);
    EXPECT_EQ(page_, enough.page);
    ASSERT_TRUE(enough.picture);
    EXPECT_EQ("custom::" + Picture(), enough.picture->GetName());
}

// On a view turned by 180 degrees a picture behind a page is turned along
// (mirrored both ways), so that it stands upright on the page; a picture in
// a box keeps the orientation of its file.
TEST_F(DropRulesTest, PicturesBehindATurnedPageAreTurnedAlong)
{
    page_->GetBackgroundElement()->SetSize(wxSize(100, 80));
    struct Case {
        Payload payload;
        wxString text;
        Under under;
        bool upsideDown;
        bool turned;
    };
    const Case kCases[] = {
        {Payload::kPicture, Picture(), Under::kInnerPage, true, true},
        {Payload::kPicture, Picture(), Under::kInnerPage, false, false},
        {Payload::kPicture, Picture(), Under::kImageBox, true, false},
        {Payload::kBackground, "Sand", Under::kInnerPage, true, true},
        {Payload::kBackground, "Sand", Under::kInnerPage, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.text << " over " << int(c.under) << ", turned view "
                                        << c.upsideDown);
        const DropDecision decision = Drop(c.payload, c.text, c.under, c.upsideDown);
        ASSERT_TRUE(decision.picture);
        // The file has no Exif orientation: untouched, it is not mirrored.
        ImageMirror* const expected = c.turned ? FindMirror("both") : nullptr;
        EXPECT_EQ(expected, decision.picture->GetMirror());
    }
    const DropRules turned(book_.get(), Site(Under::kInnerPage, true));
    EXPECT_EQ(FindMirror("both"), turned.MakePicture(Picture(), Picture(), true)->GetMirror());
}

// A layout takes the page's boxes where the view finds them, asks first when
// it has fewer frames of a kind than the page has boxes of it with contents,
// and is stretched to a cover page when it is made for inner pages.
TEST_F(DropRulesTest, ALayoutTakesThePagesBoxesAndAsksWhenItLacksFrames)
{
    const DropDecision empty = Drop(Payload::kLayout, "Nur Text", Under::kInnerPage);
    EXPECT_EQ(DropDecision::kLayout, empty.change);
    EXPECT_TRUE(empty.question.empty()) << "empty boxes are nothing to lose";
    EXPECT_EQ(wxPoint(7, 9), empty.origin);
    EXPECT_EQ(page_->GetElements().size(), empty.boxes.size());
    EXPECT_EQ(page_, empty.container);
    EXPECT_EQ(1.0, empty.xScale);
    EXPECT_EQ(1.0, empty.yScale);

    text_->GetTextBlock().SetText("Urlaub");
    const DropDecision filled = Drop(Payload::kLayout, "Nur Text", Under::kInnerPage);
    EXPECT_EQ(DropDecision::kLayout, filled.change);
    EXPECT_EQ(wxString::FromUTF8("Das neue Layout enthält nicht genug Boxen, um alle Ihre Eingaben "
                                 "aus dem aktuellen Layout zu übernehmen. Möchten Sie das neue "
                                 "Layout trotzdem anwenden?"),
              filled.question);

    const DropDecision cover = Drop(Payload::kLayout, "Zwei Bilder", Under::kCoverPage);
    EXPECT_DOUBLE_EQ(1050.0 / 1000.0, cover.xScale);
    EXPECT_DOUBLE_EQ(850.0 / 800.0, cover.yScale);
    const DropDecision coverOnly = Drop(Payload::kLayout, "Nur Umschlag", Under::kCoverPage);
    EXPECT_EQ(DropDecision::kLayout, coverOnly.change);
    EXPECT_EQ(1.0, coverOnly.xScale) << "a cover layout fits the cover as it is";

    // A refused layout never asks the view for the page's boxes.
    collected_ = 0;
    Drop(Payload::kLayout, "Kein solches", Under::kInnerPage);
    EXPECT_EQ(0, collected_);
}

// What a drop names comes from outside the book: a file that is no regular
// file is refused before anything opens it, a missing file is no danger
// (the box shows the placeholder), and a book-less view takes nothing.
TEST_F(DropRulesTest, OutsideFilesAreRefusedBeforeAnythingReadsThem)
{
    const std::string fifo = dir_.File("pipe");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    EXPECT_EQ(DropDecision::kRefused, Drop(Payload::kPicture, wxString::FromUTF8(fifo), Under::kImageBox).change);
    EXPECT_EQ(DropDecision::kRefused, Drop(Payload::kPicture, dir_.WxPath(), Under::kImageBox).change);
    EXPECT_EQ(nullptr, images_.Find(fifo));
    EXPECT_EQ(DropDecision::kBoxPicture,
              Drop(Payload::kPicture, dir_.WxPath() + "fehlt.jpg", Under::kImageBox).change);

    const DropRules bookless(nullptr, Site(Under::kImageBox));
    EXPECT_EQ(DropDecision::kRefused, bookless.Picture(Picture()).change);
    EXPECT_TRUE(bookless.Picture(Picture()).refusal.empty());
    EXPECT_FALSE(bookless.MakePicture(Picture(), Picture(), false));
}
