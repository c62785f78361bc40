// An image proxy whose picture is a rendered book node: the previews of the
// layout and background choosers, pages made only to be looked at. The node
// (a Renderable) is drawn with the anti-aliased context into an offscreen
// image over a background colour; the result is cached, counted against the
// memory budgets and unloaded like any photo.
//
// Rendering: Place(rectangle), Render(context, pass), then Place again with
// the drawn rectangle the node took. The offscreen buffer is kept between
// products of one size: after Unload(kUnloadLarge) the next product of the
// same size is painted over the previous picture; Unload(kUnloadAll) clears
// the buffer, so the next product starts from the background colour.
//
// This class leaves the node to its owner; RenderedImageProxyWithLayout and
// RenderedImageProxyWithBackground own theirs. GUI thread only: every entry
// point asserts it.
#pragma once

#include "render/ImageProxy.h"
#include "render/RenderPass.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class OffscreenBuffer;
class RenderContext;
class Renderable;

class RenderedImageProxy : public ImageProxy {
public:
    // `name` is what GetFileName answers (the choosers pass the key of the
    // layout or background); `size` the preview size; `renderPass` goes to
    // the node's Render unchanged. The node is not owned. White background.
    RenderedImageProxy(const wxString& name, Renderable* renderable, const wxSize& size,
                       RenderPass renderPass);
    ~RenderedImageProxy() override;

    // A valid colour becomes the background of the next fresh buffer; an
    // invalid one is ignored.
    void SetBackgroundColour(const wxColour& colour);
    const wxColour& GetBackgroundColour() const;

    // The node rendered at `size` over the background, as a copy of the
    // buffer's image (the buffer is drawn into again by later products).
    ImagePtr CreateImage(const wxSize& size) override;
    // True when a node is set.
    bool IsOk() const override;
    wxString GetFileName() const override;
    wxSize GetSize() override;
    // Always 1: a rendered page is upright.
    int GetOrientation() override;
    // Drops the products `flags` select; with kUnloadAll also the buffer.
    void Unload(int flags) override;
    void Dump() override;

    // Draws the node into any context, fitted into rect.
    virtual void Render(RenderContext& context, const wxRect& rect);

protected:
    Renderable* GetRenderable() const { return renderable_; }

private:
    const wxString name_;
    Renderable* const renderable_;
    const RenderPass renderPass_;
    const wxSize size_;
    wxColour background_;
    std::unique_ptr<OffscreenBuffer> buffer_;
};
