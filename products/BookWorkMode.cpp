#include "products/BookWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(BookWorkMode, WorkMode);

const ProductKind& BookWorkMode::Kind() const
{
    return ProductKind::kPhotoBook;
}
