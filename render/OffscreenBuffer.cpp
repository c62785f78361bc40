/*
 * Holds an image and the context drawing into it, and rebuilds both when the rectangle or scale
 * changes. GetContext fills the image and sets the matrix, the caller draws, and DrawTo puts the
 * pixels on the target as a bitmap.
 */
#include "render/OffscreenBuffer.h"

#include "render/AGGContext.h"
#include "foundation/platform/DisplayScale.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

OffscreenBuffer::OffscreenBuffer() = default;

OffscreenBuffer::~OffscreenBuffer()
{
    // The context draws into the image: it goes first.
    context_.reset();
    image_.reset();
}

AGGContext* OffscreenBuffer::GetContext(const wxRect& rect, const wxColour& background,
                                        double scale)
{
    // Clear leaves area_ and scale_ as they were, so the pointers must be tested too.
    if (image_ && context_ && rect == area_ && scale == scale_)
        return context_.get();
    Clear();
    const int width = ToDevicePixels(rect.width, scale);
    const int height = ToDevicePixels(rect.height, scale);
    if (width > 0 && height > 0) {
        // Not zeroed here, since the fill below writes every byte.
        image_ = std::make_unique<wxImage>(width, height, false);
        unsigned char* data = image_->GetData();
        const size_t pixels = size_t(width) * size_t(height);
        const bool valid = background.IsOk();
        const unsigned char r = valid ? background.Red() : 0;
        const unsigned char g = valid ? background.Green() : 0;
        const unsigned char b = valid ? background.Blue() : 0;
        // Equal channels make all bytes the same, so one memset does.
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
    context_ = std::make_unique<AGGContext>(image_.get(), wxRect(0, 0, std::max(width, 0),
                                                                 std::max(height, 0)));
    if (scale != 1.0) {
        context_->Scale(scale, scale);
        context_->SetDeviceScale(scale);
    }
    // The offset is in units of rect, hence after the scaling: at scale 2 and rect.x 100, x 110
    // lands on pixel 20.
    context_->Translate(-rect.x, -rect.y);
    area_ = rect;
    scale_ = scale;
    return context_.get();
}

void OffscreenBuffer::DrawTo(wxDC& dc)
{
    if (!image_ || !image_->IsOk())
        return;
    // With the scale given, 200 pixels at scale 2 cover 100 units.
    const wxBitmap bitmap(*image_, -1, scale_);
    dc.DrawBitmap(bitmap, area_.x, area_.y, false);
}

void OffscreenBuffer::Clear()
{
    context_.reset();
    image_.reset();
}
