// An operation that turns a source picture into what a page shows: the
// quarter-turn rotations, the mirrorings and the colour effect. Image proxies
// apply a rotation, then a mirroring, then a colour effect, and map rectangles
// of the filtered picture back to the source with MapRectToSource so crops can
// be read from the source. Filters never change after construction; Apply and
// MapRectToSource leave filter and source alone, so shared instances may be
// used from several threads at once.
#pragma once

#include "foundation/NamedObject.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

class ImageFilter : public NamedObject {
public:
    explicit ImageFilter(const wxString& name) : NamedObject(name) {}

    // The rectangle of the source whose pixels end up in rect of the filtered
    // picture of size filteredSize. out may be &rect (mapping in place); a null
    // out does nothing. Default: rect unchanged (effects move no pixels).
    virtual void MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                 wxRect* out) const;
    // A new picture made from image; image is not changed. An invalid image
    // gives an invalid image.
    virtual wxImage Apply(const wxImage& image) const = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(ImageFilter);
};
