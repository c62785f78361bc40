// Text lists of the shop tests as std::vector, which gtest compares and
// prints element by element.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

using Texts = std::vector<wxString>;

inline Texts ToTexts(const wxArrayString& list)
{
    return Texts(list.begin(), list.end());
}
