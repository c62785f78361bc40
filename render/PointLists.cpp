/*
 * Defines the list's code; listimpl.cpp must precede WX_DEFINE_LIST to give it its full expansion.
 */
#include "render/PointLists.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(RealPointList);
