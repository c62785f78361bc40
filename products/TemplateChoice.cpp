/*
 * Gathers the templates a wizard page can offer and swaps the wizard's book for the chosen one.
 * CollectTemplates picks package backgrounds or book templates and has missing previews fetched
 * before it returns. ApplyBookTemplate settles the page count, downloads the package, loads the
 * file through ProductSettings and then carries the options and page count over to the new book.
 * Until that load succeeds, the record keeps its old book.
 */
#include "products/TemplateChoice.h"

#include "shell/Application.h"
#include "shell/PreviewDownloadDialog.h"
#include "shell/TemplatePackageDownload.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookOptions.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplatePackage.h"

#include <wx/window.h>

#include <memory>

namespace {

// The product text of the package download question.
const wchar_t* const kThisTemplate = L"diese Vorlage";

// Copies a typed catalogue list, in its order, into the common list type, so that both branches of
// CollectTemplates can fill the same variable.
template <typename List>
TemplateObjectList AsObjects(const List& list)
{
    return TemplateObjectList(list.begin(), list.end());
}

} // namespace

TemplateObjectList CollectTemplates(const ProductSettings& settings, bool packages,
                                    wxWindow* page)
{
    Application* app = GetApplication();
    TemplateCatalogue* catalogue = app->GetTemplateCatalogue();
    if (catalogue == nullptr)
        return {};

    TemplateObjectList found;
    // The entries of `found` whose previews must still be fetched. It only feeds the download
    // dialog and is not returned.
    TemplateObjectList remote;
    if (packages) {
        BookFactory* factory = app->GetBookFactory();
        // Without a factory the set of layouts is empty, and the catalogue is asked with that
        // empty set.
        const LayoutNameSet layouts =
            factory ? factory->FindCompatibleLayouts(settings.layoutName) : LayoutNameSet();
        const TemplateBackgroundList backgrounds = catalogue->FindPackageBackgrounds(layouts);
        found = AsObjects(backgrounds);
        remote = catalogue->FindRemoteBackgrounds(backgrounds);
    } else if (settings.book != nullptr) {
        BookRoot* root = settings.book->GetRoot();
        const PageLayout* layout = root->GetPageLayout();
        const Cover* cover = root->GetCover();
        if (layout != nullptr && cover != nullptr) {
            const TemplateBookList books =
                catalogue->FindMatchingBooks(layout->GetName(), cover->GetName());
            found = AsObjects(books);
            remote = catalogue->FindRemoteBooks(books);
        }
    }

    if (!remote.empty()) {
        if (page != nullptr)
            page->Update();
        // The dialog's result is not looked at: however the download ends, the whole list is
        // offered, and TemplateListBox shows a substitute picture where a preview is missing.
        PreviewDownloadDialog download(&remote, nullptr, L"Vorschaubilder werden heruntergeladen");
        download.ShowModal();
    }
    return found;
}

bool ApplyBookTemplate(wxWindow* page, ProductSettings& settings, TemplateBook& chosen)
{
    // The package is checked up front because its name is written into the loaded book further
    // down.
    if (settings.book == nullptr || chosen.GetPackage() == nullptr) {
        ShowTemplateLoadFailure(page);
        return false;
    }
    BookRoot* root = settings.book->GetRoot();

    // The page count is settled before the download, so the user is not
    // asked after waiting for it.
    const unsigned templatePages = chosen.GetPageCount();
    const unsigned chosenPages = root->GetTotalPageCount();
    // At most one of the two becomes non-zero. Template 24, chosen 36: 12 pages are appended.
    // Template 36, chosen 24: Yes leaves both at 0 and the book keeps 36 pages, any other answer
    // removes 12.
    unsigned append = 0;
    unsigned remove = 0;
    if (templatePages < chosenPages) {
        append = chosenPages - templatePages;
    } else if (templatePages > chosenPages) {
        const wxString question = wxString::Format(
            L"Die gewählte Designvorlage enthält %u Seiten. Sie haben jedoch nur %u Seiten "
            L"gewählt.\r\nMöchten Sie die Seitenanzahl auf %u Seiten erhöhen?",
            templatePages, chosenPages, templatePages);
        if (ShowMessageBox(question, wxString(), wxYES_NO | wxICON_QUESTION, page) != wxYES)
            remove = templatePages - chosenPages;
    }

    if (!DownloadTemplatePackage(page, &chosen, kThisTemplate))
        return false;

    // A copy, taken before the load: a successful LoadTemplateBook releases the old book, and
    // `root` must not be used after that.
    const BookOptions options(root->GetOptions());
    TemplateCatalogue* catalogue = GetApplication()->GetTemplateCatalogue();
    // A missing catalogue or an empty path takes the same way out as a file that cannot be read:
    // the load message, with the old book still held.
    const wxString path = catalogue ? catalogue->GetObjectFilePath(chosen) : wxString();
    Book* loaded = path.empty() ? nullptr : settings.LoadTemplateBook(path);
    if (loaded == nullptr) {
        ShowTemplateLoadFailure(page);
        return false;
    }

    loaded->ClearFolders();
    loaded->RefreshImages();
    // From here on the work goes through the new book's root, since `root` belongs to the book
    // just released.
    BookRoot* loadedRoot = loaded->GetRoot();
    loadedRoot->SetOptions(options);
    loadedRoot->SetPackage(chosen.GetPackage()->GetName());
    if (remove > 0)
        loadedRoot->RemoveLastPages(remove);
    for (unsigned i = 0; i < append; ++i) {
        // A page that was added belongs to the book, so the unique_ptr gives it up. A refused page
        // is deleted at the end of the loop pass.
        std::unique_ptr<BookPage> added = loaded->CreatePage();
        if (loadedRoot->AddPage(added.get()))
            added.release();
    }
    // Runs last, when the surplus pages are gone and the appended ones are in.
    loaded->FitImages();
    return true;
}

void ShowTemplateLoadFailure(wxWindow* page)
{
    ShowMessageBox(L"Die Vorlage konnte nicht geladen werden.", wxString(),
                   wxOK | wxICON_WARNING, page);
}
