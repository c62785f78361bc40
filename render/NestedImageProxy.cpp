/*
 * Passes questions about the file, and changes to its times, on to the wrapped proxy. Without one,
 * queries give an empty or false answer, images come out black and changes do nothing.
 */
#include "render/NestedImageProxy.h"

NestedImageProxy::NestedImageProxy(RefPtr<ImageProxy> wrapped) : wrapped_(std::move(wrapped)) {}

// Both copies use one wrapped proxy, so an unload beneath through either reaches it for both.
NestedImageProxy::NestedImageProxy(const NestedImageProxy& other)
    : ImageProxy(other), wrapped_(other.wrapped_)
{
}

ImagePtr NestedImageProxy::CreateImage(const wxSize& size)
{
    if (!wrapped_)
        return MakeBlackImage(size);
    return wrapped_->GetImage(size);
}

bool NestedImageProxy::IsOk() const { return wrapped_ && wrapped_->IsOk(); }

wxString NestedImageProxy::GetFileName() const
{
    return wrapped_ ? wrapped_->GetFileName() : wxString();
}

wxString NestedImageProxy::GetName() const
{
    return wrapped_ ? wrapped_->GetName() : wxString();
}

wxDateTime NestedImageProxy::GetModificationTime()
{
    return wrapped_ ? wrapped_->GetModificationTime() : wxDateTime();
}

bool NestedImageProxy::HasChanged() { return wrapped_ && wrapped_->HasChanged(); }

void NestedImageProxy::SetModificationTime(const wxDateTime& time)
{
    if (wrapped_)
        wrapped_->SetModificationTime(time);
}

void NestedImageProxy::UpdateModificationTime()
{
    if (wrapped_)
        wrapped_->UpdateModificationTime();
}

void NestedImageProxy::Unload(int flags)
{
    DropProducts(flags);
    // The flags go on unchanged, so kUnloadBeneath travels down through a chain of nested proxies.
    if ((flags & kUnloadBeneath) && wrapped_)
        wrapped_->Unload(flags);
}
