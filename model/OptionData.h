// One name/value pair of a product's options (see BookOptions).
#pragma once

#include <wx/string.h>

struct OptionData {
    wxString name;
    wxString value;
};
