// The preview of a background in the background chooser: a rendered page that this
// proxy owns and deletes, and the background record it shows (not owned), set by
// the chooser right after construction and read back when the user picks
// the preview.
#pragma once

#include "render/RenderedImageProxy.h"

#include <memory>

class Background;

class RenderedImageProxyWithBackground : public RenderedImageProxy {
public:
    // Takes ownership of the page.
    RenderedImageProxyWithBackground(const wxString& name, std::unique_ptr<Renderable> page,
                               const wxSize& size, RenderPass renderPass);
    // Deletes the page before the proxy part goes.
    ~RenderedImageProxyWithBackground() override;

    void SetBackground(const Background* background) { record_ = background; }
    const Background* GetBackground() const { return record_; }

private:
    std::unique_ptr<Renderable> page_;
    const Background* record_ = nullptr;
};
