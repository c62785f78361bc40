// The factory the application uses for every photo: one PreshrinkImageProxy
// per path, pre-shrinking into the maximum size given at construction (the
// application passes GetDisplayPreshrinkSize()).
#pragma once

#include "render/CachingImageProxyFactory.h"

class PreshrinkImageProxyFactory : public CachingImageProxyFactory {
public:
    explicit PreshrinkImageProxyFactory(const wxSize& maximum) : maximum_(maximum) {}

    const wxSize& GetMaximumSize() const { return maximum_; }

    // The square whose side is a quarter of the display's width: what views,
    // choosers and previews show at most. GUI thread only.
    static wxSize GetDisplayPreshrinkSize();

protected:
    RefPtr<ImageProxy> CreateProxy(const wxString& path, const wxString& name,
                                   wxBitmapType type) override;

private:
    const wxSize maximum_;
};
