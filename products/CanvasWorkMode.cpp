#include "products/CanvasWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(CanvasWorkMode, WorkMode);

const ProductKind& CanvasWorkMode::Kind() const
{
    return ProductKind::kCanvas;
}
