// The new-product wizards end to end on the demo client and its price list:
// each run is driven page by page the way a user clicks through it, and the
// book it hands back is checked.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "shell/WorkMode.h"
#include "controls/InfoPanel.h"
#include "controls/LargeCustomButton.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/CalendarDateChoice.h"
#include "products/ChoiceGroups.h"
#include "products/NewCalendarDialog.h"
#include "products/NewCanvasDialog.h"
#include "products/NewFlipchartDialog.h"
#include "products/NewPostcardDialog.h"
#include "products/TemplateListBox.h"
#include "products/TemplateSelectDialog.h"
#include "products/TemplateSelectDialog2.h"
#include "products/WizardRun.h"
#include "resources/Cover.h"
#include "resources/LayoutVariant.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"

#include "tests/products/ChoiceButtons.h"
#include "tests/products/TemplateFixture.h"
#include "tests/products/WizardFixtures.h"
#include "tests/products/WizardSteps.h"
#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <functional>
#include <memory>
#include <string>

namespace {

void ChooseItem(MainDialogPlugin* page, int id, int index)
{
    auto* list = dynamic_cast<wxComboBox*>(page->FindWindow(id));
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, int(list->GetCount()));
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, id);
    event.SetEventObject(list);
    list->ProcessWindowEvent(event);
}

// The headline of a form page, and the text of an info panel on a page.
wxString HeadlineOf(MainDialogPlugin* page)
{
    for (wxWindow* child : page->GetChildren()) {
        if (auto* panel = dynamic_cast<InfoPanel*>(child))
            return panel->GetText();
    }
    return "(none)";
}

wxString TextOf(MainDialogPlugin* page, int id)
{
    auto* panel = dynamic_cast<InfoPanel*>(page->FindWindow(id));
    return panel != nullptr ? panel->GetText() : wxString("(none)");
}

void Click(MainDialogPlugin* page, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(page);
    page->ProcessWindowEvent(click);
}

// The button of a choice group whose label starts with `label`.
LargeCustomButton* ButtonOf(const ChoiceGroups& groups, unsigned group, const char* label)
{
    for (LargeCustomButton* button : groups.GetButtons(group)) {
        if (button->GetLabel().StartsWith(wxString::FromUTF8(label)))
            return button;
    }
    ADD_FAILURE() << "no button " << label << " in group " << group;
    return nullptr;
}

// One step per page: what the user does on the current page.
using Step = std::function<void(MainDialogPlugin* page)>;

// Runs `run` with the page steps done one after the other.
RefPtr<Book> Drive(const std::function<RefPtr<Book>()>& run, std::vector<Step> steps)
{
    std::vector<WizardStep> hostSteps;
    for (Step& step : steps)
        hostSteps.push_back([step](MainDialog& host) { step(host.GetCurrentPage()); });
    return DriveWizard(run, std::move(hostSteps));
}

RefPtr<Book> RunKind(int type, bool pictures, std::vector<Step> steps)
{
    return Drive(
        [type, pictures] {
            return RunWizard(*FindWizardRun(type), GetApplication()->GetSkin(), nullptr,
                             pictures);
        },
        std::move(steps));
}

struct Expected {
    const char* rootClass;
    const char* layout;
    const char* cover;
    const char* variant;
    unsigned pages;  // besides the cover pages
    unsigned copies; // the "copyCount" option; 0 without one
};

void ExpectBook(const RefPtr<Book>& book, const Expected& expected)
{
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetRefCount(), 1);
    BookRoot* root = book->GetRoot();
    EXPECT_STREQ(root->GetClassInfo()->GetClassName(), wxString(expected.rootClass).wc_str());
    EXPECT_EQ(root->GetPageLayout()->GetName(), wxString::FromUTF8(expected.layout));
    EXPECT_EQ(root->GetCover()->GetName(), wxString::FromUTF8(expected.cover));
    ASSERT_NE(root->GetLayoutVariant(), nullptr);
    EXPECT_EQ(root->GetLayoutVariant()->GetName(), expected.variant);
    EXPECT_EQ(root->GetPageCount(), expected.pages);
    EXPECT_EQ(root->GetCopyCount(), expected.copies);
}

class WizardEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        prices_ = std::make_unique<ScopedPriceList>(ReadFileBytes(VELLORA_DEMO_PRICE_LIST));
    }

    MessageBoxRecorder boxes_;
    std::unique_ptr<ScopedPriceList> prices_;
};

const Step kFirstSlot = [](MainDialogPlugin* page) { ChooseSlot(page, 0); };
const Step kSecondSlot = [](MainDialogPlugin* page) { ChooseSlot(page, 1); };

TEST_F(WizardEndToEndTest, TheCanvasFormPageThroughTheWorkMode)
{
    // The demo skin is not "Kestrevia": the work mode runs the form pages.
    const auto run = [] {
        return RegisteredWorkMode(kProductCanvas)->RunNewProductWizard(nullptr);
    };
    wxString templateHeadline;
    wxString templateEmptyLabel;
    RefPtr<Book> book = Drive(run, {[](MainDialogPlugin* page) {
                                  ChooseItem(page, NewCanvasDialog::kFormatListId, 0);
                                  ChooseItem(page, NewCanvasDialog::kFrameListId, 0);
                                  Click(page, wxID_OK);
                              },
                              [&](MainDialogPlugin* page) {
                                  templateHeadline = HeadlineOf(page);
                                  templateEmptyLabel = TextOf(page, TemplateListBox::kTextId);
                                  // The empty entry keeps the book.
                                  Click(page, wxID_OK);
                              }});
    ExpectBook(book, {"PostcardRoot", "Leinwand 40x30", "Keilrahmen 2 cm", "Standard", 0, 0});
    EXPECT_EQ(boxes_.Count(), 0u);
    // The template page repeats the first page's headline and offers the
    // kind's empty entry.
    EXPECT_EQ(templateHeadline, ResourceStore::GetString("newCanvasHeadline"));
    EXPECT_FALSE(templateHeadline.empty());
    EXPECT_EQ(templateEmptyLabel, "Leere Leinwand");
}

TEST_F(WizardEndToEndTest, ThePictureWizardsOfEveryKindBuiltHere)
{
    struct Case {
        int type;
        std::vector<Step> steps;
        Expected book;
    };
    const Step firstRow = [](MainDialogPlugin* page) { ChooseRow(page, 0); };
    const Step secondRow = [](MainDialogPlugin* page) { ChooseRow(page, 1); };
    // Every run ends on the template page, whose first entry is the empty
    // one: the book made before stays.
    const Case cases[] = {
        {kProductPhotoBook, {kFirstSlot, kFirstSlot, secondRow, kFirstSlot},
         {"HardcoverRoot", "A4 hoch", "Hardcover", "Standard", 26, 0}},
        {kProductPostcard, {kFirstSlot, secondRow, kFirstSlot},
         {"PostcardRoot", "Postkarte A6", "keine", "Standard", 0, 25}},
        {kProductGreetingCard, {kFirstSlot, secondRow, kFirstSlot},
         {"PostcardRoot", "Grußkarte A6", "keine", "Standard", 0, 5}},
        {kProductFoldingCard, {kFirstSlot, firstRow, kFirstSlot},
         {"SoftcoverRoot", "Klappkarte quer", "keine", "Standard", 4, 1}},
        {kProductFlipchart, {kFirstSlot, kFirstSlot, secondRow, kFirstSlot},
         {"PostcardRoot", "Flipchart A5", "Spiralbindung", "Standard", 0, 5}},
        {kProductFlipchart, {kSecondSlot, kSecondSlot, firstRow, kFirstSlot},
         {"PostcardRoot", "Flipchart A4", "Ringbindung", "Standard", 0, 1}},
        {kProductCanvas, {kFirstSlot, firstRow, kFirstSlot},
         {"PostcardRoot", "Leinwand 40x30", "keine", "Standard", 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.layout);
        std::vector<Step> steps = c.steps;
        wxString emptyImage;
        // Look at the template page before its step.
        const Step last = steps.back();
        steps.back() = [&emptyImage, last](MainDialogPlugin* page) {
            if (auto* templates = dynamic_cast<TemplateSelectDialog2*>(page))
                emptyImage = templates->GetEmptyImageKey();
            last(page);
        };
        ExpectBook(RunKind(c.type, true, steps), c.book);
        EXPECT_EQ(emptyImage, FindWizardRun(c.type)->emptyImageKey);
    }
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(WizardEndToEndTest, APhotoBookFromAnInstalledDesignTemplate)
{
    TemplateFixture templates;
    templates.Install({{"Sommerurlaub",
                        true,
                        {{"sommer-hart.vl", "Sommerurlaub (Hardcover)", "A4 hoch", "Hardcover", 24,
                          ""}},
                        {}}});
    const Step firstRow = [](MainDialogPlugin* page) { ChooseRow(page, 0); };
    const Step theTemplate = [](MainDialogPlugin* page) { ChooseSlot(page, 1); };
    RefPtr<Book> book =
        RunKind(kProductPhotoBook, true, {kFirstSlot, kFirstSlot, firstRow, theTemplate});
    ExpectBook(book, {"HardcoverRoot", "A4 hoch", "Hardcover", "Standard", 24, 0});
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetRoot()->GetPackage(), "Sommerurlaub");
    EXPECT_EQ(boxes_.Count(), 0u); // 24 pages chosen, 24 in the template: no question
}

TEST_F(WizardEndToEndTest, TheCalendarWizardsInBothStyles)
{
    CalendarClock previous =
        SetCalendarClockForTesting([] { return wxDateTime(1, wxDateTime::Mar, 2026); });
    // The year 2027 and the start month "März".
    const Step date = [](MainDialogPlugin* page) {
        ChooseItem(page, kYearBoxId, 1);
        ChooseItem(page, kMonthBoxId, 2);
        Click(page, wxID_OK);
    };
    // The form page sorts by width: the desk calendar first, the wall
    // calendar second. The chooser keeps the layout order.
    const Step deskCalendar = [](MainDialogPlugin* page) {
        Click(page, NewCalendarDialog::kFirstFormatId);
    };
    const Step wallCalendar = [](MainDialogPlugin* page) {
        Click(page, NewCalendarDialog::kFirstFormatId + 1);
    };
    // The template page's empty entry keeps the calendar.
    const Step keepBook = [](MainDialogPlugin* page) { Click(page, wxID_OK); };
    // Both calendars are made in their variant "Standard". The desk
    // calendar's duplex sheets count twice.
    const Expected wall = {"CalendarRoot", "Wandkalender A3", "Spiralbindung", "Standard", 12, 0};
    const Expected desk = {"FacingCalendarRoot", "Tischkalender", "Spiralbindung", "Standard",
                           24, 0};
    struct Case {
        bool pictures;
        std::vector<Step> steps;
        Expected book;
    };
    const Case cases[] = {
        {true, {kFirstSlot, date, kFirstSlot}, wall},
        {true, {kSecondSlot, date, kFirstSlot}, desk},
        {false, {wallCalendar, date, keepBook}, wall},
        {false, {deskCalendar, date, keepBook}, desk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.book.layout << (c.pictures ? " pictures" : " form"));
        RefPtr<Book> book = RunKind(kProductCalendar, c.pictures, c.steps);
        ExpectBook(book, c.book);
        ASSERT_TRUE(book);
        EXPECT_EQ(book->GetRoot()->GetYear(), 2027u);
        EXPECT_EQ(book->GetRoot()->GetMonth(), 2u);
    }
    EXPECT_EQ(boxes_.Count(), 0u);
    SetCalendarClockForTesting(previous);
}

TEST_F(WizardEndToEndTest, TheFlipchartFormPageMatchesKindAndSize)
{
    // The size buttons are every format's covers: "Spiralbindung" of A5,
    // then "Spiralbindung" and "Ringbindung" of A4; each kind shows only its
    // own. The page itself chooses the last format, A4.
    enum { kLastKind = -1 };
    struct Case {
        const char* name;
        int kind;   // index of the kind clicked; kLastKind: none clicked
        int size;
        int quantity;
        Expected book;
    };
    const Case cases[] = {
        {"the page's own kind", kLastKind, 2, 1,
         {"PostcardRoot", "Flipchart A4", "Ringbindung", "Standard", 0, 5}},
        {"a size named like the other format's cover", kLastKind, 1, 0,
         {"PostcardRoot", "Flipchart A4", "Spiralbindung", "Standard", 0, 1}},
        {"the other kind", 0, 0, 3,
         {"PostcardRoot", "Flipchart A5", "Spiralbindung", "Standard", 0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxString templateHeadline;
        const Step choose = [&c](MainDialogPlugin* page) {
            auto* flipchart = dynamic_cast<NewFlipchartDialog*>(page);
            ASSERT_NE(flipchart, nullptr);
            PumpPendingEvents(); // the page's own kind clicks
            const ChoiceGroups& groups = flipchart->GetGroups();
            ASSERT_EQ(groups.GetButtons(0).size(), 2u);
            ASSERT_EQ(groups.GetButtons(1).size(), 3u);
            if (c.kind != kLastKind)
                ClickChoice(groups.GetButtons(0).at(c.kind));
            ClickChoice(groups.GetButtons(1).at(c.size));
            ClickChoice(groups.GetButtons(2).at(c.quantity));
            Click(page, wxID_OK);
        };
        // The template page's empty entry keeps the flipchart.
        const Step keepBook = [&templateHeadline](MainDialogPlugin* page) {
            templateHeadline = HeadlineOf(page);
            Click(page, wxID_OK);
        };
        ExpectBook(RunKind(kProductFlipchart, false, {choose, keepBook}), c.book);
        EXPECT_EQ(templateHeadline, "Ihr Flipchart");
    }
    EXPECT_EQ(boxes_.Count(), 0u);
}

// A5 has no "Ringbindung": choosing A5 lists only its own "Spiralbindung",
// so no size without quantities can be chosen, and the run goes on without
// a message.
TEST_F(WizardEndToEndTest, AFlipchartKindOffersOnlySizesItCanBeOrderedIn)
{
    const Step choose = [](MainDialogPlugin* page) {
        auto* flipchart = dynamic_cast<NewFlipchartDialog*>(page);
        ASSERT_NE(flipchart, nullptr);
        PumpPendingEvents();
        const ChoiceGroups& groups = flipchart->GetGroups();
        EXPECT_EQ(ShownLabels(groups.GetButtons(1)),
                  (std::vector<wxString>{L"Spiralbindung", L"Ringbindung"}));
        ClickChoice(groups.GetButtons(0).at(0));
        EXPECT_EQ(ShownLabels(groups.GetButtons(1)), std::vector<wxString>{L"Spiralbindung"});
        for (LargeCustomButton* size : groups.GetButtons(1)) {
            if (size->IsShown()) {
                ClickChoice(size);
                EXPECT_FALSE(ShownLabels(groups.GetButtons(2)).empty());
            }
        }
        ClickChoice(groups.GetButtons(2).at(0));
        Click(page, wxID_OK);
    };
    const Step keepBook = [](MainDialogPlugin* page) { Click(page, wxID_OK); };
    RefPtr<Book> book = RunKind(kProductFlipchart, false, {choose, keepBook});
    ExpectBook(book, {"PostcardRoot", "Flipchart A5", "Spiralbindung", "Standard", 0, 1});
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(WizardEndToEndTest, TheCardFormPageMakesTheKindOfTheChosenFormat)
{
    enum { kPostcards = 0, kGreetingCards = 1, kFoldingCards = 2 };
    struct Case {
        int type; // the wizard started
        int kind; // the kind button clicked
        const char* format;
        int quantity;
        Expected book;
    };
    const Case cases[] = {
        {kProductPostcard, kPostcards, "Postkarte A6", 0,
         {"PostcardRoot", "Postkarte A6", "Standard", "Standard", 0, 10}},
        {kProductPostcard, kPostcards, "Maxipostkarte", 1,
         {"PostcardRoot", "Maxipostkarte", "Standard", "Standard", 0, 5}},
        // The only greeting card is chosen with its kind.
        {kProductGreetingCard, kGreetingCards, nullptr, 2,
         {"PostcardRoot", "Grußkarte A6", "Standard", "Standard", 0, 10}},
        {kProductFoldingCard, kFoldingCards, "Klappkarte hoch", 0,
         {"SoftcoverRoot", "Klappkarte hoch", "Faltung oben", "Standard", 4, 1}},
        // Started as a postcard, ends as a folding card.
        {kProductPostcard, kFoldingCards, "Klappkarte quer", 3,
         {"SoftcoverRoot", "Klappkarte quer", "Faltung links", "Standard", 4, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.layout);
        wxString headline;
        const Step choose = [&c, &headline](MainDialogPlugin* page) {
            auto* card = dynamic_cast<NewPostcardDialog*>(page);
            ASSERT_NE(card, nullptr);
            headline = HeadlineOf(page);
            const ChoiceGroups& groups = card->GetGroups();
            ClickChoice(groups.GetButtons(0).at(c.kind));
            if (c.format != nullptr) {
                LargeCustomButton* size = ButtonOf(groups, 1, c.format);
                ASSERT_NE(size, nullptr);
                ClickChoice(size);
            }
            ClickChoice(groups.GetButtons(2).at(c.quantity));
            Click(page, wxID_OK);
        };
        const Step keepBook = [](MainDialogPlugin* page) { Click(page, wxID_OK); };
        ExpectBook(RunKind(c.type, false, {choose, keepBook}), c.book);
        EXPECT_EQ(headline, ResourceStore::GetString("newPostcardHeadline"));
    }
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(WizardEndToEndTest, ACalendarFromTheKalenderKlassikTemplateKeepsItsDate)
{
    TemplateFixture templates;
    templates.Install({{"Kalender Klassik",
                        true,
                        {{"klassik.vl", "Klassischer Wandkalender", "Wandkalender A3",
                          "Spiralbindung", 12, ""}},
                        {}}});
    CalendarClock previous =
        SetCalendarClockForTesting([] { return wxDateTime(1, wxDateTime::Mar, 2026); });
    // The year 2028 and the start month "Mai".
    const Step date = [](MainDialogPlugin* page) {
        ChooseItem(page, kYearBoxId, 2);
        ChooseItem(page, kMonthBoxId, 4);
        Click(page, wxID_OK);
    };
    const Step wallCalendar = [](MainDialogPlugin* page) {
        Click(page, NewCalendarDialog::kFirstFormatId + 1);
    };
    // The template stands after the empty entry on both template pages.
    const Step templateTile = [](MainDialogPlugin* page) {
        auto* templates = dynamic_cast<TemplateSelectDialog*>(page);
        ASSERT_NE(templates, nullptr);
        wxWindow* picture = templates->GetList()->FindWindow(
            TemplateListBox::kPictureId + TemplateListBox::kIdsPerTile);
        ASSERT_NE(picture, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, picture->GetId());
        click.SetEventObject(picture);
        picture->ProcessWindowEvent(click);
        Click(page, wxID_OK);
    };
    struct Case {
        bool pictures;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {true, {kFirstSlot, date, kSecondSlot}},
        {false, {wallCalendar, date, templateTile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        RefPtr<Book> book = RunKind(kProductCalendar, c.pictures, c.steps);
        ExpectBook(book, {"CalendarRoot", "Wandkalender A3", "Spiralbindung", "Standard", 12, 0});
        ASSERT_TRUE(book);
        EXPECT_EQ(book->GetRoot()->GetPackage(), "Kalender Klassik");
        EXPECT_EQ(book->GetRoot()->GetYear(), 2028u);
        EXPECT_EQ(book->GetRoot()->GetMonth(), 4u);
    }
    EXPECT_EQ(boxes_.Count(), 0u); // 12 pages chosen, 12 in the template: no question
    SetCalendarClockForTesting(previous);
}

} // namespace
