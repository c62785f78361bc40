// Fuzzes the JPEG, TIFF and PNG loaders with their options, the header
// reader (whose answer must match a full-size decode), the JPEG decode of a
// cut (the rows and columns a cut shows, into reused memory) and the Exif
// reader on raw bytes. Input: one byte choosing the format, two bytes of
// minimum width and height (0..255), which also place the cut, then the
// file.

#include "render/ExifOrientation.h"
#include "render/ImageLoading.h"
#include "render/JPEGLoadHandler.h"

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    wxLog::EnableLogging(false);
    InstallImageHandlers();
    // Small enough that a hostile header cannot make one run take seconds.
    SetImagePixelCap(4 * 1000 * 1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadExifOrientation(data, size);
    if (size < 3)
        return 0;
    static const wxBitmapType kTypes[] = {wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_TIFF, wxBITMAP_TYPE_PNG,
                                          wxBITMAP_TYPE_ANY};
    const wxBitmapType type = kTypes[data[0] % 4];
    wxImage image;
    if (data[1] != 0)
        image.SetOption(kImageOptionMinWidth, int(data[1]));
    if (data[2] != 0)
        image.SetOption(kImageOptionMinHeight, int(data[2]));
    ImageFileHeader header;
    const bool fromHeader = ParseImageFileHeader(data + 3, size - 3, type, &header);
    wxMemoryInputStream stream(data + 3, size - 3);
    if (image.LoadFile(stream, type)) {
        // What the header tells is what a full-size decode finds.
        if (fromHeader && data[1] == 0 && data[2] == 0
            && (image.GetSize() != wxSize(header.width, header.height)
                || image.GetOptionInt(kImageOptionOrientation) != header.orientation))
            __builtin_trap();
        // Touch every pixel, so reads of uninitialised or freed rows show up.
        const unsigned char* pixels = image.GetData();
        unsigned sum = 0;
        const size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
        for (size_t i = 0; i < bytes; ++i)
            sum += pixels[i];
        volatile unsigned sink = sum;
        (void)sink;
        (void)image.GetOptionInt(kImageOptionOrientation);
    }
    if (type == wxBITMAP_TYPE_JPEG) {
        // The part of the picture a cut shows, as the order export decodes it.
        wxMemoryInputStream again(data + 3, size - 3);
        static std::vector<unsigned char> pixels; // reused, as a worker's memory is
        wxSize decoded;
        wxRect region;
        const wxRect cut(data[1], data[2], 1 + data[1] % 61, 1 + data[2] % 47);
        if (JPEGLoadHandler::DecodeInto(again, wxSize(data[2], data[1]), cut, pixels, &decoded,
                                        &region)) {
            const size_t bytes = size_t(decoded.x) * size_t(decoded.y) * 3;
            // The cut lies inside what was decoded (in eighths of its pixels).
            if (region.IsEmpty() || !wxRect(0, 0, decoded.x * 8, decoded.y * 8).Contains(region)
                || pixels.size() < bytes)
                __builtin_trap();
            unsigned sum = 0;
            for (size_t i = 0; i < bytes; ++i)
                sum += pixels[i];
            volatile unsigned sink = sum;
            (void)sink;
        }
    }
    return 0;
}
