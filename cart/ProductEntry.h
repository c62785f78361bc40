// One product of the shopping cart: the book with its kind's work mode, the
// copies and option choices the customer made (the inputs), and what the
// last recalculation gave it (the code applied to it and the price result).
// Owned by the cart's state; the book's reference belongs to the cart.
#pragma once

#include "shop/PriceModel.h"
#include "shop/PriceResult.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class Book;
class WorkMode;

struct ProductEntry {
    ProductEntry(Book* book, WorkMode* workMode, int32_t copies, const OptionChoices& options);

    // The book's file path, which identifies the product within the cart.
    const wxString& GetPath() const;
    // Price minus quantity discount minus the code's discount, in 64 bits;
    // below 0 when a code takes more than the net price, 0 without a price.
    int64_t GetAmount() const;

    Book* book;         // not owned here: the cart holds the reference
    WorkMode* workMode; // not owned; lives for the whole run
    int32_t copies;     // for products with a quantity list, the chosen quantity
    OptionChoices options; // every option the model offers; empty value: not chosen

    wxString actionCode;        // the code applied to this product; empty when none
    int32_t actionDiscount = 0; // its discount on this product
    std::unique_ptr<PriceResult> price; // never null after a recalculation
};

// Products in cart order, not owned.
using ProductEntryList = std::vector<ProductEntry*>;
