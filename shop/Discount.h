// One quantity discount of a product in the price list: from `bookCount`
// copies on, the line price is reduced by a fixed amount, by a percentage,
// or by an amount the lab sets on the invoice ("manual", which the summary
// lists without an amount). The price model chooses one per line.
//
// DiscountTypeName gives the empty text for a value outside the table;
// ParseDiscountType compares exactly and, on any other text, returns false
// and leaves `*value` untouched.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

enum DiscountType : int32_t {
    kDiscountFixed = 0,   // "fixed": `amount` cents off the line
    kDiscountPercent = 1, // "percent": `amount` hundredths of a percent off
    kDiscountManual = 2,  // "manual": shown on the invoice, 0 here
};
inline constexpr int32_t kDiscountTypeCount = 3;

wxString DiscountTypeName(int32_t value);
bool ParseDiscountType(const wxString& text, DiscountType* value);

struct Discount {
    Discount(uint32_t bookCount, DiscountType type, int32_t amount)
        : bookCount(bookCount), type(type), amount(amount) {}

    // The discount on a line price, in cents: the amount for "fixed", the
    // share rounded half away from zero for "percent", 0 for "manual"; never
    // above the price (nor 0 without one); below 0 for a surcharge.
    int32_t GetDiscount(int32_t price) const;

    uint32_t bookCount;
    DiscountType type;
    int32_t amount;
};

// A product's discounts in the order the price list gives them.
using DiscountList = std::vector<Discount>;
