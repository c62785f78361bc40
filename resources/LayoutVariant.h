// A variant of a format, chosen in the new-product wizard: for calendars the
// calendar style, for the other products one "Standard". The module text
// travels with the variant and means something only to the product kind
// that reads it (a calendar's style name).
#pragma once

#include "foundation/NamedObject.h"

class LayoutVariant : public NamedObject {
public:
    LayoutVariant(const wxString& name, const wxString& displayName, const wxString& module)
        : NamedObject(name, displayName), module_(module)
    {
    }

    const wxString& GetModule() const { return module_; }

private:
    wxString module_;

    wxDECLARE_CLASS(LayoutVariant);
};
