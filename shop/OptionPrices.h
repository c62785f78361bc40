// The prices of option values for one cover or one page-count record of the
// price list: option name -> value name -> price in cents (for one copy, or
// for the whole quantity of a set record). The option names are kept in the
// order they first arrived, which is the order the cart offers them in.
#pragma once

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

class OptionPrices {
public:
    // Sets the value's price, replacing an earlier one; a new option's name
    // goes to the end of the name list.
    void SetPrice(const wxString& option, const wxString& value, int32_t price);

    // The value's price, or nothing when the option or the value is unknown.
    std::optional<int32_t> FindPrice(const wxString& option, const wxString& value) const;

    const wxArrayString& GetOptionNames() const { return names_; }

private:
    using ValuePrices = std::unordered_map<wxString, int32_t, wxStringHash, wxStringEqual>;

    std::unordered_map<wxString, ValuePrices, wxStringHash, wxStringEqual> options_;
    wxArrayString names_;
};
