// A predefined background of a format: a colour or an image, offered for the
// pages of its range. The background chooser lists those that match the
// pages shown; a background dropped on a page is found by name in the
// book's format.
#pragma once

#include "foundation/NamedObject.h"
#include "resources/RangeRestricted.h"

#include <wx/colour.h>

class Background : public NamedObject, public RangeRestricted {
public:
    enum Type : int32_t {
        kColour = 0, // "color"
        kImage = 1,  // "image"
    };

    // A colour background reads `content` as six hexadecimal digits
    // "rrggbb" (the empty text gives the invalid colour) and keeps an empty
    // content. An image background keeps `content` as its image path, which
    // the caller has made absolute, and the colour black.
    Background(const wxString& name, const wxString& displayName, Type type,
               const wxString& content, uint32_t range);

    Type GetType() const { return type_; }
    // The image path of an image background; empty for a colour background.
    const wxString& GetContent() const { return content_; }
    const wxColour& GetColour() const { return colour_; }

    // "color" or "image"; "" for any other number.
    static wxString GetBackgroundTypeName(int32_t type);
    // False, leaving `type` as it was, for any text but the two keywords.
    static bool ParseBackgroundType(const wxString& text, Type& type);

private:
    Type type_;
    wxString content_;
    wxColour colour_;

    wxDECLARE_CLASS(Background);
};
