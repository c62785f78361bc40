// The formats of the client's layout file by name, in file order, owning
// them. Read once at start-up (LoadPageLayouts), then handed to the book
// factory, which keeps it unchanged for the whole run; books, pages, the
// wizard, the choosers and the cart keep plain pointers into it.
#pragma once

#include "resources/OrderedNameMap.h"
#include "resources/PageLayout.h"

class PageLayoutMap : public OrderedNameMap<PageLayout> {
};
