/*
 * Filters a table of page counts down to the rows to offer and words the reason when none fits.
 * Both offer functions walk the counts in table order, ask the PriceText for each candidate, drop
 * the unpriced ones and stop at the row limit. The automatic one first turns the picture count and
 * box limits into a range of content pages, and only counts inside it are priced.
 */
#include "products/PageCountOffer.h"

#include "foundation/Arithmetic.h"
#include "shop/PriceModel.h"
#include "shop/PriceResult.h"

#include <algorithm>

PriceText MakePriceText(const PriceModel& model, const PageLayout& layout, const Cover& cover)
{
    // Captures by reference: the model, layout and cover must outlive the returned function. A
    // missing result or a negative amount means no price.
    return [&model, &layout, &cover](uint32_t pages) -> std::optional<wxString> {
        const std::unique_ptr<PriceResult> result = model.GetPrice(layout, cover, pages, 1, nullptr);
        if (!result || result->price.amount < 0)
            return std::nullopt;
        return result->price.Format();
    };
}

std::vector<PageCountRow> OfferPricedPageCounts(const std::vector<uint32_t>& counts,
                                                const PriceText& price)
{
    std::vector<PageCountRow> rows;
    for (const uint32_t pages : counts) {
        if (rows.size() >= kMaxPageCountRows)
            break;
        const std::optional<wxString> text = price(pages);
        if (!text)
            continue;
        rows.push_back({pages, wxString::Format(L"%u Seiten (%s)", pages, *text)});
    }
    return rows;
}

wxString NoAutoLayoutMessage()
{
    return L"Für dieses Format ist keine automatische Gestaltung möglich.";
}

PageCountOffer OfferAutoBookPageCounts(uint32_t images, uint32_t minBoxes, uint32_t maxBoxes,
                                       bool coverInPageCount, const std::vector<uint32_t>& counts,
                                       const PriceText& price)
{
    PageCountOffer offer;
    if (maxBoxes == 0 || minBoxes == 0 || minBoxes > maxBoxes) {
        // No layout takes pictures: no page count has a minimum to meet.
        offer.message = NoAutoLayoutMessage();
        return offer;
    }
    if (images == 0)
        return offer;
    const int64_t n = images;
    // Rounds up: 50 pictures at up to 4 per page need (50 + 3) / 4 = 13 pages.
    const int64_t minPages = (n + maxBoxes - 1) / maxBoxes;
    // Rounds down, since each page needs minBoxes pictures. With 5 pictures and exactly 4 boxes
    // that gives 1 while minPages is 2; the max raises it to 2, so the range is never empty.
    const int64_t maxPages = std::max<int64_t>(n / minBoxes, minPages);
    std::optional<int64_t> tooFew;
    std::optional<int64_t> tooMany;
    for (const uint32_t pages : counts) {
        if (offer.rows.size() >= kMaxPageCountRows)
            break;
        // Signed: a table entry below the two cover pages has no content
        // pages at all and counts as too few.
        const int64_t content = int64_t(pages) - (coverInPageCount ? 2 : 0);
        if (content <= 0 || content < minPages) {
            // The last short count is kept but, below, the first long one; in an ascending table
            // these are the two nearest to the range.
            tooFew = content;
            continue;
        }
        if (content > maxPages) {
            if (!tooMany)
                tooMany = content;
            continue;
        }
        const std::optional<wxString> text = price(pages);
        if (!text)
            continue;
        const int32_t perPage = MulDivRound(double(n), 1, double(content));
        const wxString label =
            perPage == 1 ? wxString::Format(L"%u Seiten (%s)\nca. 1 Bild pro Seite", pages, *text)
                         : wxString::Format(L"%u Seiten (%s)\nca. %d Bilder pro Seite", pages,
                                            *text, perPage);
        // Checked before the push, so the size is this row's index. Multiplying avoids the
        // rounding in perPage: for 50 pictures, 16 pages give 48 and fail, 17 give 51 and become
        // the default.
        if (offer.defaultRow < 0 && 3 * content >= n)
            offer.defaultRow = int(offer.rows.size());
        offer.rows.push_back({pages, label});
    }
    if (!offer.rows.empty())
        return offer;
    // Misses on both sides, or none at all, leave the message empty.
    if (tooFew && !tooMany)
        offer.message = wxString::Format(
            L"Nicht alle der %u Bilder können auf den verfügbaren %lld Seiten plaziert werden.",
            images, static_cast<long long>(*tooFew));
    else if (tooMany && !tooFew)
        offer.message =
            wxString::Format(L"%u Bilder reichen nicht aus, um mindestens %lld Seiten zu füllen.",
                             images, static_cast<long long>(*tooMany)) +
            (maxPages == 1 ? wxString(L" Diese Bilder füllen höchstens 1 Seite.")
                           : wxString::Format(L" Diese Bilder füllen höchstens %lld Seiten.",
                                              static_cast<long long>(maxPages)));
    return offer;
}
