// How a parcel travels to the customer. The price list names the method of
// each weight class with these keywords, the price model hands it on with the
// shipping cost, and the order document writes its keyword.
//
// ShippingMethodName gives the empty text for a value outside the table.
// ParseShippingMethod compares exactly (case-sensitive, whole text); for any
// other text it returns false and leaves `*value` untouched.
#pragma once

#include <wx/string.h>

#include <cstdint>

enum ShippingMethod : int32_t {
    kShippingPost = 0, // "Post"
    kShippingDHL = 1,  // "DHL"
};
inline constexpr int32_t kShippingMethodCount = 2;

wxString ShippingMethodName(int32_t value);
bool ParseShippingMethod(const wxString& text, ShippingMethod* value);
