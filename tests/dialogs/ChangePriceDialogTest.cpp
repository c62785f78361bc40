// The page-count dialog on photo books of the demo formats ("A4 hoch",
// "Hardcover"), with price models filled by the tests, and the document's
// page-count change answered through it.

#include "shell/Application.h"
#include "dialogs/ChangePriceDialog.h"
#include "dialogs/PageCountQuestion.h"
#include "document/BookDocument.h"
#include "document/PageCountRequest.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/SimplePriceModel.h"
#include "tests/dialogs/DialogKeys.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/listbox.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Opens ChangePriceDialog on books from the application's factory and checks its rows, its first
// selection and the answers read from its controls, then runs BookDocument::ChangePageCount
// against the same dialog. The dialog tests hand over a price model built in memory; the document
// tests write a price list to disk and load it into the application's store. Layout and cover name
// tie a book to its prices, so these two names have to agree with the models and with the XML text
// further down.
const wchar_t kLayout[] = L"A4 hoch";
const wchar_t kCover[] = L"Hardcover";

struct Row {
    unsigned pages;
    int32_t cents; // -1: the price list's "no price"
};

// Rows keep the order given here, and the tests use a row's index as its list position. With no
// rows the product is still known but offers no page counts, which is the empty-list case.
std::unique_ptr<SimplePriceModel> MakePrices(const std::vector<Row>& rows)
{
    auto prices = std::make_unique<SimplePriceModel>(L"EUR", 2147483000);
    prices->AddProduct(kLayout, 7, L"buch");
    for (const Row& row : rows)
        prices->AddPageCountPrice(kLayout, kCover, 0, row.pages, row.cents, 900, 0);
    return prices;
}

// The check is non-fatal because the function returns a value; a failed creation is recorded and
// handed on as a null book.
RefPtr<Book> MakePhotoBook(unsigned pages)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(kLayout, "", kCover, pages);
    EXPECT_TRUE(book);
    return book;
}

// Gives null both when no window of that name is found and when it is not a list box, so one null
// check covers both.
wxListBox* Rows(wxDialog& dialog)
{
    return dynamic_cast<wxListBox*>(dialog.FindWindowByName(L"listBox"));
}

wxCheckBox* NumbersBox(wxDialog& dialog)
{
    return dynamic_cast<wxCheckBox*>(dialog.FindWindowByName(L"check"));
}

class ChangePriceDialogTest : public testing::Test {
protected:
    GuiStyle* Skin() { return GetApplication()->GetSkin(); }
};

TEST_F(ChangePriceDialogTest, RowsAndTheRowSelectedAtOpening)
{
    struct Case {
        const char* name;
        unsigned bookPages;
        std::vector<Row> table;
        std::vector<wxString> labels;
        // The row expected at opening: the book's own count if the table has it, otherwise the
        // first row. A book of 30 pages with 24, 26 and 28 on offer starts at 24, not at the
        // nearest count.
        int selected;
    };
    // Prices are cents shown with a decimal comma, so 2999 becomes 29,99. A price of 0 is a real
    // price and reads 0,00; -1 is what turns the label into "nicht verfügbar".
    const Case kCases[] = {
        {"the book's count", 26, {{24, 2999}, {26, 3199}, {28, 3399}},
         {L"24 Seiten (EUR 29,99)", L"26 Seiten (EUR 31,99)", L"28 Seiten (EUR 33,99)"}, 1},
        {"a count not offered", 30, {{24, 2999}, {26, 3199}, {28, 3399}},
         {L"24 Seiten (EUR 29,99)", L"26 Seiten (EUR 31,99)", L"28 Seiten (EUR 33,99)"}, 0},
        {"a single entry", 24, {{24, 0}}, {L"24 Seiten (EUR 0,00)"}, 0},
        // An unpriced count keeps its row, so rows stay the table's entries.
        {"an unpriced count", 28, {{24, 2999}, {26, -1}, {28, 3399}},
         {L"24 Seiten (EUR 29,99)", wxString::FromUTF8("26 Seiten (nicht verfügbar)"),
          L"28 Seiten (EUR 33,99)"},
         2},
        {"no counts", 26, {}, {}, wxNOT_FOUND},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Book> book = MakePhotoBook(c.bookPages);
        // Checks the precondition: if the factory rounded the count, the case would test a
        // different selection than its name says.
        ASSERT_EQ(book->GetRoot()->GetTotalPageCount(), c.bookPages);
        std::unique_ptr<SimplePriceModel> prices = MakePrices(c.table);
        ChangePriceDialog dialog(book.get(), prices.get(), Skin(), nullptr,
                                 wxString::FromUTF8("Seitenzahl ändern"));
        ASSERT_NE(Rows(dialog), nullptr);
        EXPECT_EQ(Rows(dialog)->GetStrings(), wxArrayString(c.labels.size(), c.labels.data()));
        EXPECT_EQ(Rows(dialog)->GetSelection(), c.selected);
        // The selected row leads back to the table entry with the same index, and no selection
        // answers 0, which is not a page count on offer.
        EXPECT_EQ(dialog.GetPageCount(),
                  c.selected == wxNOT_FOUND ? 0u : c.table[size_t(c.selected)].pages);
        EXPECT_EQ(dialog.GetName(), L"textBox");
        EXPECT_EQ(dialog.GetClientSize(), wxSize(300, 300));
    }
}

TEST_F(ChangePriceDialogTest, AnswersReadTheControlsWhenAsked)
{
    RefPtr<Book> book = MakePhotoBook(26);
    std::unique_ptr<SimplePriceModel> prices = MakePrices({{24, 2999}, {26, 3199}, {28, 3399}});
    for (const bool numbers : {false, true}) {
        SCOPED_TRACE(numbers);
        // Set before the dialog is built, because the box takes its first state from the book.
        book->GetRoot()->SetPageNumbers(numbers);
        ChangePriceDialog dialog(book.get(), prices.get(), Skin(), nullptr, L"Seitenzahl");
        EXPECT_EQ(NumbersBox(dialog)->GetValue(), numbers);
        EXPECT_EQ(dialog.GetPrintPageNumbers(), numbers);
        // In wxWidgets, setting a value from code sends no click event. An answer cached in an
        // event handler would therefore stay old, and this line would show it.
        NumbersBox(dialog)->SetValue(!numbers);
        EXPECT_EQ(dialog.GetPrintPageNumbers(), !numbers);

        EXPECT_EQ(dialog.GetPageCount(), 26u);
        Rows(dialog)->SetSelection(2);
        EXPECT_EQ(dialog.GetPageCount(), 28u);
        // Clearing the selection must turn the answer into 0 instead of leaving the 28 chosen
        // before.
        Rows(dialog)->SetSelection(wxNOT_FOUND);
        EXPECT_EQ(dialog.GetPageCount(), 0u);
    }
}

TEST_F(ChangePriceDialogTest, TheClientAreaStaysTheSameForLongLists)
{
    RefPtr<Book> book = MakePhotoBook(24);
    std::vector<Row> many;
    // Runs from 24 to 120 in steps of two, which makes 49 rows, far more than the short lists of
    // the other tests, yet the client size expected below is the same.
    for (unsigned pages = 24; pages <= 120; pages += 2)
        many.push_back({pages, int32_t(pages * 100)});
    std::unique_ptr<SimplePriceModel> prices = MakePrices(many);
    ChangePriceDialog dialog(book.get(), prices.get(), Skin(), nullptr, L"Seitenzahl");
    EXPECT_EQ(Rows(dialog)->GetCount(), many.size());
    EXPECT_EQ(dialog.GetClientSize(), wxSize(300, 300));
    // The same dialog object is ended twice, so ending it once must leave it usable.
    for (const int id : {wxID_OK, wxID_CANCEL})
        EXPECT_EQ(CloseWithButton(&dialog, id), id);
}

class ChangePriceDialogScreenTest : public ChangePriceDialogTest {};

TEST_F(ChangePriceDialogScreenTest, EnterAcceptsAndEscapeCancels)
{
    RefPtr<Book> book = MakePhotoBook(26);
    std::unique_ptr<SimplePriceModel> prices = MakePrices({{24, 2999}, {26, 3199}});
    const struct {
        int key;
        int result;
    } kKeys[] = {{WXK_RETURN, wxID_OK}, {WXK_ESCAPE, wxID_CANCEL}};
    for (const auto& k : kKeys) {
        ChangePriceDialog dialog(book.get(), prices.get(), Skin(), nullptr, L"Seitenzahl");
        EXPECT_EQ(CloseWithKey(&dialog, k.key), k.result) << k.key;
    }
}

// The document's page-count change with the real dialog installed and a
// price list of 24 to 32 pages in the application; the dialog is answered
// through the modal hook.
class PageCountQuestionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Takes the installed function out and keeps it. This has to come before the real dialog
        // is installed, or TearDown would put back the wrong one.
        previous_ = SetAskPageCount(nullptr);
        InstallChangePriceDialog();
        const wxString path =
            GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile);
        wxFFile file(path, L"wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(wxString(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            L"<PriceList currency=\"EUR\" expires=\"2147483000\">"
                            L"<PageLayout name=\"A4 hoch\" tax=\"7\" group=\"buch\"><Covers>"
                            L"<Cover name=\"Hardcover\"><PageCounts>"
                            L"<PageCount count=\"24\" price=\"2999\" weight=\"900\"/>"
                            L"<PageCount count=\"28\" price=\"3399\" weight=\"950\"/>"
                            L"<PageCount count=\"32\" price=\"3799\" weight=\"1000\"/>"
                            L"</PageCounts></Cover></Covers></PageLayout></PriceList>"),
                   wxConvUTF8);
        // Closing flushes the buffered text; the store reads the same file in the next step.
        file.Close();
        ASSERT_TRUE(GetApplication()->GetPriceListStore()->Load());
        ASSERT_NE(GetApplication()->GetPriceModel(), nullptr);
    }

    // GoogleTest calls this even after a fatal failure in SetUp. The saved function is valid by
    // then, because saving it is the first thing SetUp does.
    void TearDown() override { SetAskPageCount(previous_); }

    AskPageCountFunction previous_;
};

TEST_F(PageCountQuestionTest, TheDocumentActsOnTheDialogsAnswer)
{
    struct Case {
        const char* name;
        // An empty value cancels the dialog, while -1 confirms it with no row selected. Both must
        // leave the book's 28 pages alone, but they take different ways through the document.
        std::optional<int> row; // none: "Abbrechen"
        bool tick;
        int deletion;           // the answer to the deletion question; 0: none asked
        unsigned pagesAfter;
        bool numbersAfter;
        const wchar_t* cover = kCover;
    };
    // The book has 28 pages (the table's row 1) and no page numbers; the
    // price list prices no softcover, whose table is empty.
    const Case kCases[] = {
        {"same count ticks only the numbers", 1, true, 0, 28, true},
        {"cancelled", std::nullopt, true, 0, 28, false},
        {"deletion declined", 0, false, wxNO, 28, false},
        {"deletion accepted", 0, false, wxYES, 24, false},
        {"more pages", 2, false, 0, 32, false},
        {"no row chosen", -1, false, 0, 28, false},
        {"empty table", -1, false, 0, 28, false, L"Softcover"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BookDocument document;
        RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(kLayout, "", c.cover, 28);
        ASSERT_TRUE(book);
        // release gives up the local reference, so from here on the book is reached through the
        // document.
        document.SetBook(book.release());
        // wxDocTemplate does this for the documents it creates; this one is built directly and
        // needs it done by hand.
        document.SetCommandProcessor(document.OnCreateCommandProcessor());
        BookRoot* root = document.GetBook()->GetRoot();

        ScriptedDialogs dialogs;
        dialogs.Add([&c](wxDialog* dialog) {
            auto* question = dynamic_cast<ChangePriceDialog*>(dialog);
            EXPECT_NE(question, nullptr);
            // Cancelling here lets ChangePageCount return after a wrong dialog type, so the
            // failure is reported and not followed by a null access.
            if (!question || !c.row)
                return int(wxID_CANCEL);
            // Compares addresses, not text. That works because the default value is the kCover
            // array itself and the softcover case points to a different literal.
            EXPECT_EQ(Rows(*question)->IsEmpty(), c.cover != kCover);
            Rows(*question)->SetSelection(*c.row);
            NumbersBox(*question)->SetValue(c.tick);
            return int(wxID_OK);
        });
        MessageBoxRecorder boxes;
        // An answer is queued just for cases that expect the question. In the others the count
        // below must stay 0, so an unexpected question is noticed.
        if (c.deletion != 0)
            boxes.Answer(c.deletion);
        document.ChangePageCount();

        EXPECT_EQ(dialogs.Seen().size(), 1u);
        EXPECT_EQ(boxes.Count(), c.deletion != 0 ? 1u : 0u);
        // Row 0 means 24 pages, fewer than 28, so the deletion question decides between 28 and 24.
        // Row 2 means 32 and needs no question; row 1 is the present count and changes just the
        // page numbers.
        EXPECT_EQ(root->GetTotalPageCount(), c.pagesAfter);
        EXPECT_EQ(root->GetPageNumbers(), c.numbersAfter);
    }
}

} // namespace
