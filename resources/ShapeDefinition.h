// A frame shape or clip-art graphic that the client offers: its key and
// display name, the archive entry of its SVG picture and, for border frames,
// the entry of the interior picture that photos are cut to. The resource
// store builds the drawable shape or graphic from it on demand.
#pragma once

#include "foundation/NamedObject.h"

class ShapeDefinition : public NamedObject {
public:
    ShapeDefinition(const wxString& name, const wxString& displayName, const wxString& svgEntry,
                    const wxString& interiorEntry, bool colored, bool onTop);

    const wxString& GetSVGEntry() const { return svgEntry_; }
    // Empty when the shape has no interior picture.
    const wxString& GetInteriorEntry() const { return interiorEntry_; }
    // The border picture keeps its own colours.
    bool IsColored() const { return colored_; }
    // The border picture is drawn over the photo.
    bool IsOnTop() const { return onTop_; }

private:
    wxString svgEntry_;
    wxString interiorEntry_;
    bool colored_;
    bool onTop_;
};
