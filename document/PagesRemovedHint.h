// The update hint the document sends its views after pages were removed:
// the boxes on them are gone, so an editor view empties its selection
// before anything else. Views test for it with wxDynamicCast.
#pragma once

#include <wx/object.h>

class PagesRemovedHint : public wxObject {
    wxDECLARE_DYNAMIC_CLASS(PagesRemovedHint);
};
