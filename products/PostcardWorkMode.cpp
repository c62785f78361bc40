#include "products/PostcardWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(PostcardWorkMode, WorkMode);

const ProductKind& PostcardWorkMode::Kind() const
{
    return ProductKind::kPostcard;
}
