/*
 * Converts between shipping methods and their keywords through one table indexed by the enum
 * value, with its length checked against the method count at compile time.
 */
#include "shop/ShippingMethod.h"

#include "foundation/KeywordTable.h"

#include <iterator>

namespace {

const wchar_t* const kShippingMethodNames[] = {L"Post", L"DHL"};
static_assert(std::size(kShippingMethodNames) == kShippingMethodCount);

} // namespace

wxString ShippingMethodName(int32_t value)
{
    return KeywordName(kShippingMethodNames, value);
}

bool ParseShippingMethod(const wxString& text, ShippingMethod* value)
{
    return ParseKeyword(kShippingMethodNames, text, value);
}
