#include "products/FoldingcardWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(FoldingcardWorkMode, WorkMode);

const ProductKind& FoldingcardWorkMode::Kind() const
{
    return ProductKind::kFoldingCard;
}
