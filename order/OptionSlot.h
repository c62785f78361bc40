// What a used option check box of a cart row switches: the option's name
// (the key into the product's choices), the name of its first value, and
// whether that first value reads "Nein". Such an option starts ticked on an
// empty choice; unticking it chooses "Nein".
#pragma once

#include <wx/string.h>

struct OptionSlot {
    wxString optionName;
    wxString firstValue;
    bool firstIsNo = false;
};
