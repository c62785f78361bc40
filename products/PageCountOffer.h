// Which page counts the photo-book wizard offers, with their labels: the
// decisions behind the page-count buttons, apart from the buttons, so they
// can be checked without a window.
//
// Prices come in through a PriceText: the formatted price of one copy with
// that many pages, or nothing when the price list has no price for it.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Cover;
class PageLayout;
class PriceModel;

using PriceText = std::function<std::optional<wxString>(uint32_t pages)>;

struct PageCountRow {
    uint32_t pages = 0;
    wxString label;
};

struct PageCountOffer {
    std::vector<PageCountRow> rows;
    // The row chosen in advance, -1 for none.
    int defaultRow = -1;
    // Why no row is offered; empty when nothing needs saying.
    wxString message;
};

// At most this many page counts are offered.
inline constexpr size_t kMaxPageCountRows = 30;

// The price of one copy of (layout, cover) by page count, from the model.
PriceText MakePriceText(const PriceModel& model, const PageLayout& layout, const Cover& cover);

// The self-designed book: the table's priced counts in its order, the first
// 30 of them, labelled "<n> Seiten (<price>)".
std::vector<PageCountRow> OfferPricedPageCounts(const std::vector<uint32_t>& counts,
                                                const PriceText& price);

// The automatically filled book for `images` pictures and layouts of
// minBoxes to maxBoxes picture boxes: the table's priced counts whose content
// pages (two fewer when the cover counts among the pages) take the pictures,
// labelled with the pictures per page; the default is the first with at most
// three pictures per page. Without a layout holding pictures (maxBoxes 0)
// nothing is offered and the message says so; too few pictures for the
// smallest count: the message says how many pages they fill.
PageCountOffer OfferAutoBookPageCounts(uint32_t images, uint32_t minBoxes, uint32_t maxBoxes,
                                       bool coverInPageCount, const std::vector<uint32_t>& counts,
                                       const PriceText& price);

// The notice for a format without a content layout that holds pictures.
wxString NoAutoLayoutMessage();
