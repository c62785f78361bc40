// A spread of two pages one above the other (cover types "vertical" and
// "duplex"): the left page is the upper one. Size W x 2H of the format's
// page size.
#pragma once

#include "model/FacingPages.h"

class FacingVerticalPages : public FacingPages {
public:
    explicit FacingVerticalPages(BookRoot* root);

private:
    wxDECLARE_CLASS(FacingVerticalPages);
};
