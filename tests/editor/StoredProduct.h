// A new product of the staged demo formats, stored to a file and opened as a
// document of the fixture's manager, as the designer opens a saved product.
#pragma once

#include <wx/string.h>

class BookDocument;
class DocumentFixture;

struct StoredProduct {
    int type; // the product type, for its work mode
    const char* layout;
    const char* variant;
    const char* cover;
    unsigned pages;
};

// The document over `folder` + "Product.vl", or null after adding the
// reason to the test's failures.
BookDocument* OpenStoredProduct(DocumentFixture& documents, const wxString& folder,
                                const StoredProduct& product);
