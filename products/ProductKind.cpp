/*
 * Defines the seven constant records that give each product kind its German labels, quantity
 * texts, navigator button sets and text styles. The initialisers are positional, so a value gets
 * its meaning only from its place in the struct's field order. A field that is inserted or moved
 * must be changed in all seven records, because neighbouring bools, ints or strings would still
 * compile in the wrong place.
 */
#include "products/ProductKind.h"

const ProductKind ProductKind::kPhotoBook = {
    true, false, 0, 0,
    L"Vellora speichern", L"Vellora bestellen...", L"Neues Vellora...",
    L"1 Vellora", L"%u Velloras",
    TitleStyle::TypeFormatCoverPages, DetailsStyle::CoverFormatPages,
    EmptyPagesQuestion::ChangePageCount, L"Umschlag",
};

// One and many read alike here, yet both texts are needed: the first is fixed, the second is a
// format that takes an unsigned count.
const ProductKind ProductKind::kCalendar = {
    false, false, 0, 0,
    L"Kalender speichern", L"Kalender bestellen...", L"Neuer Kalender...",
    L"1 Kalender", L"%u Kalender",
    TitleStyle::FormatYearMonth, DetailsStyle::FormatPages,
    EmptyPagesQuestion::OrderAnyway, L"Vorderseite",
};

const ProductKind ProductKind::kPostcard = {
    false, true, 1, 1,
    L"Postkarte speichern", L"Postkarte bestellen...", L"Neue Postkarte...",
    L"1 Postkarte", L"%u Postkarten",
    TitleStyle::CoverFormat, DetailsStyle::Format,
    EmptyPagesQuestion::Generic, L"",
};

const ProductKind ProductKind::kGreetingCard = {
    false, true, 3, 3,
    L"Grußkarte speichern", L"Grußkarte bestellen...", L"Neue Grußkarte...",
    L"1 Grußkarte", L"%u Grußkarten",
    TitleStyle::CoverFormat, DetailsStyle::Format,
    EmptyPagesQuestion::Generic, L"",
};

// The only record whose two navigator layouts differ: button set 2 normally, 4 when the pages lie
// one above the other.
const ProductKind ProductKind::kFoldingCard = {
    false, true, 2, 4,
    L"Klappkarte speichern", L"Klappkarte bestellen...", L"Neue Klappkarte...",
    L"1 Klappkarte", L"%u Klappkarten",
    TitleStyle::CoverFormat, DetailsStyle::Format,
    EmptyPagesQuestion::Generic, L"",
};

const ProductKind ProductKind::kFlipchart = {
    false, true, 1, 1,
    L"Flipchart speichern", L"Flipchart bestellen...", L"Neues Flipchart...",
    L"1 Flipchart", L"%u Flipcharts",
    TitleStyle::FormatCover, DetailsStyle::Format,
    EmptyPagesQuestion::Generic, L"",
};

const ProductKind ProductKind::kCanvas = {
    false, false, 1, 1,
    L"Leinwand speichern", L"Leinwand bestellen...", L"Neue Leinwand...",
    L"1 Leinwand", L"%u Leinwände",
    TitleStyle::TypeFormatFrame, DetailsStyle::Format,
    EmptyPagesQuestion::Generic, L"",
};
