/*
 * Generates the list's out-of-line code; listimpl.cpp must precede the macro, which it redefines.
 */
#include "controls/CustomButtonList.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(CustomButtonList);
