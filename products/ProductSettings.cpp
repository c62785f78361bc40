/*
 * Keeps the one book reference of a wizard run: creating and loading both pass their result to
 * Replace, which lets go of the old book only when there is a new one.
 */
#include "products/ProductSettings.h"

#include "shell/Application.h"
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookFactory.h"

#include <wx/filename.h>

// Clears `book` without releasing it, so a book still held must be released or handed on before
// this call.
void ProductSettings::Init(int type)
{
    productType = type;
    layoutName.clear();
    variantName.clear();
    coverName.clear();
    pageCount = 0;
    automatic = false;
    book = nullptr;
}

Book* ProductSettings::CreateBook()
{
    BookFactory* factory = GetApplication()->GetBookFactory();
    if (factory == nullptr)
        return nullptr;
    // An automatic book gets 0 pages whatever was chosen, and a negative count becomes 0 instead
    // of wrapping to a huge unsigned number.
    const unsigned pages = automatic || pageCount < 0 ? 0 : static_cast<unsigned>(pageCount);
    return Replace(factory->CreateBook(layoutName, variantName, coverName, pages).release());
}

Book* ProductSettings::LoadTemplateBook(const wxString& path)
{
    const wxString folder =
        wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX);
    return Replace(LoadPrivateBookFile(path, folder));
}

void ProductSettings::Release()
{
    ReleaseBook(book);
    book = nullptr;
}

Book* ProductSettings::Replace(Book* made)
{
    if (made == nullptr)
        return nullptr;
    Release();
    book = made;
    return book;
}
