// The picture pages of the "Kestrevia" wizards: their common form, the
// format and cover choosers, and the priced page-count and quantity lists
// with the books they make.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/BitmapPanel.h"
#include "controls/ItemChooser.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "products/CopyCountSelectDialog.h"
#include "products/CoverSelectDialog.h"
#include "products/PageCountSelectDialog.h"
#include "products/PageLayoutSelectDialog.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "products/QuantityPrice.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "shop/PriceModel.h"

#include "tests/products/WizardFixtures.h"
#include "tests/support/EventPump.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ModalGuard.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace {

// Exercises the picture pages of the wizard, mostly without showing them. The fixture tests put
// pages into a MainDialog, set the shared ProductSettings, then call OnEnter, OnNext or the host's
// paging methods directly and check both the controls and the settings. The settings carry data
// between pages: one page stores a layout, cover or page count, and a later one fills its rows or
// makes the book from it. Tests that need prices put a ScopedPriceList in place before adding
// pages. The screen test at the end runs the host modally with simulated pointer and keyboard
// input.
GuiStyle* Skin()
{
    return GetApplication()->GetSkin();
}

class PicturePagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The dialog is only built here, not shown; tests move between its pages by calling its
        // methods.
        host = std::make_unique<MainDialog>(false, Skin(), nullptr, "Vellora");
        settings.Init(kProductPhotoBook);
    }
    void TearDown() override
    {
        // The pages hold a pointer to `settings`, so the host and its child windows must be gone
        // before the settings are released.
        host.reset();
        settings.Release();
    }

    // Creates a page as a child of the host and appends it, so the order of the Add calls is the
    // order of the wizard. The host window destroys its children, so the returned pointer must not
    // be deleted and is valid only until `host` is reset or replaced.
    template <typename Page>
    Page* Add()
    {
        auto* page = new Page(Skin(), host.get(), &settings);
        host->AddPage(page);
        return page;
    }

    // List boxes and item choosers share one window id, so the cast tells them apart: a page that
    // uses the other control gives null here.
    static wxListBox* List(wxWindow* page)
    {
        return dynamic_cast<wxListBox*>(page->FindWindow(kPictureChoiceId));
    }
    static ItemChooser* Chooser(wxWindow* page)
    {
        return dynamic_cast<ItemChooser*>(page->FindWindow(kPictureChoiceId));
    }
    // Copies the row texts in display order, so that a single comparison covers the number, the
    // order and the wording of the rows.
    static std::vector<wxString> Rows(wxListBox* list)
    {
        std::vector<wxString> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i));
        return rows;
    }

    // Declared before `settings` and therefore destroyed after it by default, which is why
    // TearDown resets it explicitly.
    std::unique_ptr<MainDialog> host;
    // The one record that Add hands to each page by pointer; tests preset it as an earlier page
    // would have and read the outcome from it.
    ProductSettings settings;
};

// Photo book "A4 hoch" "Hardcover": three priced counts and one without a
// price; postcard, flipchart and canvas quantities priced at their made
// book's page count.
const char kPrices[] = R"(
<PageLayout name="A4 hoch" tax="700" group="Buch">
<Covers><Cover name="Hardcover"><PageCounts>
  <PageCount count="24" price="2495" weight="800"/>
  <PageCount count="30" price="-1" weight="800"/>
  <PageCount count="36" price="2995" weight="900"/>
  <PageCount count="48" price="3495" weight="1000"/>
</PageCounts></Cover></Covers></PageLayout>
<PageLayout name="Postkarte A6" tax="1900" group="Karte">
<Covers><Cover name="Standard"><PageCounts>
  <CopyCount count="10"><PageCount count="2" price="1290" weight="80"/></CopyCount>
  <CopyCount count="25"><PageCount count="2" price="2750" weight="200"/></CopyCount>
  <CopyCount count="50"><PageCount count="4" price="4990" weight="400"/></CopyCount>
</PageCounts></Cover></Covers></PageLayout>
<PageLayout name="Flipchart A5" tax="1900" group="Karte">
<Covers><Cover name="Spiralbindung"><PageCounts>
  <CopyCount count="5"><PageCount count="2" price="5000" weight="80"/></CopyCount>
  <CopyCount count="10"><PageCount count="1" price="9000" weight="80"/></CopyCount>
</PageCounts></Cover></Covers></PageLayout>
<PageLayout name="Leinwand 40x30" tax="1900" group="Bild">
<Covers><Cover name="Keilrahmen 2 cm"><PageCounts>
  <CopyCount count="1"><PageCount count="1" price="3995" weight="1150"/></CopyCount>
  <CopyCount count="2"><PageCount count="1" price="7500" weight="2300"/></CopyCount>
  <PageCount count="1" price="3995" weight="1150"/>
</PageCounts></Cover></Covers></PageLayout>
)";

TEST_F(PicturePagesTest, EveryPageHasTheFormAtItsPlaces)
{
    // `make` delays the construction until the loop reaches the case. `imageButton` is the id of
    // the button in the lower left corner: the format page has cancel there, the other three have
    // back.
    struct Case {
        std::function<wxWindow*()> make;
        int imageButton;
    };
    const Case cases[] = {
        {[&] { return Add<PageLayoutSelectDialog>(); }, wxID_CANCEL},
        {[&] { return Add<CoverSelectDialog>(); }, wxID_BACKWARD},
        {[&] { return Add<PageCountSelectDialog>(); }, wxID_BACKWARD},
        {[&] { return Add<CopyCountSelectDialog>(); }, wxID_BACKWARD},
    };
    for (const Case& c : cases) {
        wxWindow* page = c.make();
        SCOPED_TRACE(page->GetClassInfo()->GetClassName());
        const wxWindowList& children = page->GetChildren();
        // Guards the two indexed accesses below. Child windows are listed in the order they were
        // created, so the background has to be made first and the heading second.
        ASSERT_GE(children.size(), 4u);
        auto* background = dynamic_cast<BitmapPanel*>(children[0]);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetName(), "BitmapPanel");
        auto* heading = dynamic_cast<BitmapPanel*>(children[1]);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetRect(), wxRect(0, 250, 900, 88));
        wxWindow* button = page->FindWindow(c.imageButton);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetRect(), wxRect(47, 549, 63, 63));
        wxWindow* control = page->FindWindow(kPictureChoiceId);
        ASSERT_NE(control, nullptr);
        // The heading ends at 250 + 88 = 338, so the control starts 33 pixels below it. Its size
        // is not compared, since the control is a list box on some pages and a chooser on others.
        EXPECT_EQ(control->GetPosition(), wxPoint(64, 371));
    }
}

TEST_F(PicturePagesTest, FormatsOfTheKindInFileOrderOverTwoChooserPages)
{
    // "P1" belongs to another group and stands between "B1" and "B2", so the page has to drop it
    // without disturbing the order of the rest.
    std::vector<std::string> formats;
    for (const char* name : {"B1", "P1", "B2", "B3", "B4", "B5"})
        formats.push_back(FormatXml(name, name[0] == 'B' ? "Vellora" : "Postkarte", 100, 200,
                                    R"(<Cover name="C" type="pages"/>)"));
    // Must precede Add: the chooser is inspected right after the page is added, with no page
    // change that could fill it later.
    ScopedLayouts layouts(LayoutFile(formats));
    auto* page = Add<PageLayoutSelectDialog>();
    ItemChooser* chooser = Chooser(page);
    ASSERT_EQ(chooser->GetItemCount(), 5);
    const char* expected[] = {"B1", "B2", "B3", "B4", "B5"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<PageLayout*>(chooser->GetItemData(i))->GetName(), expected[i]);
    EXPECT_EQ(chooser->GetSlotsPerPage(), 4); // five formats take two pages

    // The index is zero-based, so 3 is the fourth format, "B4".
    chooser->selection = 3;
    EXPECT_TRUE(page->OnNext());
    EXPECT_EQ(settings.layoutName, "B4");
    // The empty slot beside the fifth format chooses nothing: the page stays.
    settings.layoutName.clear();
    // Indexes run on across chooser pages: the second page covers slots 4 to 7, but the items end
    // at 4, so slot 6 has none.
    chooser->selection = 6;
    EXPECT_FALSE(page->OnNext());
    // The name was cleared after the "B4" choice, so an empty string shows that the refused OnNext
    // wrote nothing.
    EXPECT_TRUE(settings.layoutName.empty());
}

TEST_F(PicturePagesTest, TheCoverPageIsRefilledOnEveryEntry)
{
    Add<PageLayoutSelectDialog>();
    auto* page = Add<CoverSelectDialog>();
    const PageLayoutMap& layouts = GetApplication()->GetBookFactory()->GetLayouts();
    // Two formats in turn: the second pass fails if the page keeps the covers it listed for the
    // first.
    for (const char* format : {"A4 hoch", "A4 quer"}) {
        SCOPED_TRACE(format);
        settings.layoutName = format;
        // Entering the cover page is what fills it, so the layout name has to be set before this
        // call.
        host->ShowNextPage();
        const PageLayout* layout = layouts.Find(format);
        ASSERT_NE(layout, nullptr);
        ItemChooser* chooser = Chooser(page);
        // The item data compared below are the addresses of the layout's own covers, so the layout
        // must outlive the chooser's use of them.
        ASSERT_EQ(chooser->GetItemCount(), int(layout->GetCovers().GetCount()));
        for (int i = 0; i < chooser->GetItemCount(); ++i)
            EXPECT_EQ(chooser->GetItemData(i), &layout->GetCovers()[i]);
        // Takes the second cover, so that a page storing the first one regardless would be
        // noticed. Both formats therefore need at least two covers.
        chooser->selection = 1;
        EXPECT_TRUE(page->OnNext());
        EXPECT_EQ(settings.coverName, layout->GetCovers()[1].GetName());
        // Returns to the format page; otherwise the next round's ShowNextPage would not enter the
        // cover page again.
        host->ShowPreviousPage();
    }
}

TEST_F(PicturePagesTest, PageCountRowsLeaveOutUnpricedCountsAndPreselectTheRecords)
{
    ScopedPriceList prices(PriceListDocument(kPrices));
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    auto* page = Add<PageCountSelectDialog>();
    wxListBox* list = List(page);
    int events = 0;
    // Counts selection events. Skip lets other handlers see the event too, so the counter does not
    // change how the page behaves.
    list->Bind(wxEVT_LISTBOX, [&](wxCommandEvent& event) {
        ++events;
        event.Skip();
    });
    // Prices are in cents: 2495 becomes "EUR 24,95". The count 30 has price -1 and gets no row, so
    // row 1 is 36 pages, not 30.
    const std::vector<wxString> expected = {"24 Seiten (EUR 24,95)", "36 Seiten (EUR 29,95)",
                                            "48 Seiten (EUR 34,95)"};
    EXPECT_EQ(Rows(list), expected);
    // No page count has been recorded yet, so the first row is preselected.
    EXPECT_EQ(list->GetSelection(), 0);

    settings.pageCount = 36; // as after going back
    // The second filling must replace the rows, not append to them; the same three are expected
    // again.
    page->OnEnter();
    // Delivers anything the preselection may have queued, so that the zero count below also covers
    // late events.
    PumpPendingEvents();
    EXPECT_EQ(Rows(list), expected);
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(events, 0); // preselecting is no choice of the user

    // SetSelection sends no event in wxWidgets, so the page does not move on by itself and OnNext
    // can be called directly. Row 2 is 48 pages.
    list->SetSelection(2);
    ASSERT_TRUE(page->OnNext());
    EXPECT_EQ(settings.pageCount, 48);
    ASSERT_NE(settings.book, nullptr);
    EXPECT_EQ(settings.book->GetRoot()->GetPageLayout()->GetName(), "A4 hoch");
}

TEST_F(PicturePagesTest, WithoutPricesTheListsStayEmptyAndTheBookIsNotMade)
{
    MessageBoxRecorder boxes; // declines the price-list download
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    auto* pages = Add<PageCountSelectDialog>();
    auto* copies = Add<CopyCountSelectDialog>();
    // Enters the quantity page as well, so that both lists have had their chance to fill.
    host->ShowNextPage();
    EXPECT_EQ(List(pages)->GetCount(), 0u);
    EXPECT_EQ(List(copies)->GetCount(), 0u);
    // With no row selected there is no count to store, so OnNext refuses and the wizard stays
    // where it is.
    EXPECT_FALSE(pages->OnNext());
    EXPECT_FALSE(copies->OnNext());
    EXPECT_EQ(settings.book, nullptr);
}

TEST_F(PicturePagesTest, QuantityRowsArePricedAtTheMadeBooksPageCount)
{
    ScopedPriceList prices(PriceListDocument(kPrices));
    struct Case {
        int type;
        const char* format;
        const char* cover;
        std::vector<wxString> rows;
    };
    const Case cases[] = {
        // 50 postcards have a price only for 4 pages: left out.
        {kProductPostcard, "Postkarte A6", "Standard",
         {L"10 Stück (EUR 12,90)", L"25 Stück (EUR 27,50)"}},
        // Ten flipcharts are priced for one page only: left out.
        {kProductFlipchart, "Flipchart A5", "Spiralbindung", {L"5 Stück (EUR 50,00)"}},
        // The per-copy price (copy count 0) gives no row of its own.
        {kProductCanvas, "Leinwand 40x30", "Keilrahmen 2 cm",
         {L"1 Stück (EUR 39,95)", L"2 Stück (EUR 75,00)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each kind gets a new host with a single page. The old host is destroyed by this
        // assignment, before the settings its page points to are released.
        host = std::make_unique<MainDialog>(false, Skin(), nullptr, "Vellora");
        settings.Release();
        settings.Init(c.type);
        settings.layoutName = c.format;
        settings.coverName = c.cover;
        // A leftover count that fits none of these products; the check for 0 after OnNext shows
        // that the page resets it.
        settings.pageCount = 7;
        auto* page = Add<CopyCountSelectDialog>();
        wxListBox* list = List(page);
        EXPECT_EQ(Rows(list), c.rows);
        EXPECT_EQ(list->GetSelection(), 0);
        // Picks the last row, which for postcards and canvases differs from the preselected one:
        // 25 and 2 copies.
        list->SetSelection(int(list->GetCount()) - 1);
        ASSERT_TRUE(page->OnNext());
        EXPECT_EQ(settings.pageCount, 0);
        ASSERT_NE(settings.book, nullptr);
        // The client data is the copy count itself stored in the pointer value, not an address to
        // follow; the cast through uintptr_t gets the number back. For the canvas it is 2.
        const unsigned last = static_cast<unsigned>(
            reinterpret_cast<uintptr_t>(list->GetClientData(list->GetCount() - 1)));
        EXPECT_EQ(settings.book->GetRoot()->GetCopyCount(), last);
    }
}

TEST(QuantityPriceTest, TheMadeBooksPageCountByKind)
{
    // Zero means that the kind has no fixed page count; the factory check below skips such
    // layouts.
    const std::pair<int, uint32_t> cases[] = {
        {kProductPhotoBook, 0u}, {kProductCalendar, 0u},   {kProductPostcard, 2u},
        {kProductGreetingCard, 2u}, {kProductFoldingCard, 4u}, {kProductFlipchart, 2u},
        {kProductCanvas, 1u},
    };
    for (const auto& [type, pages] : cases)
        EXPECT_EQ(GetMadeBookPageCount(type), pages) << type;

    // The count is the one the book factory's new product has.
    BookFactory* factory = GetApplication()->GetBookFactory();
    // Walks each registered layout and cover, so a new format whose product differs from the table
    // is caught here.
    for (const PageLayout& layout : factory->GetLayouts()) {
        if (GetMadeBookPageCount(layout.GetType()) == 0)
            continue;
        for (const Cover& cover : layout.GetCovers()) {
            // Page count 0 leaves the number of pages to the factory, which is the value under
            // test.
            RefPtr<Book> book = factory->CreateBook(layout.GetName(), "", cover.GetName(), 0);
            ASSERT_TRUE(book) << layout.GetName();
            EXPECT_EQ(book->GetRoot()->GetTotalPageCount(),
                      GetMadeBookPageCount(layout.GetType()))
                << layout.GetName() << " " << cover.GetName();
        }
    }
}

TEST_F(PicturePagesTest, TheBackButtonGoesBackWithoutAskingThePage)
{
    ScopedPriceList prices(PriceListDocument(kPrices));
    // Replaces the photo book kind chosen in SetUp, so that the format page offers postcards.
    settings.Init(kProductPostcard);
    settings.coverName = "Standard";
    auto* format = Add<PageLayoutSelectDialog>();
    auto* copies = Add<CopyCountSelectDialog>();
    Chooser(format)->selection = 0;
    // Unlike the back button, moving forward runs the current page's OnNext; the layout name
    // checked below is its result.
    host->Next(1);
    ASSERT_EQ(host->GetCurrentPage(), copies);
    EXPECT_EQ(settings.layoutName, "Postkarte A6");
    // Sent to the button itself; being a command event, it travels up through the parent windows
    // like a real click.
    wxCommandEvent click(wxEVT_BUTTON, wxID_BACKWARD);
    click.SetEventObject(copies->FindWindow(wxID_BACKWARD));
    copies->FindWindow(wxID_BACKWARD)->ProcessWindowEvent(click);
    EXPECT_EQ(host->GetCurrentPage(), format);
    // Prices, layout and cover are all set, so OnNext would have made a book here; a null book
    // therefore shows that it was not called.
    EXPECT_EQ(settings.book, nullptr); // the quantity page's OnNext never ran
}

} // namespace

namespace {

// GTK's list box on the display: the arrow keys change the selection like a
// click and move the wizard on.
class PicturePagesScreenTest : public PicturePagesTest {};

// Lets the display and the event queue catch up until `done`, with a hang
// guard far above any normal wait.
bool WaitOnScreen(const std::function<bool()>& done)
{
    // A steady clock, so that a change of the system time can neither shorten nor extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Runs queued events such as CallAfter calls, while wxYield lets the toolkit handle its
        // own input and painting; the condition may depend on either.
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    return true;
}

TEST_F(PicturePagesScreenTest, AClickOnTheSelectedRowStaysAnArrowKeyMovesOn)
{
    ScopedPriceList prices(PriceListDocument(kPrices));
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    auto* pages = Add<PageCountSelectDialog>();
    auto* next = Add<CoverSelectDialog>();
    wxListBox* list = List(pages);
    // The callback only records results in these flags; they are checked once the modal loop has
    // returned.
    bool stayedAfterClick = false;
    bool movedOnByKey = false;
    // Queued before the dialog is shown, so it runs inside the modal loop started below.
    host->CallAfter([&] {
        if (WaitOnScreen([&] { return list->IsShownOnScreen(); })) {
            wxUIActionSimulator sim;
            // Without a window manager the keyboard follows the pointer.
            const wxPoint firstRow = list->GetScreenRect().GetPosition() + wxPoint(40, 8);
            sim.MouseMove(firstRow);
            // The simulated move takes effect asynchronously; clicking before the pointer arrives
            // could hit another spot.
            WaitOnScreen([&] { return wxGetMousePosition() == firstRow; });
            sim.MouseClick();
            WaitOnScreen([&] { return list->HasFocus(); });
            // Row 0 was already preselected, so the click changes nothing and the wizard must not
            // move on.
            stayedAfterClick = host->GetCurrentPage() == pages && list->GetSelection() == 0;
            // Moves the selection from row 0 to row 1, a real change that has to bring up the next
            // page.
            sim.Char(WXK_DOWN);
            movedOnByKey = WaitOnScreen([&] { return host->GetCurrentPage() == next; });
        }
        // Stands outside the condition so that the dialog is also ended when the list never
        // appears; its 0 is the modal result expected below.
        host->Navigate(0);
    });
    EXPECT_EQ(ShowModalGuarded(*host), 0);
    EXPECT_TRUE(stayedAfterClick);
    EXPECT_TRUE(movedOnByKey);
    // Row 1 is 36 pages because the unpriced 30 is left out.
    EXPECT_EQ(settings.pageCount, 36);
}

} // namespace
