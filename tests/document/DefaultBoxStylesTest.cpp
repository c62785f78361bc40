/*
 * Checks that the look of a text or image box is learned, kept in the user preferences and given
 * to boxes made later. The Store functions take the style of one box and write its options to the
 * preferences, the editor's New functions put the learned style on new boxes, and
 * LoadDefaultStyles reads it back as a new start would. Learned styles and preferences are both
 * shared by the whole process, so the fixture swaps in an empty store and forgets the styles
 * around each test.
 */
#include "shell/Application.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/DefaultBoxStyles.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/TextBlock.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/font.h>

#include <memory>

namespace {

// Empty preferences of a first start in place of the application's, and no
// styles learned in this process yet.
class DefaultBoxStylesTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto store = std::make_unique<UserPrefsStore>(dir_.WxFile("prefs.xml"));
        store->Load();
        // SetUserPrefsStore hands back the store it replaces. previous_ holds it until TearDown,
        // so the options set by a test go to the temporary prefs.xml.
        previous_ = GetApplication()->SetUserPrefsStore(std::move(store));
        DefaultBoxStyles::Get().Forget();
        document_.SetCommandProcessor(document_.OnCreateCommandProcessor());
        document_.SetBook(MakePhotoBook().release());
    }

    // The styles are forgotten here as well, since they would outlast the fixture and reach the
    // next test in this process. Putting the old store back returns the test's store, which is
    // destroyed at once, while dir_ still exists.
    void TearDown() override
    {
        DefaultBoxStyles::Get().Forget();
        GetApplication()->SetUserPrefsStore(std::move(previous_));
    }

    UserPrefs& Prefs() { return *GetApplication()->GetUserPrefs(); }
    BookPage* Page(unsigned n) { return document_.GetBook()->GetRoot()->GetPage(n); }
    Spine* GetSpine() { return document_.GetBook()->GetRoot()->GetSpine(); }
    TextElement* NewText()
    {
        return editor_.NewTextBox(Page(1), {10, 10}, {300, 100}, 0, Page(1)->GetSize());
    }
    ImageElement* NewImage()
    {
        return editor_.NewImageBox(Page(1), {10, 10}, {300, 100}, 0, Page(1)->GetSize());
    }

    // A text box in the learned style of the tests.
    TextElement* StyledText(ElementContainer* container)
    {
        // The container owns the new box and returns it as a plain Element pointer; the cast holds
        // because a TextElement was just put in.
        auto* box = static_cast<TextElement*>(container->AddElement(
            std::make_unique<TextElement>(container->GetRoot(), 0, 0, 200, 50)));
        box->SetFontFace("DejaVu Sans", 14, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
        box->GetTextBlock().SetColour(wxColour(255, 128, 0));
        box->GetTextBlock().SetLineSpacing(120);
        // Opacity 60 and border width 9 differ from the 100 and 0 of an unstyled box, so a value
        // that is not carried over shows up.
        box->SetOpacity(60);
        box->SetBorderWidth(9);
        box->SetBorderColour(wxColour(0, 0, 200));
        return box;
    }

    // Members go in reverse order: the editor before the document it points to, and the directory
    // last.
    ScopedTempDir dir_;
    std::unique_ptr<UserPrefsStore> previous_;
    DocumentFixture fixture_;
    BookDocument document_;
    BookEditor editor_{&document_};
};

TEST_F(DefaultBoxStylesTest, FirstStartKeepsTheElementsOwnDefaults)
{
    EXPECT_FALSE(BookEditor::LoadDefaultStyles());
    // A box made without the editor supplies the expected font, so the test does not depend on
    // which font that is.
    TextElement plain(Page(1)->GetRoot(), 0, 0, 10, 10);
    TextElement* box = NewText();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFontFace(), plain.GetFontFace());
    EXPECT_EQ(box->GetFontSize(), plain.GetFontSize());
    EXPECT_EQ(box->GetBorderWidth(), 0);
    EXPECT_EQ(NewImage()->GetOpacity(), 100);
}

TEST_F(DefaultBoxStylesTest, LearnedTextStyleIsStoredAndGivenToNewBoxes)
{
    StoreDefaultTextStyle(StyledText(Page(2)));
    struct Case {
        const char* key;
        const char* text;
    };
    // The options are text: wxFONTWEIGHT_BOLD is 700 and wxFONTSTYLE_NORMAL is 90. Colours are six
    // hex digits, red first, so (255, 128, 0) becomes ff8000 and (0, 0, 200) becomes 0000c8.
    const Case cases[] = {
        {"defaultFontSize", "14"},
        {"defaultFontWeight", "700"},       {"defaultFontStyle", "90"},
        {"defaultColor", "ff8000"},         {"defaultBackgroundColor", ""},
        {"defaultLineSpacing", "120"},      {"defaultBackgroundOpacity", "60"},
        {"defaultBorderWidth", "9"},        {"defaultBorderColor", "0000c8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prefs().GetOption(c.key), c.text) << c.key;
    // The model keeps face names in their canonical (lower-case) spelling.
    EXPECT_TRUE(Prefs().GetOption("defaultFontName").IsSameAs("DejaVu Sans", false));

    TextElement* box = NewText();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetFontFace().IsSameAs("DejaVu Sans", false));
    EXPECT_EQ(box->GetFontSize(), 14);
    EXPECT_EQ(box->GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(box->GetTextBlock().GetColour(), wxColour(255, 128, 0));
    EXPECT_EQ(box->GetBorderWidth(), 9);
    // Clip art takes no style.
    GraphicsElement* clipArt =
        editor_.NewGraphicBox(Page(1), nullptr, {0, 0}, {50, 50}, 0, Page(1)->GetSize());
    EXPECT_EQ(static_cast<Element*>(clipArt)->GetBorderWidth(), 0);

    // A new run reads them back from the preferences.
    DefaultBoxStyles::Get().Forget();
    // Forget drops only what the process holds. The options are still in the preferences, so
    // loading succeeds here, unlike on a first start.
    EXPECT_TRUE(BookEditor::LoadDefaultStyles());
    EXPECT_EQ(NewText()->GetTextBlock().GetLineSpacing(), 120);
}

// The spine's text has its own frame rules: only font, colour and line
// spacing go either way.
TEST_F(DefaultBoxStylesTest, SpineTextsShareOnlyFontColourAndSpacing)
{
    StoreDefaultTextStyle(StyledText(Page(2)));
    auto* spineText = static_cast<TextElement*>(GetSpine()->GetElements().at(0).get());
    spineText->SetFontFace("DejaVu Serif", 20, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    spineText->SetBorderWidth(2);
    // The spine's font replaces the learned one, but its border width of 2 must not: 9 and 60 stay
    // from the box stored before.
    StoreDefaultTextStyle(spineText);
    EXPECT_TRUE(Prefs().GetOption("defaultFontName").IsSameAs("DejaVu Serif", false));
    EXPECT_EQ(Prefs().GetOptionInt("defaultBorderWidth"), 9);
    EXPECT_EQ(Prefs().GetOptionInt("defaultBackgroundOpacity"), 60);

    // Width 4 is neither the learned 9 nor the earlier 2, so finding it at the end proves that
    // applying the style left the frame alone.
    spineText->SetBorderWidth(4);
    StoreDefaultTextStyle(StyledText(Page(3)));
    ApplyDefaultTextStyle(spineText);
    EXPECT_TRUE(spineText->GetFontFace().IsSameAs("DejaVu Sans", false));
    EXPECT_EQ(spineText->GetTextBlock().GetLineSpacing(), 120);
    EXPECT_EQ(spineText->GetBorderWidth(), 4);
    EXPECT_EQ(spineText->GetOpacity(), 100);
}

TEST_F(DefaultBoxStylesTest, ImageStylesNeedTextStyles)
{
    auto* learned = static_cast<ImageElement*>(Page(2)->AddElement(
        std::make_unique<ImageElement>(Page(2)->GetRoot(), 0, 0, 100, 100)));
    learned->SetOpacity(40);
    learned->SetBorderWidth(5);
    StoreDefaultImageStyle(learned);
    EXPECT_EQ(Prefs().GetOptionInt("imageBorderWidth"), 5);
    // The image style is already in the preferences, yet a new image box stays plain as long as no
    // text style has been learned.
    EXPECT_EQ(NewImage()->GetBorderWidth(), 0);

    StoreDefaultTextStyle(StyledText(Page(2)));
    // Learning a text style is enough to bring the image style into use; it is not stored a second
    // time.
    ImageElement* box = NewImage();
    EXPECT_EQ(box->GetBorderWidth(), 5);
    EXPECT_EQ(box->GetOpacity(), 40);
}

TEST_F(DefaultBoxStylesTest, PreferencesWithoutBorderColourGiveAVisibleBox)
{
    Prefs().SetOption("defaultFontName", "DejaVu Sans");
    Prefs().SetOptionInt("defaultFontSize", 12);
    Prefs().SetOptionInt("defaultBackgroundOpacity", 10);
    Prefs().SetOptionInt("imageBackgroundOpacity", 10);
    // These four options are enough for loading to succeed. With no border colour among them, the
    // stored opacity of 10 is passed over for 100 and the border is black.
    ASSERT_TRUE(BookEditor::LoadDefaultStyles());
    TextElement* text = NewText();
    EXPECT_EQ(text->GetOpacity(), 100);
    EXPECT_EQ(text->GetBorderColour(), *wxBLACK);
    ImageElement* image = NewImage();
    EXPECT_EQ(image->GetOpacity(), 100);
    EXPECT_EQ(image->GetBorderColour(), *wxBLACK);
}

} // namespace
