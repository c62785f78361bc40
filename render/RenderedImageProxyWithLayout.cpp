/*
 * Owns the rendered page whose raw pointer the base proxy is given.
 */
#include "render/RenderedImageProxyWithLayout.h"

#include "render/Renderable.h"

// Bases are initialised before members, so the base gets its pointer before the move leaves page
// null.
RenderedImageProxyWithLayout::RenderedImageProxyWithLayout(const wxString& name,
                                                       std::unique_ptr<Renderable> page,
                                                       const wxSize& size, RenderPass renderPass)
    : RenderedImageProxy(name, page.get(), size, renderPass), page_(std::move(page))
{
}

RenderedImageProxyWithLayout::~RenderedImageProxyWithLayout()
{
    page_.reset();
}
