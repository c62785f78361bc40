// The seam through which the document asks the user for a new page count:
// the page-count dialog installs its function at start-up, tests install a
// script. Without a function the document changes nothing.
#pragma once

#include <functional>

class Book;
class PriceModel;
class wxWindow;

struct PageCountChoice {
    // The chosen total page count; 0 means no choice (no row selected).
    unsigned pageCount = 0;
    bool printPageNumbers = false;
};

// Shows the choice for the book's product with the price model's prices;
// false when the user cancelled, else true with the choice filled in.
using AskPageCountFunction =
    std::function<bool(Book& book, PriceModel& prices, wxWindow* parent, PageCountChoice& choice)>;

// Installs the function (empty removes it) and answers the one it replaced.
AskPageCountFunction SetAskPageCount(AskPageCountFunction ask);
const AskPageCountFunction& GetAskPageCount();
