/*
 * Finds a work mode by turning the product type into its keyword; a type without one gives null
 * before any lookup.
 */
#include "shell/WorkMode.h"

#include "foundation/ObjectDirectory.h"
#include "resources/PageLayout.h"

wxIMPLEMENT_ABSTRACT_CLASS(WorkMode, wxObject);

WorkMode* FindWorkMode(int productType)
{
    const wxString keyword = PageLayout::GetProductTypeName(productType);
    if (keyword.empty())
        return nullptr;
    return LookupObject<WorkMode>("workmode", keyword);
}
