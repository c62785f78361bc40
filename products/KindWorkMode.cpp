/*
 * Answers questions about a product by reading the record that Kind returns, so a derived class
 * needs little more than that record and its views. Titles and details are put together from the
 * record's style values and the book's root; the navigator and the wizard are chosen from the
 * record too. Before an order the empty pages are looked up and the user is asked how to go on, in
 * wording that also depends on the record.
 */
#include "products/KindWorkMode.h"

#include "shell/Application.h"
#include "shell/MainWindowInterface.h"
#include "editor/LimitedNavigator.h"
#include "editor/UnlimitedNavigator.h"
#include "document/BookDocument.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/ProductKind.h"
#include "products/WizardRun.h"
#include "render/CalendarDates.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>

namespace {

wxString FormatName(const BookRoot* root)
{
    return root->GetPageLayout()->GetDisplayName();
}

// Requires a root with a cover, so only kinds whose books have one may use the title and details
// styles that name it.
wxString CoverName(const BookRoot* root)
{
    return root->GetCover()->GetDisplayName();
}

wxString TypeWord(const BookRoot* root)
{
    return PageLayout::GetProductTypeName(root->GetPageLayout()->GetType());
}

// "Umschlag, 3, 12": the empty pages in list order, page 0 by its name.
// Every cover page counts as page 0 (a hardcover's back and front), so the
// cover is named once, where its first page comes.
wxString EmptyPagesText(const std::vector<int>& pages, const wxString& coverName)
{
    wxString text;
    bool coverNamed = false;
    for (const int page : pages) {
        if (page == 0 && coverNamed)
            continue;
        // Trace for the pages 0, 0, 3 and the name "Umschlag": the first 0 adds the name and sets
        // the flag, the second is skipped, and 3 follows after a comma, giving "Umschlag, 3".
        coverNamed = coverNamed || page == 0;
        if (!text.empty())
            text += ", ";
        text += page == 0 ? coverName : wxString::Format("%u", static_cast<unsigned>(page));
    }
    return text;
}

} // namespace

bool IsVerticalProduct(const Book* book)
{
    const Cover* cover = book->GetRoot()->GetCover();
    // A book without a cover counts as kCoverNone and therefore as not vertical.
    const CoverType type = cover ? cover->GetType() : kCoverNone;
    return type == kCoverVertical || type == kCoverDuplex;
}

bool KindWorkMode::CanChangePageCount() const
{
    return Kind().canChangePageCount;
}

bool KindWorkMode::HasQuantityList() const
{
    return Kind().hasQuantityList;
}

wxString KindWorkMode::GetSaveLabel() const
{
    return Kind().saveLabel;
}

wxString KindWorkMode::GetSaveAsLabel() const
{
    return "Speichern unter...";
}

wxString KindWorkMode::GetOrderLabel() const
{
    return Kind().orderLabel;
}

wxString KindWorkMode::GetOpenLabel() const
{
    // The wide literal keeps the umlaut independent of the locale's narrow encoding.
    return L"Andere Datei öffnen...";
}

wxString KindWorkMode::GetNewLabel() const
{
    return Kind().newLabel;
}

wxString KindWorkMode::GetQuantityText(unsigned count) const
{
    if (count == 1)
        return Kind().quantityOne;
    // The record's text is itself the format string, so it must hold one placeholder that fits an
    // unsigned number.
    return wxString::Format(Kind().quantityOther, count);
}

wxString KindWorkMode::GetProductDetails(Book* book) const
{
    BookRoot* root = book->GetRoot();
    switch (Kind().details) {
    case DetailsStyle::CoverFormatPages:
        return wxString::Format("Bindung: %s\r\nFormat: %s\r\nSeiten: %u\r\n", CoverName(root),
                                FormatName(root), root->GetTotalPageCount());
    case DetailsStyle::FormatPages:
        return wxString::Format("Format: %s\r\nSeiten: %u\r\n", FormatName(root),
                                root->GetTotalPageCount());
    case DetailsStyle::Format:
        // Leaves the switch for the return below it, which also catches a value that no case
        // names.
        break;
    }
    return wxString::Format("Format: %s\r\n", FormatName(root));
}

wxString KindWorkMode::GetProductTitle(Book* book) const
{
    BookRoot* root = book->GetRoot();
    switch (Kind().title) {
    case TitleStyle::TypeFormatCoverPages:
        return wxString::Format("%s %s, %s, %u Seiten", TypeWord(root), FormatName(root),
                                CoverName(root), root->GetTotalPageCount());
    case TitleStyle::FormatYearMonth: {
        const int32_t month = ToMonthIndex(static_cast<int32_t>(root->GetMonth()) + 1);
        return wxString::Format("%s, %u ab %s", FormatName(root), root->GetYear(),
                                GetMonthName(month));
    }
    case TitleStyle::CoverFormat:
        return wxString::Format("%s %s", CoverName(root), FormatName(root));
    case TitleStyle::FormatCover:
        return wxString::Format("%s %s", FormatName(root), CoverName(root));
    case TitleStyle::TypeFormatFrame:
        break;
    }
    return wxString::Format("%s %s, Rahmen %s", TypeWord(root), FormatName(root), CoverName(root));
}

int KindWorkMode::GetNavigatorLayout(BookDocument* document) const
{
    if (IsVerticalProduct(document->GetBook()))
        return Kind().verticalNavigatorLayout;
    return Kind().navigatorLayout;
}

BookView* KindWorkMode::CreateOverviewView(BookDocument*) const
{
    return nullptr;
}

// Layout 0 is the bar of the kinds paged without limit (photo books and
// calendars); every other layout picks buttons of the limited bar.
PageNavigator* KindWorkMode::CreateNavigator(wxWindow* parent) const
{
    GuiStyle* skin = GetApplication()->GetSkin();
    // Only the ordinary layout number is tested; the vertical one that GetNavigatorLayout may
    // return has no influence on which bar is made.
    if (Kind().navigatorLayout == 0)
        return new UnlimitedNavigator(skin, parent);
    return new LimitedNavigator(skin, parent);
}

PageNavigator* KindWorkMode::CreatePreviewNavigator(wxWindow* parent) const
{
    return CreateNavigator(parent);
}

RefPtr<Book> KindWorkMode::RunNewProductWizard(MainWindowInterface* mainWindow) const
{
    // An empty result can mean two things to the caller: the kind has no wizard, or the user
    // cancelled it.
    const WizardRun* run = FindWizardRun(Kind());
    if (run == nullptr)
        return RefPtr<Book>();
    // Without a main window the wizard runs with no parent.
    wxWindow* parent = mainWindow != nullptr ? mainWindow->GetFrame() : nullptr;
    return RunWizard(*run, GetApplication()->GetSkin(), parent);
}

bool KindWorkMode::CheckBeforeOrder(Book* book, wxWindow* parent) const
{
    // A null pointer, not an empty list, stands for a book with no empty pages; then no question
    // is asked.
    const std::unique_ptr<std::vector<int>> empty = book->FindEmptyPages();
    if (!empty)
        return true;
    const ProductKind& kind = Kind();
    wxString text;
    switch (kind.emptyPages) {
    case EmptyPagesQuestion::ChangePageCount:
        text = wxString::Format(L"Es sind nicht alle Seiten gefüllt. Leere Seiten:\r\n%s\r\n"
                                L"Möchten Sie vor der Bestellung die Seitenanzahl ändern?",
                                EmptyPagesText(*empty, kind.coverPageName));
        break;
    case EmptyPagesQuestion::OrderAnyway:
        text = wxString::Format(L"Es sind nicht alle Seiten gefüllt. Leere Seiten:\r\n%s\r\n"
                                L"Möchten Sie dennoch bestellen?",
                                EmptyPagesText(*empty, kind.coverPageName));
        break;
    case EmptyPagesQuestion::Generic:
        text = L"Es sind nicht alle Seiten gefüllt.\r\nMöchten Sie dennoch bestellen?";
        break;
    }
    // For the page-count question the answer is inverted: Yes returns false and holds the order
    // back, No returns true. For the other two wordings Yes returns true.
    const bool yes = ShowMessageBox(text, wxString(), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
    // The photo book's question is whether to change the page count first.
    if (kind.emptyPages == EmptyPagesQuestion::ChangePageCount)
        return !yes;
    return yes;
}
