// An option the customer may choose for a product in the cart (paper,
// finishing, a dedication): of a format, or of one of its covers. Single and
// multiple options offer their values; a custom option takes the customer's
// own text and needs none.
#pragma once

#include "foundation/NamedObject.h"
#include "resources/OwnedList.h"
#include "resources/UserOptionValue.h"

#include <cstdint>
#include <memory>

class UserOption : public NamedObject {
public:
    enum Selection : int32_t {
        kSingle = 0,   // "single"
        kMultiple = 1, // "multiple"
        kCustom = 2,   // "custom"
    };

    UserOption(const wxString& name, const wxString& displayName, Selection selection);

    UserOption(const UserOption&) = delete;
    UserOption& operator=(const UserOption&) = delete;

    Selection GetSelection() const { return selection_; }
    const OwnedList<UserOptionValue>& GetValues() const { return values_; }
    const wxString& GetHeading() const { return heading_; }
    const wxString& GetDescription() const { return description_; }

    // Building, by the layout reader.
    void AddValue(std::unique_ptr<UserOptionValue> value) { values_.Add(std::move(value)); }
    void SetHeading(const wxString& heading) { heading_ = heading; }
    void SetDescription(const wxString& description) { description_ = description; }

    // A custom option, or one with at least one value.
    bool IsValid() const { return selection_ == kCustom || !values_.IsEmpty(); }

    // "single", "multiple" or "custom"; "" for any other number.
    static wxString GetSelectionName(int32_t selection);
    // False, leaving `selection` as it was, for any other text.
    static bool ParseSelection(const wxString& text, Selection& selection);

private:
    Selection selection_;
    OwnedList<UserOptionValue> values_;
    wxString heading_;
    wxString description_;

    wxDECLARE_CLASS(UserOption);
};
