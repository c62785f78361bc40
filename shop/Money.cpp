#include "shop/Money.h"

#include "foundation/XMLValues.h"

wxString Money::Format() const
{
    // The magnitude is taken in 64 bits: the most negative 32-bit amount has
    // no positive counterpart in 32 bits.
    const int64_t value = amount;
    const uint64_t magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
    const auto cents = static_cast<unsigned>(magnitude % 100);

    wxString text = currency;
    text << (value < 0 ? L" -" : L" ");
    text << FormatULong(static_cast<uint32_t>(magnitude / 100)) << L',';
    text << static_cast<wchar_t>(L'0' + cents / 10) << static_cast<wchar_t>(L'0' + cents % 10);
    return text;
}
