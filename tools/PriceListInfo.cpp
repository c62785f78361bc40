// Prints what a price list offers for a client's formats: per format and
// cover the page-count range with its prices, the copy counts, the options
// with their prices and the quantity discounts; then the shipping and
// payment fees of one shipment (the first priced format, one copy) for
// every country and payment method of the merged country table, as the
// order pages would offer them.
//
//   vellora-price-info [PRICELIST.XML [INSTALLATION-FOLDER]]
//
// Without arguments it reads the demo price list of the served tree and the
// staged demo client of this build. The list is read as the designer reads
// its cache (PriceListStore), so the country table is the one the order
// pages use.

#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"

#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Prints one line, UTF-8, whatever the locale.
void Line(const wxString& text)
{
    // The named buffer keeps the converted bytes alive until printf has read them. The text goes
    // in as an argument and not as the format, because lines with a tax rate or a discount contain
    // percent signs.
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::printf("%s\n", bytes.data());
}

// Takes hundredths of a percent and splits them by division and remainder: 1900 gives "19,00 %"
// and 705 gives "7,05 %", where the padding to two digits keeps the zero.
wxString Percent(int64_t hundredths)
{
    return wxString::Format(L"%lld,%02lld %%", static_cast<long long>(hundredths / 100),
                            static_cast<long long>(hundredths % 100));
}

// Amounts travel through this tool as bare cents. The currency is joined to them only here, from
// the model, so all amounts printed through this function carry the price list's own currency.
wxString Amount(const PriceModel& model, int32_t cents)
{
    return Money(cents, model.GetCurrency()).Format();
}

// The values an option may take: those the layout file names for the format
// and the cover, and the colour-matching value every price list gets.
std::vector<wxString> OptionValues(const PageLayout& layout, const Cover& cover,
                                   const wxString& option)
{
    // The layout's values come first, then those only the cover names, each in the order it is
    // found. A name is taken once: a layout with A and B and a cover with B and C give A, B, C.
    std::vector<wxString> values;
    for (const OwnedList<UserOption>* options : {&layout.GetUserOptions(), &cover.GetUserOptions()})
        for (const UserOption& candidate : *options)
            if (candidate.GetName() == option)
                for (const UserOptionValue& value : candidate.GetValues())
                    if (std::find(values.begin(), values.end(), value.GetName()) == values.end())
                        values.push_back(value.GetName());
    // Steps in only when neither the layout nor the cover names a value for Material; otherwise
    // the list stays as collected.
    if (option == L"Material" && values.empty())
        values.push_back(L"ColorMatch");
    return values;
}

// "<lowest>" or "<lowest> .. <highest>" of a value over the page counts.
wxString Span(const PriceModel& model, const std::vector<int32_t>& amounts)
{
    // The list must not be empty, since both iterators are dereferenced at once. PrintCover keeps
    // to this by skipping empty page tables and by printing "-" for an option without prices.
    // Amounts of 1995, 2495 and 2195 give the span from 1995 to 2495, whatever their order.
    const auto [low, high] = std::minmax_element(amounts.begin(), amounts.end());
    if (*low == *high)
        return Amount(model, *low);
    return Amount(model, *low) + L" .. " + Amount(model, *high);
}

void PrintCover(const PriceModel& model, const PageLayout& layout, const Cover& cover)
{
    Line(L"  " + cover.GetName());
    // A count of 0 stands for any number of copies, priced per copy; every other entry is a set of
    // that size. An empty list means the cover is not offered, and the early return lets the code
    // below use the first entry.
    const std::vector<uint32_t>& copyCounts = model.GetCopyCounts(layout, cover);
    if (copyCounts.empty()) {
        Line(L"    not offered");
        return;
    }
    wxString copies = L"    copy counts:";
    for (uint32_t count : copyCounts)
        copies += count == 0 ? wxString(L" any") : wxString::Format(L" %u", count);
    Line(copies);
    for (uint32_t count : copyCounts) {
        const std::vector<uint32_t>& pages = model.GetPageCountTable(layout, cover, count).GetCounts();
        if (pages.empty())
            continue;
        // The page table is looked up with the count as listed, 0 included, but a price needs a
        // real number of copies. So 0 asks for the price of 1 copy, and 25 stays 25.
        const uint32_t asked = std::max(count, 1u);
        std::vector<int32_t> prices;
        for (uint32_t pageCount : pages)
            prices.push_back(model.GetPrice(layout, cover, pageCount, asked, nullptr)->price.amount);
        const auto first = model.GetPrice(layout, cover, pages.front(), asked, nullptr);
        // Shows the first and last entry of the table and how many there are, because the steps
        // between need not be single pages: 24, 36 and 48 print as "24..48 pages (3 counts)".
        const wxString range =
            pages.size() == 1
                ? wxString::Format(L"%u pages", pages.front())
                : wxString::Format(L"%u..%u pages (%zu counts)", pages.front(), pages.back(),
                                   pages.size());
        // The price span covers all page counts of this set, while the weight belongs to the first
        // page count only, which is why the line names it.
        Line(wxString::Format(L"    %s: %s, %s, weight %d at %u pages",
                              count == 0 ? wxString(L"per copy")
                                         : wxString::Format(L"set of %u", count),
                              range, Span(model, prices), first->weight, pages.front()));
    }
    // Options are priced for the first copy count alone, not for each set, so their spans vary
    // only over the page counts of that one table.
    const uint32_t copiesAsked = std::max(copyCounts.front(), 1u);
    const std::vector<uint32_t>& pages =
        model.GetPageCountTable(layout, cover, copyCounts.front()).GetCounts();
    for (const wxString& option : model.GetOptionNames(layout, cover)) {
        wxString text = L"    option " + option + L":";
        for (const wxString& value : OptionValues(layout, cover, option)) {
            std::vector<int32_t> prices;
            for (uint32_t pageCount : pages)
                prices.push_back(
                    model.GetOptionPrice(layout, cover, pageCount, copiesAsked, option, value).amount);
            // The prices are empty when the page table of the first copy count is; the dash then
            // stands in, because Span cannot take an empty list.
            text += L" " + value + L" " + (prices.empty() ? wxString(L"-") : Span(model, prices));
        }
        Line(text);
    }
}

void PrintDiscounts(const PriceModel& model, const PageLayout& layout, const Cover& cover)
{
    // A null list means there are no discounts for this format and cover, and nothing is printed.
    const DiscountList* discounts = model.GetDiscounts(layout, cover);
    if (discounts == nullptr)
        return;
    for (const Discount& discount : *discounts) {
        wxString amount;
        // The type decides how the stored number is read. An amount of 500 is 5,00 % for a percent
        // discount but 500 cents in the default case, and a manual discount shows no number at
        // all.
        switch (discount.type) {
        case kDiscountPercent: amount = Percent(discount.amount); break;
        case kDiscountManual: amount = L"on the invoice"; break;
        default: amount = Amount(model, discount.amount); break;
        }
        Line(wxString::Format(L"  discount from %u copies: %s (%s)", discount.bookCount, amount,
                              DiscountTypeName(discount.type)));
    }
}

// Looks for the first cover that has both a copy count and a page count, prints the fees for that
// one shipment and stops. If no cover qualifies, it prints nothing.
void PrintShipping(const PriceModel& model, const UserPrefs& prefs, const PageLayoutMap& layouts)
{
    for (const PageLayout& layout : layouts) {
        for (const Cover& cover : layout.GetCovers()) {
            const std::vector<uint32_t>& copies = model.GetCopyCounts(layout, cover);
            if (copies.empty())
                continue;
            const uint32_t asked = std::max(copies.front(), 1u);
            const std::vector<uint32_t>& pages =
                model.GetPageCountTable(layout, cover, copies.front()).GetCounts();
            if (pages.empty())
                continue;
            // This price line supplies the weight and product group that every fee lookup below
            // uses, so all countries and payment methods are compared for the same parcel.
            const auto line = model.GetPrice(layout, cover, pages.front(), asked, nullptr);
            Line(wxString::Format(L"One shipment of %s %s, %u pages, %u %s: %d g, group %s",
                                  layout.GetName(), cover.GetName(), pages.front(), asked,
                                  asked == 1 ? L"copy" : L"copies", line->weight, line->group));
            // The name is the key for both the country record and the shipping cost; the display
            // name is only printed and must not replace it in the lookups.
            for (const wxString& name : prefs.GetCountryNames()) {
                const Country& country = *prefs.FindCountry(name);
                Line(wxString::Format(L"  %s (postcodes of %d digits)", country.GetDisplayName(),
                                      country.GetZipLength()));
                for (PaymentType payment : country.GetPaymentTypes()) {
                    const auto cost =
                        model.GetGroupShippingCost(line->group, line->weight, name, payment, 1);
                    wxString text = L"    " + PaymentTypeName(payment) + L": ";
                    // A negative fee marks a payment method without shipment to this country. Zero
                    // is a real fee and is printed as one.
                    if (cost->shippingFee.amount < 0) {
                        text += L"no shipment";
                    } else {
                        text += ShippingMethodName(cost->method) + L" " +
                                cost->shippingFee.Format() + L", payment fee " +
                                cost->paymentFee.Format();
                        // Shown apart from the two fees before it, and only when there is
                        // something to pay to the courier.
                        if (cost->extraFee.amount != 0)
                            text += L" + " + cost->extraFee.Format() + L" to the courier";
                    }
                    Line(text);
                }
            }
            // Leaves both loops after the first priced cover, which keeps the report to a single
            // shipment.
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    // Silences the log messages of wxWidgets; failures are told by the lines on stderr and the
    // exit code, 2 for wrong usage and 1 for unusable input.
    wxLog::EnableLogging(false);
    if (argc > 3) {
        std::fprintf(stderr, "usage: vellora-price-info [PRICELIST.XML [INSTALLATION-FOLDER]]\n");
        return 2;
    }
    // The two arguments default separately, so a price list given alone is read against the staged
    // client.
    const wxString priceList = wxString::FromUTF8(argc > 1 ? argv[1] : VELLORA_DEMO_PRICE_LIST);
    // Must come before the layouts are loaded, as LoadPageLayouts is not handed a folder.
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(argc > 2 ? argv[2] : VELLORA_STAGE_DIR));
    const std::unique_ptr<PageLayoutMap> layouts = LoadPageLayouts(1);
    if (!ResourceStore::IsValid() || layouts == nullptr) {
        std::fprintf(stderr, "%s holds no valid client\n",
                     static_cast<const char*>(ResourceStore::GetInstallDirectory().utf8_str()));
        return 1;
    }
    // Preferences with the defaults, never saved: they carry the country table.
    UserPrefsStore prefs{wxString()};
    // Loaded before the price list, because the store is given these preferences. They are also
    // declared before the store, so they outlive the pointer it was handed.
    prefs.Load();
    PriceListStore store(priceList, &prefs);
    if (!store.Load()) {
        std::fprintf(stderr, "%s is no readable price list\n",
                     static_cast<const char*>(priceList.utf8_str()));
        return 1;
    }
    const PriceModel& model = *store.GetModel();
    // An expired list is only marked as such; its prices are still printed in full.
    Line(wxString::Format(L"Price list in %s, %s", model.GetCurrency(),
                          model.IsExpired() ? L"expired" : L"valid"));
    if (!model.GetMessage().empty())
        Line(L"Message: " + model.GetMessage());
    if (!model.GetAddress().empty())
        Line(L"Address: " + model.GetAddress());
    Line(wxString());
    for (const PageLayout& layout : *layouts) {
        // Ends up as the first cover of the format, or null when it has none.
        const Cover* anyCover = nullptr;
        for (const Cover& cover : layout.GetCovers())
            anyCover = anyCover != nullptr ? anyCover : &cover;
        // Asked with 0 pages, as only the tax rate and the group are read from the answer, not a
        // price. Without a cover or an answer the heading shows 0,00 % and an empty group.
        const auto line = anyCover != nullptr
                              ? model.GetPrice(layout, *anyCover, 0, 1, nullptr)
                              : nullptr;
        Line(wxString::Format(L"%s (%s), tax %s, group %s", layout.GetName(),
                              PageLayout::GetProductTypeName(layout.GetType()),
                              Percent(line ? line->taxRate : 0), line ? line->group : wxString()));
        for (const Cover& cover : layout.GetCovers())
            PrintCover(model, layout, cover);
        // Discounts are listed once per format, taken from its first cover, whereas prices are
        // printed for every cover.
        if (anyCover != nullptr)
            PrintDiscounts(model, layout, *anyCover);
        Line(wxString());
    }
    PrintShipping(model, *prefs.GetUserPrefs(), *layouts);
    return 0;
}
