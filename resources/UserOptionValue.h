// One value a customer may pick for a user option: its key (the name, which
// is also its display name) and the text shown for it.
#pragma once

#include "foundation/NamedObject.h"

class UserOptionValue : public NamedObject {
public:
    explicit UserOptionValue(const wxString& name) : NamedObject(name) {}

    const wxString& GetText() const { return text_; }
    void SetText(const wxString& text) { text_ = text; }

private:
    wxString text_;

    wxDECLARE_CLASS(UserOptionValue);
};
