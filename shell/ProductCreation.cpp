/*
 * Makes a new book by running the current work mode's wizard, then picks a help text from the
 * finished book's layout and package and shows it modally before handing the book to the caller.
 */
#include "shell/ProductCreation.h"

#include "shell/Application.h"
#include "shell/ImprintDialog.h"
#include "shell/MainWindowInterface.h"
#include "shell/WorkMode.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "resources/ResourceStore.h"

#include <wx/frame.h>

// The book must have a root, which is used unchecked. An empty result means that no help dialog is
// shown.
wxString GetNewProductHelp(const Book& book)
{
    const BookRoot* root = book.GetRoot();
    if (root->GetAutoLayout())
        return "help-auto";
    if (!root->GetPackage().empty())
        return "help";
    return wxString();
}

RefPtr<Book> CreateBookWithWizard(MainWindowInterface* mainWindow)
{
    Application* app = GetApplication();
    WorkMode* workMode = app ? app->GetWorkMode() : nullptr;
    if (!workMode)
        return nullptr;
    RefPtr<Book> book = workMode->RunNewProductWizard(mainWindow);
    const wxString help = book ? GetNewProductHelp(*book) : wxString();
    // A cancelled wizard leaves help empty, and app cannot be null once a work mode was found.
    if (!help.empty() && app->GetSkin()) {
        ImprintDialog dialog(help, false, app->GetSkin(),
                             mainWindow ? mainWindow->GetFrame() : nullptr,
                             ResourceStore::GetString("tutorial"));
        dialog.ShowModal();
    }
    return book;
}
