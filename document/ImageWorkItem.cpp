/*
 * Makes a picture's proxy produce its thumbnail size ahead of painting, and marks the picture as
 * no longer queued once the item is destroyed.
 */
#include "document/ImageWorkItem.h"

#include "render/RectHelpers.h"

ImageWorkItem::ImageWorkItem(std::shared_ptr<ImageListImageEntry::Picture> picture,
                             const wxSize& box)
    : picture_(std::move(picture)), box_(box)
{
}

ImageWorkItem::~ImageWorkItem()
{
    // Cleared here rather than in Run, so an item deleted before it ran stops counting as queued
    // too.
    picture_->queued.store(false);
}

void ImageWorkItem::Run()
{
    if (ImageProxy* proxy = picture_->proxy.get())
        proxy->GetImage(FittedSize(*proxy, box_));
}

wxSize ImageWorkItem::FittedSize(ImageProxy& proxy, const wxSize& box)
{
    const wxSize size = proxy.GetSize();
    wxRect fitted;
    FitRect(wxRect(size), wxRect(box), &fitted, wxALIGN_CENTER);
    // A picture without a size (broken file) still gets its placeholder.
    if (fitted.width <= 0 || fitted.height <= 0)
        return box;
    return fitted.GetSize();
}
