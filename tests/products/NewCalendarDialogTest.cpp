// The calendar wizard's first page in the form style: the formats with
// their prices, the year and month boxes, and the calendar it makes.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/CustomButton.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "products/CalendarDateChoice.h"
#include "products/NewCalendarDialog.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/LayoutVariant.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include "tests/products/TemplateFixture.h"
#include "tests/products/WizardFixtures.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

namespace {

// The "Spiralbindung" of "Wandkalender A3" at 12 and 14 pages; the desk
// calendar's is left out, while its other cover has a price.
const char* const kCalendarPrices = R"(<?xml version="1.0" encoding="UTF-8"?>
<PriceList currency="EUR" expires="2143238400">
  <PageLayout name="Wandkalender A3" tax="1900" group="Kalender"><Covers>
    <Cover name="Spiralbindung"><PageCounts>
      <PageCount count="14" price="2995" weight="700" packing="200"/>
      <PageCount count="12" price="2695" weight="640" packing="200"/>
    </PageCounts></Cover>
  </Covers></PageLayout>
  <PageLayout name="Tischkalender" tax="1900" group="Kalender"><Covers>
    <Cover name="Aufsteller"><PageCounts>
      <PageCount count="24" price="1495" weight="280" packing="120"/>
    </PageCounts></Cover>
  </Covers></PageLayout>
</PriceList>
)";

// Builds the page in a fresh dialog for each test, with the clock fixed and the settings filled in
// beforehand. Tests set up a price list or leave it out, call MakePage, click format buttons by
// id, set the date boxes and then call OnNext or read the page's state. The page works on the
// fixture's settings, where OnNext leaves the finished book. Price list and message recorder have
// to stand before MakePage, because building the page already looks for prices.
class NewCalendarDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed 10 August 2026 keeps the list of years independent of the day the tests run. The
        // call hands back the clock it replaces, which TearDown puts in again.
        previousClock = SetCalendarClockForTesting([] {
            return wxDateTime(10, wxDateTime::Aug, 2026);
        });
        settings.Init(1);
        // The last test expects this cover and page count again in the finished book.
        settings.coverName = L"Spiralbindung";
        settings.pageCount = 12;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Kalender");
    }
    void TearDown() override
    {
        // The page keeps the address of settings, so the dialog that holds it goes first.
        delete host;
        settings.Release();
        SetCalendarClockForTesting(previousClock);
    }

    // The page belongs to the current host: once that dialog is deleted, the page pointer is stale
    // until the next call here.
    NewCalendarDialog* MakePage()
    {
        page = new NewCalendarDialog(&settings, GetApplication()->GetSkin(), host,
                                     Utf8("Ihr Kalender"));
        host->AddPage(page);
        return page;
    }
    // Format ids run on from kFirstFormatId. Past the last format FindWindow gives null and the
    // cast keeps it null, so a test can also check where the formats end.
    CustomButton* Format(int k) const
    {
        return dynamic_cast<CustomButton*>(page->FindWindow(NewCalendarDialog::kFirstFormatId + k));
    }
    // Sends the event through the button itself, so it climbs to the page as a real click would.
    // The ASSERT leaves only this helper, and the calling test goes on.
    void Click(int id)
    {
        wxWindow* button = page->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    // The result of Find is dereferenced unchecked, so the name must be that of a loaded format.
    static const PageLayout& Layout(const wchar_t* name)
    {
        return *GetApplication()->GetBookFactory()->GetLayouts().Find(name);
    }

    CalendarClock previousClock;
    ProductSettings settings;
    MainDialog* host = nullptr;
    NewCalendarDialog* page = nullptr;
};

TEST_F(NewCalendarDialogTest, FormatsStandNarrowestFirstWithThePriceOfTheirFirstCover)
{
    ScopedPriceList prices(kCalendarPrices);
    MessageBoxRecorder boxes;
    MakePage();
    // With a price list in place the page has no reason to ask for a download.
    EXPECT_EQ(boxes.Count(), 0u);

    // The desk calendar is narrower than the wall calendar.
    struct Expected {
        const wchar_t* layout;
        bool enabled;
    };
    const Expected kFormats[] = {{L"Tischkalender", false}, {L"Wandkalender A3", true}};
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(Format(k), nullptr) << k;
        EXPECT_EQ(static_cast<PageLayout*>(Format(k)->GetClientData())->GetName(),
                  kFormats[k].layout);
        EXPECT_EQ(Format(k)->IsEnabled(), kFormats[k].enabled) << k;
    }
    // Index 2 finds nothing, so the page offers exactly these two formats.
    EXPECT_EQ(Format(2), nullptr);

    // The smallest page count's price, though the list names 14 first; a
    // format whose first cover has no price is not available, whatever its
    // other covers cost.
    PriceModel* model = GetApplication()->GetPriceModel();
    // Starts as the opposite of the expected answer, so the check passes only if FormatLabel
    // writes the flag.
    bool available = false;
    const PageLayout& wall = Layout(L"Wandkalender A3");
    // Prices are listed in cents: 2695 at 12 pages becomes "EUR 26,95", while the 2995 at 14 pages
    // is passed over.
    EXPECT_EQ(NewCalendarDialog::FormatLabel(wall, model, &available),
              wall.GetDisplayName() + L"\nEUR 26,95");
    EXPECT_TRUE(available);
    EXPECT_EQ(NewCalendarDialog::FormatLabel(Layout(L"Tischkalender"), model, &available),
              Utf8("(nicht verfügbar)"));
    EXPECT_FALSE(available);
}

TEST_F(NewCalendarDialogTest, WithoutPricesNoFormatCanBeChosen)
{
    MessageBoxRecorder boxes; // declines the price download
    MakePage();
    EXPECT_EQ(boxes.Count(), 1u);
    for (int k = 0; k < 2; ++k)
        EXPECT_FALSE(Format(k)->IsEnabled()) << k;
    bool available = true;
    EXPECT_EQ(NewCalendarDialog::FormatLabel(Layout(L"Wandkalender A3"), nullptr, &available),
              Utf8("(nicht verfügbar)"));
    EXPECT_FALSE(available);

    // A year is set, so the refusal below can come only from the missing format.
    page->GetYearBox()->SetSelection(0);
    // Drops the download question that MakePage raised, leaving Last() to show the message from
    // OnNext.
    boxes.Clear();
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text, Utf8("Bitte wählen Sie einen Kalender aus."));
}

TEST_F(NewCalendarDialogTest, OneFormatIsActiveAtATime)
{
    ScopedPriceList prices(kCalendarPrices);
    MakePage();
    EXPECT_EQ(page->GetSelectedFormatName(), wxString());
    const int first = NewCalendarDialog::kFirstFormatId;
    struct Step {
        int click;
        const wchar_t* chosen;
    };
    // The desk calendar's button is disabled under this price list. Disabling blocks the user's
    // input but not an event sent straight to the window, so the last step still selects it.
    const Step kSteps[] = {
        {first + 1, L"Wandkalender A3"},
        {first + 1, L"Wandkalender A3"}, // clicking the active one keeps it
        {first, L"Tischkalender"},
    };
    for (const Step& step : kSteps) {
        Click(step.click);
        EXPECT_EQ(page->GetSelectedFormatName(), step.chosen);
        // The two flags must differ, so exactly one button is active: neither both nor none.
        EXPECT_NE(Format(0)->IsActive(), Format(1)->IsActive());
    }
}

TEST_F(NewCalendarDialogTest, TheDateBoxesOfferTenYearsFromTheClock)
{
    ScopedPriceList prices(kCalendarPrices);
    MakePage();
    wxComboBox* years = page->GetYearBox();
    ASSERT_EQ(years->GetCount(), 10u);
    EXPECT_EQ(years->GetString(0), L"2027"); // August: next year's calendar
    // The list is filled but nothing is preselected, so the user has to pick a year. The month
    // does have a preset, which is why no row of the last test is refused for it.
    EXPECT_EQ(years->GetValue(), wxString());
    EXPECT_EQ(page->GetMonthBox()->GetValue(), L"Januar");
    EXPECT_EQ(page->GetMonthBox()->GetCount(), 12u);
}

TEST_F(NewCalendarDialogTest, WeiterRefusesInOrderAndMakesTheSpiralBoundCalendar)
{
    ScopedPriceList prices(kCalendarPrices);
    struct Case {
        int format; // -1: none
        int year;   // -1: none
        int month;  // -1: untouched
        bool noSpiralBinding;
        const char* message; // null: passes
    };
    // The rows follow the order of the checks: format first, then year. The third row has both,
    // but its format lacks the cover and gets the same message as no format at all.
    const Case kCases[] = {
        {-1, -1, -1, false, "Bitte wählen Sie einen Kalender aus."},
        {1, -1, -1, false, "Bitte wählen Sie ein Jahr aus."},
        {1, 3, -1, true, "Bitte wählen Sie einen Kalender aus."},
        {1, 3, -1, false, nullptr},
        {1, 0, 7, false, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.year << " " << c.month);
        // Lets go of the book of an earlier row, so the null check on a refused row speaks for
        // that row alone.
        settings.Release();
        MakePage();
        if (c.format >= 0)
            Click(NewCalendarDialog::kFirstFormatId + c.format);
        // The page finds the chosen format through the button's client data, so swapping the
        // pointer is enough to present a format without the cover. The const_cast is needed
        // because client data is a plain void pointer.
        if (c.noSpiralBinding) // a format of another product without that cover
            Format(c.format)->SetClientData(const_cast<PageLayout*>(&Layout(L"A4 hoch")));
        if (c.year >= 0)
            page->GetYearBox()->SetSelection(c.year);
        if (c.month >= 0)
            page->GetMonthBox()->SetSelection(c.month);

        // Created only after the page is built and filled in, so it counts nothing but the
        // messages of OnNext.
        MessageBoxRecorder boxes;
        const bool passed = page->OnNext();
        if (c.message != nullptr) {
            EXPECT_FALSE(passed);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, Utf8(c.message));
            EXPECT_EQ(boxes.Last().style, long(wxOK | wxICON_EXCLAMATION));
            EXPECT_EQ(boxes.Last().parent, page);
            EXPECT_EQ(settings.book, nullptr);
        } else {
            ASSERT_TRUE(passed);
            EXPECT_EQ(boxes.Count(), 0u);
            ASSERT_NE(settings.book, nullptr);
            BookRoot* root = settings.book->GetRoot();
            EXPECT_EQ(root->GetPageLayout()->GetName(), L"Wandkalender A3");
            EXPECT_EQ(root->GetCover()->GetName(), L"Spiralbindung");
            // No variant "Standard" on this format: its default one.
            EXPECT_EQ(settings.variantName, L"Standard");
            EXPECT_EQ(root->GetLayoutVariant(), root->GetPageLayout()->GetDefaultVariant());
            EXPECT_EQ(settings.pageCount, 12);
            EXPECT_EQ(root->GetPageCount(), 12u);
            // The box holds text and the book a number, so the number is formatted for the
            // comparison.
            EXPECT_EQ(wxString::Format(L"%u", root->GetYear()),
                      page->GetYearBox()->GetString(unsigned(c.year)));
            // Months count from 0: index 7 is August, and the untouched -1 is raised to 0, the
            // preset January.
            EXPECT_EQ(root->GetMonth(), unsigned(std::max(c.month, 0)));
        }
        // Deleting the dialog takes its page along, so the next row starts with nothing chosen.
        // The one made after the last row is left to TearDown.
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Kalender");
    }
}

} // namespace
