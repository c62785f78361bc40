/*
 * Turns a drawable node into pictures of a requested size. CreateImage takes a drawing context
 * from the offscreen buffer, lets Render place and draw the node there, and hands out a copy.
 * Successive requests share the node, background and buffer without a lock, which is why the
 * methods here first assert the main thread.
 */
#include "render/RenderedImageProxy.h"

#include "render/Renderable.h"
#include "render/AGGContext.h"
#include "render/OffscreenBuffer.h"

#include <wx/thread.h>

namespace {

void AssertPreviewThread()
{
    // The assertion is compiled out when wxWidgets debugging support is disabled, so callers must
    // keep to the thread themselves.
    wxASSERT_MSG(wxThread::IsMain(), "rendered previews are made on the GUI thread only");
}

} // namespace

RenderedImageProxy::RenderedImageProxy(const wxString& name, Renderable* renderable,
                                       const wxSize& size, RenderPass renderPass)
    : name_(name),
      renderable_(renderable),
      renderPass_(renderPass),
      size_(size),
      background_(255, 255, 255),
      buffer_(std::make_unique<OffscreenBuffer>())
{
    AssertPreviewThread();
}

RenderedImageProxy::~RenderedImageProxy()
{
    AssertPreviewThread();
}

void RenderedImageProxy::SetBackgroundColour(const wxColour& colour)
{
    AssertPreviewThread();
    if (colour.IsOk())
        background_ = colour;
}

const wxColour& RenderedImageProxy::GetBackgroundColour() const
{
    AssertPreviewThread();
    return background_;
}

ImagePtr RenderedImageProxy::CreateImage(const wxSize& size)
{
    AssertPreviewThread();
    // Such a size yields a product holding an invalid image, and the buffer stays untouched.
    if (size.x <= 0 || size.y <= 0)
        return MakeImageProduct(wxImage());
    const wxRect rect(0, 0, size.x, size.y);
    AGGContext* context = buffer_->GetContext(rect, background_);
    Render(*context, rect);
    // A copy: the buffer is painted into again by the next product, while a
    // product handed out must stay as it is.
    return MakeImageProduct(buffer_->GetImage()->Copy());
}

bool RenderedImageProxy::IsOk() const
{
    AssertPreviewThread();
    return renderable_ != nullptr;
}

wxString RenderedImageProxy::GetFileName() const
{
    AssertPreviewThread();
    return name_;
}

wxSize RenderedImageProxy::GetSize()
{
    AssertPreviewThread();
    return size_;
}

int RenderedImageProxy::GetOrientation()
{
    AssertPreviewThread();
    return 1;
}

void RenderedImageProxy::Unload(int flags)
{
    AssertPreviewThread();
    ImageProxy::Unload(flags);
    // The base class does not know the buffer, so it has to be cleared here.
    if (flags & kUnloadAll)
        buffer_->Clear();
}

void RenderedImageProxy::Dump()
{
    AssertPreviewThread();
}

void RenderedImageProxy::Render(RenderContext& context, const wxRect& rect)
{
    AssertPreviewThread();
    // Without a node CreateImage still returns a picture; IsOk tells the cases apart.
    if (!renderable_)
        return;
    renderable_->Place(rect);
    renderable_->Render(context, renderPass_);
    // For a node that uses FitInto with an unchanged size, this keeps rectangle and scale: 400x200
    // fitted into 100x100 stays 100x50 at y 25.
    renderable_->Place(renderable_->GetDrawnRect());
}
