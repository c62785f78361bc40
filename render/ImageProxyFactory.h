// Hands out image proxies by path. The application keeps one factory (a
// PreshrinkImageProxyFactory) for every photo; the book model and the
// preload thread ask it.
#pragma once

#include "foundation/RefPtr.h"
#include "render/ImageProxy.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class ImageProxyFactory {
public:
    virtual ~ImageProxyFactory() = default;

    // The proxy for the picture file `path`, to be shown as `name`, decoded
    // as `type` (wxBITMAP_TYPE_ANY = 50: any type). Never null.
    virtual RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                        wxBitmapType type) = 0;
};
