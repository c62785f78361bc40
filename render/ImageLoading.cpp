#include "render/ImageLoading.h"

#include "render/JPEGLoadHandler.h"
#include "render/PNGLoadHandler.h"
#include "render/TIFFLoadHandler.h"

#include <atomic>

namespace {

std::atomic<uint64_t> g_pixelCap{uint64_t(300) * 1000 * 1000};

// Registers `handler` in place of wx's handler of the same name.
void ReplaceHandler(wxImageHandler* handler)
{
    wxImage::RemoveHandler(handler->GetName());
    wxImage::AddHandler(handler);
}

} // namespace

void InstallImageHandlers()
{
    wxInitAllImageHandlers();
    ReplaceHandler(new JPEGLoadHandler);
    ReplaceHandler(new TIFFLoadHandler);
    ReplaceHandler(new PNGLoadHandler);
}

void SetImagePixelCap(uint64_t pixels) { g_pixelCap.store(pixels, std::memory_order_relaxed); }

uint64_t GetImagePixelCap() { return g_pixelCap.load(std::memory_order_relaxed); }

bool IsWithinImagePixelCap(uint64_t width, uint64_t height)
{
    // Both sides come from 32-bit fields, so the product cannot overflow.
    return width <= UINT32_MAX && height <= UINT32_MAX && width * height <= GetImagePixelCap();
}

bool LoadImageByMime(wxImage& image, wxInputStream& stream, const wxString& mimetype, int index)
{
    const int minWidth = image.GetOptionInt(kImageOptionMinWidth);
    const int minHeight = image.GetOptionInt(kImageOptionMinHeight);
    wxImageHandler* handler = wxImage::FindHandlerMime(mimetype);

    // Fresh image data, as wx makes for a load by MIME type, with the
    // minimums carried over; loading by the handler's type keeps them.
    image = wxImage();
    if (handler == nullptr)
        return false;
    if (minWidth > 0)
        image.SetOption(kImageOptionMinWidth, minWidth);
    if (minHeight > 0)
        image.SetOption(kImageOptionMinHeight, minHeight);
    return image.LoadFile(stream, handler->GetType(), index);
}
