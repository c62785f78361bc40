#include "products/GreetingcardWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(GreetingcardWorkMode, WorkMode);

const ProductKind& GreetingcardWorkMode::Kind() const
{
    return ProductKind::kGreetingCard;
}
