// Making a new product: the current work mode's new-product wizard, which
// the book document runs when a new document is not made from a file.
#pragma once

#include "foundation/RefPtr.h"

class Book;
class MainWindowInterface;

// The new product's book with one reference for the caller, or null when the
// wizard was cancelled or there is no current work mode.
RefPtr<Book> CreateBookWithWizard(MainWindowInterface* mainWindow);
