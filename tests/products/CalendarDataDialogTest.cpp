// The calendar wizard's picture page for the year and the start month, and
// the year list both calendar pages share.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/CalendarDataDialog.h"
#include "products/CalendarDateChoice.h"
#include "products/ProductSettings.h"

#include "tests/products/TemplateFixture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

namespace {

// A calendar wizard's record after the format page, and a host with a
// first page before the data page; the clock says `today`.
class CalendarDataDialogTest : public ::testing::Test {
protected:
    // The clock reads `today` through the fixture each time it is asked, so a test may still
    // change the date before it calls AddPage.
    void SetUp() override
    {
        previousClock = SetCalendarClockForTesting([this] { return today; });
        settings.Init(1);
        settings.layoutName = L"Wandkalender A3";
        settings.coverName = L"Deckblatt";
        settings.pageCount = 12;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Kalender");
        // This plain page takes index 0. AddPage can then step forward onto the data page, and the
        // back button has somewhere to go.
        host->AddPage(new MainDialogPlugin(GetApplication()->GetSkin(), host));
    }
    // The host goes first, because its data page was given a pointer to `settings`. The old clock
    // is put back because the test clock captures this fixture, which is about to end.
    void TearDown() override
    {
        delete host;
        settings.Release();
        SetCalendarClockForTesting(previousClock);
    }

    // Puts a data page behind the host's current page and steps onto it. The pointer must not be
    // used once the host is deleted.
    CalendarDataDialog* AddPage()
    {
        auto* page = new CalendarDataDialog(GetApplication()->GetSkin(), host, &settings);
        host->AddPage(page);
        host->ShowNextPage();
        return page;
    }

    wxDateTime today{15, wxDateTime::Jun, 2026};
    CalendarClock previousClock;
    ProductSettings settings;
    MainDialog* host = nullptr;
};

TEST_F(CalendarDataDialogTest, YearsStartWithTheNextYearFromJuly)
{
    struct Case {
        wxDateTime today;
        const wchar_t* first;
        const wchar_t* last;
    };
    // Only the month decides: up to June the list starts with the current year, from July with the
    // next. It has ten years in either case, so 2026 runs to 2035 and 2027 to 2036.
    const Case kCases[] = {
        {{30, wxDateTime::Jun, 2026}, L"2026", L"2035"},
        {{1, wxDateTime::Jul, 2026}, L"2027", L"2036"},
        {{1, wxDateTime::Jan, 2030}, L"2030", L"2039"},
        {{31, wxDateTime::Dec, 2030}, L"2031", L"2040"},
    };
    for (const Case& c : kCases) {
        const wxArrayString years = GetCalendarYears(c.today);
        ASSERT_EQ(years.size(), 10u);
        EXPECT_EQ(years[0], c.first);
        EXPECT_EQ(years[9], c.last);
    }
}

TEST_F(CalendarDataDialogTest, ThePageStandsOnItsPictureWithTheBoxesUnchosen)
{
    // The date has to be set before AddPage so that the page is made with it. From July the first
    // year offered is 2027.
    today = wxDateTime(1, wxDateTime::Jul, 2026);
    CalendarDataDialog* page = AddPage();
    EXPECT_EQ(host->GetCurrentPage(), page);

    wxComboBox* years = page->GetYearBox();
    EXPECT_EQ(years->GetId(), kYearBoxId);
    EXPECT_EQ(years->GetCount(), 10u);
    EXPECT_EQ(years->GetString(0), L"2027");
    // A read-only box on GTK: nothing chosen, and no text either.
    EXPECT_EQ(years->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(years->GetValue(), wxString());

    wxComboBox* months = page->GetMonthBox();
    EXPECT_EQ(months->GetId(), kMonthBoxId);
    ASSERT_EQ(months->GetCount(), 12u);
    // Unlike the year box, the month box already shows an entry, so a user who leaves it alone
    // gets January.
    EXPECT_EQ(months->GetValue(), L"Januar");
    EXPECT_EQ(months->GetString(11), L"Dezember");

    struct Placed {
        wxWindow* window;
        wxPoint position;
    };
    const Placed kPlaced[] = {
        {page->FindWindow(wxID_BACKWARD), {47, 549}},
        {years, {200, 371}},
        {months, {200, 411}},
    };
    for (const Placed& p : kPlaced) {
        ASSERT_NE(p.window, nullptr);
        EXPECT_EQ(p.window->GetPosition(), p.position) << p.window->GetId();
    }
    EXPECT_EQ(page->FindWindow(wxID_BACKWARD)->GetSize(), wxSize(63, 63));
}

TEST_F(CalendarDataDialogTest, MovingOnMakesTheCalendarWithTheChosenDate)
{
    struct Case {
        const wchar_t* layout;
        int year;  // index in the year box; -1: none chosen
        int month; // index in the month box; -1: untouched
        bool passes;
        unsigned storedMonth;
    };
    // Months are stored as counted in the box, from 0, so index 4 is May and an untouched box
    // stores 0. With the clock in June 2026, year index 2 is 2028.
    const Case kCases[] = {
        {L"Wandkalender A3", 2, -1, true, 0},
        {L"Wandkalender A3", 0, 4, true, 4},
        {L"Wandkalender A3", -1, 4, false, 0},
        // The format lacks the cover the run preset: the same message.
        {L"A4 hoch", 0, -1, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.year << " " << c.month);
        // Drops the book of the case before. Otherwise a case that must be refused would still
        // find one in `settings.book`.
        settings.Release();
        settings.layoutName = c.layout;
        CalendarDataDialog* page = AddPage();
        if (c.year >= 0)
            page->GetYearBox()->SetSelection(c.year);
        if (c.month >= 0)
            page->GetMonthBox()->SetSelection(c.month);

        // Made after the page and the choices, so it counts only the boxes that OnNext brings up.
        MessageBoxRecorder boxes;
        EXPECT_EQ(page->OnNext(), c.passes);
        if (c.passes) {
            ASSERT_NE(settings.book, nullptr);
            BookRoot* root = settings.book->GetRoot();
            // The stored year is compared as text with the entry chosen in the box, which ties it
            // to the list and not to a fixed number.
            EXPECT_EQ(wxString::Format(L"%u", root->GetYear()),
                      page->GetYearBox()->GetString(unsigned(c.year)));
            EXPECT_EQ(root->GetMonth(), c.storedMonth);
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            EXPECT_EQ(settings.book, nullptr);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, Utf8("Bitte wählen Sie ein Jahr aus."));
            EXPECT_EQ(boxes.Last().style, long(wxOK | wxICON_EXCLAMATION));
            EXPECT_EQ(boxes.Last().parent, page);
        }
        // Each case needs a new host standing on its first page, because AddPage moves on by one
        // page only. TearDown deletes the one made last.
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Kalender");
        host->AddPage(new MainDialogPlugin(GetApplication()->GetSkin(), host));
    }
}

TEST_F(CalendarDataDialogTest, ThePictureButtonGoesBackWithoutMakingACalendar)
{
    CalendarDataDialog* page = AddPage();
    // With a year chosen, moving on would succeed and make a book. The missing book below
    // therefore shows that the button took the other way.
    page->GetYearBox()->SetSelection(0);
    wxWindow* back = page->FindWindow(wxID_BACKWARD);
    ASSERT_NE(back, nullptr);
    MessageBoxRecorder boxes;
    wxCommandEvent click(wxEVT_BUTTON, wxID_BACKWARD);
    click.SetEventObject(back);
    // The event starts at the button and climbs to the page's handler, as a real click does.
    back->ProcessWindowEvent(click);
    EXPECT_EQ(host->GetCurrentIndex(), 0);
    EXPECT_EQ(settings.book, nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
