// The update hint the document's command processor sends its views after a
// command was done or undone that can say which areas it changed: the pages,
// the spine or the spreads whose drawing may now differ (none for a command
// that changed only the editor's selection). Views that keep pictures of
// areas drop those of the named ones only; an update without this hint may
// have changed anything. Views test for it with dynamic_cast.
#pragma once

#include <wx/object.h>

#include <vector>

class PrintableArea;

class AreasChangedHint : public wxObject {
public:
    std::vector<const PrintableArea*>& GetAreas() { return areas_; }
    const std::vector<const PrintableArea*>& GetAreas() const { return areas_; }

private:
    std::vector<const PrintableArea*> areas_;

    wxDECLARE_DYNAMIC_CLASS(AreasChangedHint);
};
