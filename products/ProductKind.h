// What sets one product kind apart in texts and simple facts: one constant
// record per kind, read by the kind's work mode (KindWorkMode). Keeping the
// kinds as data keeps the seven work modes free of copied logic.
#pragma once

#include <wx/string.h>

// How the product line and the multi-line description are put together.
enum class TitleStyle {
    TypeFormatCoverPages, // "Vellora A4 hoch, Hardcover, 24 Seiten"
    FormatYearMonth,      // "A4 quer, 2025 ab Dezember"
    CoverFormat,          // "Klappkarte A6"
    FormatCover,          // "A2 Flipchart"
    TypeFormatFrame,      // "Leinwand 40x30, Rahmen Keilrahmen"
};

enum class DetailsStyle {
    CoverFormatPages, // binding, format and page count
    FormatPages,
    Format,
};

// What the order readiness check asks when pages are still empty.
enum class EmptyPagesQuestion {
    ChangePageCount, // lists the pages; Yes stops the order
    OrderAnyway,     // lists the pages; Yes orders
    Generic,         // no list; Yes orders
};

struct ProductKind {
    bool canChangePageCount;
    bool hasQuantityList;
    // The page navigator's button set, and the one for products whose
    // pages lie one above the other (cover type "vertical" or "duplex").
    int navigatorLayout;
    int verticalNavigatorLayout;
    const wchar_t* saveLabel;
    const wchar_t* orderLabel;
    const wchar_t* newLabel;
    const wchar_t* quantityOne;   // the text for exactly one
    const wchar_t* quantityOther; // "%u ..." for every other count
    TitleStyle title;
    DetailsStyle details;
    EmptyPagesQuestion emptyPages;
    // How the empty-pages list names the cover (page 0).
    const wchar_t* coverPageName;

    static const ProductKind kPhotoBook;
    static const ProductKind kCalendar;
    static const ProductKind kPostcard;
    static const ProductKind kGreetingCard;
    static const ProductKind kFoldingCard;
    static const ProductKind kFlipchart;
    static const ProductKind kCanvas;
};
