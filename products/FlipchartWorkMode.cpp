#include "products/FlipchartWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(FlipchartWorkMode, WorkMode);

const ProductKind& FlipchartWorkMode::Kind() const
{
    return ProductKind::kFlipchart;
}
