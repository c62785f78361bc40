/*
 * Hands the same maximum size to each new proxy and derives a square preview size from the
 * display.
 */
#include "render/PreshrinkImageProxyFactory.h"

#include "render/PreshrinkImageProxy.h"

#include <wx/gdicmn.h>

wxSize PreshrinkImageProxyFactory::GetDisplayPreshrinkSize()
{
    // Integer division: a width of 1366 gives 341.
    const int side = wxGetDisplaySize().x / 4;
    return wxSize(side, side);
}

RefPtr<ImageProxy> PreshrinkImageProxyFactory::CreateProxy(const wxString& path, const wxString& name,
                                                           wxBitmapType type)
{
    return MakeRef<PreshrinkImageProxy>(path, name, maximum_, type);
}
