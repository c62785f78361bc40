/*
 * Stores option prices in a hash map of hash maps, with a separate name list because the map keeps
 * no usable order.
 */
#include "shop/OptionPrices.h"

void OptionPrices::SetPrice(const wxString& option, const wxString& value, int32_t price)
{
    // try_emplace reports whether the option is new, so repeated options list their name once.
    const auto [entry, added] = options_.try_emplace(option);
    if (added)
        names_.Add(option);
    entry->second[value] = price;
}

std::optional<int32_t> OptionPrices::FindPrice(const wxString& option,
                                               const wxString& value) const
{
    const auto entry = options_.find(option);
    if (entry == options_.end())
        return std::nullopt;
    const auto price = entry->second.find(value);
    if (price == entry->second.end())
        return std::nullopt;
    return price->second;
}
