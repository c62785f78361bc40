// The base of the derived proxies: a proxy that makes its products from
// another proxy it wraps, and answers the questions about the file (name,
// times, whether it can be read) from it. Holds one reference on the wrapped
// proxy for its whole life.
#pragma once

#include "foundation/RefPtr.h"
#include "render/ImageProxy.h"

class NestedImageProxy : public ImageProxy {
public:
    // Takes over the caller's reference on `wrapped` (which may be null).
    explicit NestedImageProxy(RefPtr<ImageProxy> wrapped);

    // The wrapped proxy's image at `size`, shared, not copied.
    ImagePtr CreateImage(const wxSize& size) override;
    // The wrapped proxy's; false when there is none.
    bool IsOk() const override;
    wxString GetFileName() const override;
    wxString GetName() const override;
    wxDateTime GetModificationTime() override;
    bool HasChanged() override;
    void SetModificationTime(const wxDateTime& time) override;
    void UpdateModificationTime() override;
    // Drops this proxy's own products; with kUnloadBeneath the wrapped proxy
    // unloads with the same flags.
    void Unload(int flags) override;

    ImageProxy* GetWrapped() const { return wrapped_.get(); }

protected:
    // Shares the other's wrapped proxy (one more reference); no products.
    NestedImageProxy(const NestedImageProxy& other);

private:
    const RefPtr<ImageProxy> wrapped_;
};
