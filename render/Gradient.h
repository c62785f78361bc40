// The edge fade of an image: which sides fade out. The fifteen gradients are
// registered under "gradient" with keys made of the side initials in the
// order l, r, t, b ("lrtb"); the image box dialog builds such a key and the
// anti-aliased context reads the sides.
#pragma once

#include "foundation/NamedObject.h"

class Gradient : public NamedObject {
public:
    enum Side { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

    // name is also the display name; sides is a bit set of Side values.
    Gradient(const wxString& name, int sides) : NamedObject(name), sides_(sides) {}

    int GetSides() const { return sides_; }

private:
    int sides_;

    wxDECLARE_CLASS(Gradient);
};
