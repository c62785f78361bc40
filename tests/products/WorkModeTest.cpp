// The work modes over demo products of each kind: registration, the kinds'
// texts and facts, titles and details, and the order readiness check with
// answers given by script.
#include "shell/Application.h"
#include "document/BookDocument.h"
#include "foundation/ObjectDirectory.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "products/BookWorkMode.h"
#include "products/CalendarWorkMode.h"
#include "products/CanvasWorkMode.h"
#include "products/FlipchartWorkMode.h"
#include "products/FoldingcardWorkMode.h"
#include "products/GreetingcardWorkMode.h"
#include "products/PostcardWorkMode.h"
#include "products/RegisterWorkModes.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <set>

namespace {

// What MakeBook needs to create one product. The texts are UTF-8 and are converted on use; `type`
// is also the key under which the matching work mode is looked up.
struct DemoProduct {
    int type;
    const char* layout;
    const char* variant;
    const char* cover;
    unsigned pages;
};

const DemoProduct kPhotoBook = {kProductPhotoBook, "A4 hoch", "", "Hardcover", 24};
const DemoProduct kCalendar = {kProductCalendar, "Wandkalender A3", "Standard", "Deckblatt", 12};
const DemoProduct kPostcard = {kProductPostcard, "Postkarte A6", "", "Standard", 2};
const DemoProduct kGreetingCard = {kProductGreetingCard, "Grußkarte A6", "", "Standard", 2};
const DemoProduct kFoldingCard = {kProductFoldingCard, "Klappkarte quer", "", "Faltung links", 2};
const DemoProduct kFlipchart = {kProductFlipchart, "Flipchart A5", "", "Spiralbindung", 12};
const DemoProduct kCanvas = {kProductCanvas, "Leinwand 40x30", "", "Keilrahmen 2 cm", 1};

// The check here only records a failure and still returns the null book, so callers assert the
// result again before they use it.
RefPtr<Book> MakeBook(const DemoProduct& product)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
        wxString::FromUTF8(product.layout), wxString::FromUTF8(product.variant),
        wxString::FromUTF8(product.cover), product.pages);
    EXPECT_TRUE(book) << product.layout;
    return book;
}

// Expected texts take the display name from the book's own layout rather than the name passed to
// the factory, so the tests hold even where the two differ.
wxString FormatOf(Book* book)
{
    return book->GetRoot()->GetPageLayout()->GetDisplayName();
}

wxString CoverOf(Book* book)
{
    return book->GetRoot()->GetCover()->GetDisplayName();
}

// Puts a box on every page and the spine except the content pages whose
// printed number is in `empty` and the first `emptyCoverPages` cover pages.
void FillAllBut(Book* book, const std::set<unsigned>& empty, unsigned emptyCoverPages = 0)
{
    BookRoot* root = book->GetRoot();
    auto fill = [root](ElementContainer* page) {
        page->AddElement(std::make_unique<TextElement>(root, 10, 10, 10, 10));
    };
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        // The set is matched against the number GetPageIndex gives, not against the loop counter.
        // With {3}, a page is left empty because its number is 3, wherever it stands in the book.
        if (empty.count(root->GetPageIndex(root->GetPage(i))) == 0)
            fill(root->GetPage(i));
    }
    // Starting at the number of covers to leave empty skips exactly the first ones: with 1, cover
    // page 0 stays empty and filling begins at cover page 1. A number at or above the cover page
    // count fills none.
    for (unsigned i = emptyCoverPages; i < root->GetCoverPageCount(); ++i)
        fill(root->GetCoverPage(i));
    if (root->GetSpine() != nullptr)
        fill(root->GetSpine());
}

// Checks that registering twice leaves one mode of the right class under each type from 0 to 6,
// with the photo book as current mode, and that the current mode can then be switched.
TEST(WorkModeTest, StartUpRegistersTheSevenKindsAndMakesThePhotoBookCurrent)
{
    Application* app = GetApplication();
    ScopedWorkMode keep(app->GetWorkMode());
    // The result is not needed. The call makes sure a first registration exists, so that the
    // explicit one on the next line really is the second.
    RegisteredWorkMode(0);
    RegisterWorkModes(app); // a second start-up replaces the registrations
    EXPECT_TRUE(app->GetWorkMode()->IsKindOf(wxCLASSINFO(BookWorkMode)));

    // Indexed by product type in the loop below, so the order of the entries has to follow the
    // type numbers 0 to 6.
    wxClassInfo* const classes[] = {
        wxCLASSINFO(BookWorkMode),         wxCLASSINFO(CalendarWorkMode),
        wxCLASSINFO(PostcardWorkMode),     wxCLASSINFO(GreetingcardWorkMode),
        wxCLASSINFO(FoldingcardWorkMode),  wxCLASSINFO(FlipchartWorkMode),
        wxCLASSINFO(CanvasWorkMode),
    };
    for (int type = 0; type < 7; ++type) {
        WorkMode* mode = FindWorkMode(type);
        ASSERT_NE(mode, nullptr) << type;
        EXPECT_EQ(mode->GetClassInfo(), classes[type]) << type;
        EXPECT_TRUE(mode->IsKindOf(wxCLASSINFO(WorkMode)));
        // IsKindOf would also accept a more distant descendant; comparing the base class name
        // demands that WorkMode is the direct parent in wxWidgets' class information.
        EXPECT_STREQ(mode->GetClassInfo()->GetBaseClassName1(), L"WorkMode");
    }
    // 7 and -1 are the nearest values on either side of the registered range; both have to give
    // null instead of some neighbouring mode.
    EXPECT_EQ(FindWorkMode(7), nullptr);
    EXPECT_EQ(FindWorkMode(-1), nullptr);

    app->SetWorkMode(FindWorkMode(kProductCalendar));
    EXPECT_EQ(app->GetWorkMode(), FindWorkMode(kProductCalendar));
}

TEST(WorkModeTest, EachKindHasItsFactsLabelsAndQuantityTexts)
{
    // The answers expected from one kind. `none`, `one` and `two` are the texts for the quantities
    // 0, 1 and 2: zero takes the plural, as in "0 Leinwände", "1 Leinwand", "2 Leinwände".
    struct Row {
        int type;
        bool pageCount, quantities;
        const wchar_t *save, *order, *newLabel, *none, *one, *two;
        int navigator;
    };
    const Row rows[] = {
        {0, true, false, L"Vellora speichern", L"Vellora bestellen...", L"Neues Vellora...",
         L"0 Velloras", L"1 Vellora", L"2 Velloras", 0},
        {1, false, false, L"Kalender speichern", L"Kalender bestellen...", L"Neuer Kalender...",
         L"0 Kalender", L"1 Kalender", L"2 Kalender", 0},
        {2, false, true, L"Postkarte speichern", L"Postkarte bestellen...", L"Neue Postkarte...",
         L"0 Postkarten", L"1 Postkarte", L"2 Postkarten", 1},
        {3, false, true, L"Grußkarte speichern", L"Grußkarte bestellen...", L"Neue Grußkarte...",
         L"0 Grußkarten", L"1 Grußkarte", L"2 Grußkarten", 3},
        {4, false, true, L"Klappkarte speichern", L"Klappkarte bestellen...",
         L"Neue Klappkarte...", L"0 Klappkarten", L"1 Klappkarte", L"2 Klappkarten", 2},
        {5, false, true, L"Flipchart speichern", L"Flipchart bestellen...", L"Neues Flipchart...",
         L"0 Flipcharts", L"1 Flipchart", L"2 Flipcharts", 1},
        {6, false, false, L"Leinwand speichern", L"Leinwand bestellen...", L"Neue Leinwand...",
         L"0 Leinwände", L"1 Leinwand", L"2 Leinwände", 1},
    };
    // Picked by `row.type` below, so this list has to stay in type order too; a swapped pair would
    // test a mode against another kind's book.
    const DemoProduct products[] = {kPhotoBook,    kCalendar,   kPostcard, kGreetingCard,
                                    kFoldingCard, kFlipchart, kCanvas};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const WorkMode* mode = RegisteredWorkMode(row.type);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->CanChangePageCount(), row.pageCount);
        EXPECT_EQ(mode->HasQuantityList(), row.quantities);
        EXPECT_EQ(mode->GetSaveLabel(), row.save);
        EXPECT_EQ(mode->GetSaveAsLabel(), "Speichern unter...");
        EXPECT_EQ(mode->GetOrderLabel(), row.order);
        EXPECT_EQ(mode->GetOpenLabel(), L"Andere Datei öffnen...");
        EXPECT_EQ(mode->GetNewLabel(), row.newLabel);
        EXPECT_EQ(mode->GetQuantityText(0), row.none);
        EXPECT_EQ(mode->GetQuantityText(1), row.one);
        EXPECT_EQ(mode->GetQuantityText(2), row.two);
        RefPtr<Book> book = MakeBook(products[row.type]);
        ASSERT_TRUE(book);
        BookDocument document;
        // release() gives up the pointer's hold on the book, which from here on belongs to the
        // document; `book` must not be used after this.
        document.SetBook(book.release());
        EXPECT_EQ(mode->GetNavigatorLayout(&document), row.navigator);
    }
}

TEST(WorkModeTest, FoldingCardNavigatorFollowsItsOrientation)
{
    // Cover types "hard", "vertical" and "duplex".
    const std::pair<CoverType, int> cases[] = {{kCoverHard, 2}, {kCoverVertical, 4}, {kCoverDuplex, 4}};
    RefPtr<Book> book = MakeBook(kFoldingCard);
    ASSERT_TRUE(book);
    // The demo formats have no folding card of each cover type: the test
    // turns the (non-const) demo cover's type for a moment.
    CoverType& coverType = const_cast<CoverFields&>(book->GetRoot()->GetCover()->GetFields()).type;
    // The cover belongs to the demo formats and not to this test alone, so its own type is kept
    // for putting back at the end.
    const CoverType original = coverType;
    BookDocument document;
    document.SetBook(book.release());
    // The same document is asked for each cover type, so the layout has to be worked out from the
    // cover at the time of the call and cannot be remembered from an earlier answer.
    for (const auto& [type, layout] : cases) {
        coverType = type;
        EXPECT_EQ(RegisteredWorkMode(kProductFoldingCard)->GetNavigatorLayout(&document), layout) << type;
    }
    // Reached even when a check in the loop fails, because EXPECT_EQ does not leave the function.
    // An ASSERT in that loop would skip this line and leave the changed type to later tests.
    coverType = original;
}

TEST(WorkModeTest, TitlesAndDetailsFollowTheKind)
{
    RefPtr<Book> calendar = MakeBook(kCalendar);
    ASSERT_TRUE(calendar);
    // Months count from zero, so 11 is the December that the expected title names as the starting
    // month.
    calendar->GetRoot()->SetMonth(11);
    calendar->GetRoot()->SetYear(2025);
    EXPECT_EQ(RegisteredWorkMode(kProductCalendar)->GetProductTitle(calendar.get()),
              FormatOf(calendar.get()) + ", 2025 ab Dezember");
    EXPECT_EQ(RegisteredWorkMode(kProductCalendar)->GetProductDetails(calendar.get()),
              wxString::Format("Format: %s\r\nSeiten: %u\r\n", FormatOf(calendar.get()),
                               calendar->GetRoot()->GetTotalPageCount()));

    RefPtr<Book> photoBook = MakeBook(kPhotoBook);
    ASSERT_TRUE(photoBook);
    // Read from the book and not taken from the 24 pages it was created with, because the texts
    // show the total count.
    const unsigned pages = photoBook->GetRoot()->GetTotalPageCount();
    EXPECT_EQ(RegisteredWorkMode(kProductPhotoBook)->GetProductTitle(photoBook.get()),
              wxString::Format("Vellora %s, %s, %u Seiten", FormatOf(photoBook.get()),
                               CoverOf(photoBook.get()), pages));
    EXPECT_EQ(RegisteredWorkMode(kProductPhotoBook)->GetProductDetails(photoBook.get()),
              wxString::Format("Bindung: %s\r\nFormat: %s\r\nSeiten: %u\r\n",
                               CoverOf(photoBook.get()), FormatOf(photoBook.get()), pages));

    // A product with its title pattern, in which F stands for the format's display name and C for
    // the cover's.
    struct Row {
        DemoProduct product;
        const char* title; // %1 format, %2 cover
    };
    const Row cards[] = {
        {kPostcard, "C F"}, {kGreetingCard, "C F"}, {kFoldingCard, "C F"},
        {kFlipchart, "F C"}, {kCanvas, "Leinwand F, Rahmen C"},
    };
    for (const Row& row : cards) {
        RefPtr<Book> book = MakeBook(row.product);
        ASSERT_TRUE(book);
        SCOPED_TRACE(row.product.layout);
        wxString expected = row.title;
        // The F is parked as a control character first, because a cover name put in for C may
        // itself contain an F. For a cover shown as "Faltung links", "C F" becomes "C \x01", then
        // "Faltung links \x01", and last the format name takes the mark's place. The format goes
        // in at the end, so no later replacement touches its letters.
        expected.Replace("F", "\x01");
        expected.Replace("C", CoverOf(book.get()));
        expected.Replace("\x01", FormatOf(book.get()));
        const WorkMode* mode = RegisteredWorkMode(row.product.type);
        EXPECT_EQ(mode->GetProductTitle(book.get()), expected);
        EXPECT_EQ(mode->GetProductDetails(book.get()), "Format: " + FormatOf(book.get()) + "\r\n");
    }
}

TEST(WorkModeTest, FullProductsOrderWithoutAsking)
{
    const DemoProduct products[] = {kPhotoBook,    kCalendar,   kPostcard, kGreetingCard,
                                    kFoldingCard, kFlipchart, kCanvas};
    // One recorder spans all products, so the single count after the loop covers every check made
    // in it.
    MessageBoxRecorder boxes;
    for (const DemoProduct& product : products) {
        RefPtr<Book> book = MakeBook(product);
        ASSERT_TRUE(book);
        FillAllBut(book.get(), {});
        EXPECT_TRUE(RegisteredWorkMode(product.type)->CheckBeforeOrder(book.get(), nullptr)) << product.layout;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// Leaves chosen pages empty and compares the question, its box and the outcome for both answers.
// Photo books and calendars list the empty pages; the other kinds use one general sentence.
TEST(WorkModeTest, EmptyPagesAskBeforeTheOrder)
{
    // The list follows the book's walk: a hardcover's content before its
    // cover, a calendar's front first. Its back and front both count as
    // page 0: the cover is named once.
    const auto pageCountQuestion = [](const wchar_t* pages) {
        return wxString(L"Es sind nicht alle Seiten gefüllt. Leere Seiten:\r\n") + pages +
               L"\r\nMöchten Sie vor der Bestellung die Seitenanzahl ändern?";
    };
    const wxString calendarQuestion =
        L"Es sind nicht alle Seiten gefüllt. Leere Seiten:\r\nVorderseite, 2, 12\r\n"
        L"Möchten Sie dennoch bestellen?";
    const wxString generic = L"Es sind nicht alle Seiten gefüllt.\r\nMöchten Sie dennoch bestellen?";
    // Same format and page count as the hardcover book, but another cover, to show that the
    // listing does not depend on the hardcover.
    const DemoProduct layflat = {kProductPhotoBook, "A4 hoch", "", "Layflat", 24};
    // One case: which pages and how many covers stay empty, the question expected, and whether Yes
    // lets the order go on. For photo books Yes means changing the page count first, so there it
    // is No that orders.
    struct Row {
        DemoProduct product;
        std::set<unsigned> empty;
        unsigned emptyCoverPages;
        wxString text;
        bool yesOrders;
    };
    const Row rows[] = {
        {kPhotoBook, {3}, 1, pageCountQuestion(L"3, Umschlag"), false},
        {kPhotoBook, {3}, 2, pageCountQuestion(L"3, Umschlag"), false},
        {kPhotoBook, {}, 2, pageCountQuestion(L"Umschlag"), false},
        {layflat, {5, 6}, 2, pageCountQuestion(L"5, 6, Umschlag"), false},
        {kCalendar, {2, 12}, 1, calendarQuestion, true},
        {kPostcard, {0}, 1, generic, true},
        {kGreetingCard, {0}, 1, generic, true},
        {kFoldingCard, {0}, 1, generic, true},
        {kFlipchart, {0}, 1, generic, true},
        {kCanvas, {0}, 1, generic, true},
    };
    // Default-constructed and never given a native window. It serves only as an address, to prove
    // that the caller's parent reaches the message box.
    wxWindow parent;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.utf8_string());
        RefPtr<Book> book = MakeBook(row.product);
        ASSERT_TRUE(book);
        FillAllBut(book.get(), row.empty, row.emptyCoverPages);
        const WorkMode* mode = RegisteredWorkMode(row.product.type);
        // Both answers are given for the same book, each with a fresh recorder, so the count of
        // one below holds for each call.
        for (const int answer : {wxYES, wxNO}) {
            MessageBoxRecorder boxes;
            boxes.Answer(answer);
            // The comparison flips the expectation where Yes does not order. Photo book: Yes gives
            // true == false, so false, and No gives false == false, so true. Calendar: Yes gives
            // true and No gives false.
            EXPECT_EQ(mode->CheckBeforeOrder(book.get(), &parent), (answer == wxYES) == row.yesOrders);
            // Asserted rather than expected, because the lines below read the last recorded box
            // and need one to exist.
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text.utf8_string(), row.text.utf8_string());
            EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
            EXPECT_EQ(boxes.Last().style, wxYES_NO | wxICON_QUESTION);
            EXPECT_EQ(boxes.Last().parent, &parent);
        }
    }
}

} // namespace
