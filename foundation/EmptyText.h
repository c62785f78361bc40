// The shared empty text that lookups return by reference when they find
// nothing (for example a resource store's text lookup by key).
#pragma once

#include <wx/string.h>

// Lives for the whole process. Not to be read from another file's static
// initialiser, whose order against this one is not defined.
extern const wxString EmptyText;
