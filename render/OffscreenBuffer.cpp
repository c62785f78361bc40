#include "render/OffscreenBuffer.h"

#include "render/AGGContext.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <cstring>

OffscreenBuffer::OffscreenBuffer() = default;

OffscreenBuffer::~OffscreenBuffer()
{
    // The context draws into the image: it goes first.
    context_.reset();
    image_.reset();
}

AGGContext* OffscreenBuffer::GetContext(const wxRect& rect, const wxColour& background)
{
    if (image_ && context_ && rect == area_)
        return context_.get();
    Clear();
    if (rect.width > 0 && rect.height > 0) {
        image_ = std::make_unique<wxImage>(rect.width, rect.height, false);
        unsigned char* data = image_->GetData();
        const size_t pixels = size_t(rect.width) * size_t(rect.height);
        const bool valid = background.IsOk();
        const unsigned char r = valid ? background.Red() : 0;
        const unsigned char g = valid ? background.Green() : 0;
        const unsigned char b = valid ? background.Blue() : 0;
        if (r == g && g == b) {
            std::memset(data, r, pixels * 3);
        } else {
            for (size_t i = 0; i < pixels; ++i, data += 3) {
                data[0] = r;
                data[1] = g;
                data[2] = b;
            }
        }
    } else {
        // An empty rectangle gets an empty image, on which nothing draws.
        image_ = std::make_unique<wxImage>();
    }
    context_ = std::make_unique<AGGContext>(image_.get(),
                                            wxRect(0, 0, rect.width, rect.height));
    context_->Translate(-rect.x, -rect.y);
    area_ = rect;
    return context_.get();
}

void OffscreenBuffer::DrawTo(wxDC& dc)
{
    if (!image_ || !image_->IsOk())
        return;
    const wxBitmap bitmap(*image_, -1);
    dc.DrawBitmap(bitmap, area_.x, area_.y, false);
}

void OffscreenBuffer::Clear()
{
    context_.reset();
    image_.reset();
}
