// A spread of two pages side by side: the content spreads of books,
// calendars and cards. Size 2W x H of the format's page size.
#pragma once

#include "model/FacingPages.h"

class FacingHorizontalPages : public FacingPages {
public:
    explicit FacingHorizontalPages(BookRoot* root);

private:
    wxDECLARE_CLASS(FacingHorizontalPages);
};
