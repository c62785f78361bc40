// The preview of a layout in the layout chooser: a rendered page that this
// proxy owns and deletes, and the layout record it shows (not owned), set by
// the chooser right after construction and read back when the user picks
// the preview.
#pragma once

#include "render/RenderedImageProxy.h"

#include <memory>

class ContentLayout;

class RenderedImageProxyWithLayout : public RenderedImageProxy {
public:
    // Takes ownership of the page.
    RenderedImageProxyWithLayout(const wxString& name, std::unique_ptr<Renderable> page,
                               const wxSize& size, RenderPass renderPass);
    // Deletes the page before the proxy part goes.
    ~RenderedImageProxyWithLayout() override;

    void SetLayout(const ContentLayout* layout) { record_ = layout; }
    const ContentLayout* GetLayout() const { return record_; }

private:
    std::unique_ptr<Renderable> page_;
    const ContentLayout* record_ = nullptr;
};
