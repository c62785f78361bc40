/*
 * Keeps ownership of a rendered page while handing the base proxy a raw pointer to it.
 */
#include "render/RenderedImageProxyWithBackground.h"

#include "render/Renderable.h"

// The base is initialised before page_, so page.get() is read before the move empties the
// parameter.
RenderedImageProxyWithBackground::RenderedImageProxyWithBackground(const wxString& name,
                                                       std::unique_ptr<Renderable> page,
                                                       const wxSize& size, RenderPass renderPass)
    : RenderedImageProxy(name, page.get(), size, renderPass), page_(std::move(page))
{
}

RenderedImageProxyWithBackground::~RenderedImageProxyWithBackground()
{
    page_.reset();
}
