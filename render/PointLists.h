// The typed point lists in which outlines and polylines travel: PointList
// holds integer points (the toolkit's own wxPointList, so device contexts take
// it directly), RealPointList double points. A list returned by a function
// owns its points (DeleteContents(true)); a list passed in stays the caller's.
#pragma once

#include <wx/gdicmn.h>
#include <wx/list.h>

using PointList = wxPointList;

WX_DECLARE_LIST(wxRealPoint, RealPointList);
