/*
 * Decodes one picture of a TIFF stream into a wxImage. LoadFile makes sure the source can seek,
 * copying it into memory if it cannot, pairs it with its starting offset in a StreamIO and opens
 * libtiff on that through the callbacks. Decode then checks the size before allocating, reads the
 * whole picture as a 32-bit raster and splits it into colour and alpha planes. Resolution and
 * orientation are set as image options last, and a failure in either step leaves the image
 * destroyed.
 */
#include "render/TIFFLoadHandler.h"

#include "render/ImageLoading.h"

#include <wx/mstream.h>

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// libtiff reads through these callbacks; offsets are relative to where the
// stream stood when loading began, as the file's own offsets are.
struct StreamIO {
    wxInputStream* stream;
    wxFileOffset start;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* io = static_cast<StreamIO*>(handle);
    if (size <= 0)
        return 0;
    // A short read returns the smaller count, which libtiff compares with what it asked for.
    return tmsize_t(io->stream->Read(buffer, size_t(size)).LastRead());
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

// Translates between libtiff's offsets and stream positions: with start 100, a SEEK_SET to 8 seeks
// the stream to 108 and returns 8.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* io = static_cast<StreamIO*>(handle);
    wxFileOffset target;
    switch (whence) {
    case SEEK_SET:
        target = io->start + wxFileOffset(offset);
        break;
    case SEEK_CUR:
        // toff_t is unsigned, so the cast through int64_t is what lets a negative offset step
        // back.
        target = io->stream->TellI() + wxFileOffset(int64_t(offset));
        break;
    case SEEK_END:
        target = io->stream->GetLength() + wxFileOffset(int64_t(offset));
        break;
    default:
        return toff_t(-1);
    }
    if (target < io->start)
        return toff_t(-1);
    const wxFileOffset reached = io->stream->SeekI(target, wxFromStart);
    if (reached == wxInvalidOffset)
        return toff_t(-1);
    return toff_t(reached - io->start);
}

// The stream belongs to LoadFile or its caller, so closing the handle leaves it open.
int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle)
{
    auto* io = static_cast<StreamIO*>(handle);
    const wxFileOffset length = io->stream->GetLength();
    return length == wxInvalidOffset || length < io->start ? 0 : toff_t(length - io->start);
}

// Returning 0 says the file cannot be mapped, which makes libtiff read through ReadProc and
// SeekProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Failures come back as a result; libtiff's messages are dropped here, per
// handle, so the process-wide handlers never run for our loads.
int DropMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

struct RasterFreer {
    void operator()(uint32_t* raster) const { _TIFFfree(raster); }
};

// The handle keeps a pointer to io, so io must outlive it; the options are needed only during the
// open and are freed on return.
std::unique_ptr<TIFF, TiffCloser> OpenTiff(StreamIO& io)
{
    std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), DropMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), DropMessage, nullptr);
    // Strip and tile buffers of a hostile file stay within reason too.
    const uint64_t limit = std::max<uint64_t>(uint64_t(256) << 20, GetImagePixelCap() * 8);
    // tmsize_t is signed, so the limit is capped before the cast; a larger value would turn
    // negative.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(std::min<uint64_t>(limit, INT64_MAX)));
    return std::unique_ptr<TIFF, TiffCloser>(
        TIFFClientOpenExt("image", "r", &io, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                          MapProc, UnmapProc, options.get()));
}

// libtiff hands out premultiplied colour when the file has alpha; wxImage
// keeps colour and alpha apart.
uint8_t Unpremultiply(uint32_t value, uint32_t alpha)
{
    if (alpha == 0 || alpha == 255)
        return uint8_t(value);
    // Adding half of alpha rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. A value above its alpha would pass 255 and is capped.
    const uint32_t v = (value * 255 + alpha / 2) / alpha;
    return uint8_t(v > 255 ? 255 : v);
}

void SetResolutionOptions(TIFF* tif, wxImage& image)
{
    float xres = 0, yres = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) || !TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres))
        return;
    // A file without the unit tag gets libtiff's default, inches.
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_INCH)
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    else if (unit == RESUNIT_CENTIMETER)
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_CM);
    else
        return;
    // The upper bound keeps the conversion to int in range, and NaN fails the comparisons too.
    if (xres > 0 && xres < 1e6f && yres > 0 && yres < 1e6f) {
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, int(xres + 0.5f));
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, int(yres + 0.5f));
    }
}

bool Decode(TIFF* tif, int index, wxImage& image)
{
    // The default index of -1 means the first picture.
    if (!TIFFSetDirectory(tif, tdir_t(index < 0 ? 0 : index)))
        return false;
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height)
        || width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX
        || !IsWithinImagePixelCap(width, height))
        return false;
    // Stays 0 when the file has no tag, and then no orientation option is set.
    uint16_t orientation = 0;
    if (!TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation))
        orientation = 0;

    char message[1024];
    if (!TIFFRGBAImageOK(tif, message))
        return false;
    TIFFRGBAImage rgba;
    if (!TIFFRGBAImageBegin(&rgba, tif, 0, message))
        return false;
    // Asking for the file's own orientation makes libtiff flip nothing: row 0
    // of the raster is the file's first stored row.
    rgba.req_orientation = rgba.orientation;
    const bool hasAlpha = rgba.alpha != 0;
    std::unique_ptr<uint32_t, RasterFreer> raster(
        static_cast<uint32_t*>(_TIFFmalloc(tmsize_t(uint64_t(width) * height * sizeof(uint32_t)))));
    // A failed allocation skips the read but still reaches TIFFRGBAImageEnd, which must follow a
    // successful Begin.
    const bool read = raster && TIFFRGBAImageGet(&rgba, raster.get(), width, height);
    TIFFRGBAImageEnd(&rgba);
    // The false leaves the pixels uncleared, since the loop below writes each of them.
    if (!read || !image.Create(int(width), int(height), false))
        return false;
    if (hasAlpha)
        image.SetAlpha();

    unsigned char* rgb = image.GetData();
    unsigned char* alpha = hasAlpha ? image.GetAlpha() : nullptr;
    const uint64_t count = uint64_t(width) * height;
    const uint32_t* pixel = raster.get();
    for (uint64_t i = 0; i < count; ++i, ++pixel, rgb += 3) {
        const uint32_t a = TIFFGetA(*pixel);
        if (alpha) {
            *alpha++ = uint8_t(a);
            rgb[0] = Unpremultiply(TIFFGetR(*pixel), a);
            rgb[1] = Unpremultiply(TIFFGetG(*pixel), a);
            rgb[2] = Unpremultiply(TIFFGetB(*pixel), a);
        } else {
            rgb[0] = uint8_t(TIFFGetR(*pixel));
            rgb[1] = uint8_t(TIFFGetG(*pixel));
            rgb[2] = uint8_t(TIFFGetB(*pixel));
        }
    }

    // Options live in the image's data, which Create replaces, so they can be set only after it.
    SetResolutionOptions(tif, image);
    if (orientation != 0)
        image.SetOption(kImageOptionOrientation, int(orientation));
    return true;
}

} // namespace

bool TIFFLoadHandler::LoadFile(wxImage* image, wxInputStream& stream, bool, int index)
{
    image->Destroy();

    // libtiff jumps around in the file; a stream that cannot seek is read
    // into memory first.
    std::vector<char> copy;
    // The memory stream reads straight from copy without owning it; declared later, it is
    // destroyed first.
    std::unique_ptr<wxMemoryInputStream> memory;
    wxInputStream* source = &stream;
    if (!stream.IsSeekable() || stream.TellI() == wxInvalidOffset) {
        char chunk[64 * 1024];
        while (stream.CanRead() && !stream.Eof()) {
            const size_t got = stream.Read(chunk, sizeof chunk).LastRead();
            if (got == 0)
                break;
            copy.insert(copy.end(), chunk, chunk + got);
        }
        memory = std::make_unique<wxMemoryInputStream>(copy.data(), copy.size());
        source = memory.get();
    }

    StreamIO io{source, source->TellI()};
    const auto tif = OpenTiff(io);
    if (!tif || !Decode(tif.get(), index, *image)) {
        image->Destroy();
        return false;
    }
    return true;
}
