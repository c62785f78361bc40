// Making a new product: the current work mode's new-product wizard, which
// the book document runs when a new document is not made from a file, and
// the help text shown once after a product made automatically or from a
// design template.
#pragma once

#include "foundation/RefPtr.h"

#include <wx/string.h>

class Book;
class MainWindowInterface;

// The new product's book with one reference for the caller, or null when the
// wizard was cancelled or there is no current work mode. A book laid out
// automatically, or made from a template package, is followed by its help
// text (GetNewProductHelp) in a modal ImprintDialog.
RefPtr<Book> CreateBookWithWizard(MainWindowInterface* mainWindow);

// The resource name of the help text after making `book`: "help-auto" for an
// automatic layout (even from a package), "help" for a package, else "".
wxString GetNewProductHelp(const Book& book);
