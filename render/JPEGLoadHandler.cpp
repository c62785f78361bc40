#include "render/JPEGLoadHandler.h"

#include "render/ExifOrientation.h"
#include "render/ImageLoading.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which must not return; we
// leave with longjmp back into Decode(). Everything libjpeg allocates lives in
// its own pools (freed by jpeg_destroy_decompress), and the function that
// calls setjmp holds no object with a destructor, so the jump skips nothing.

namespace {

constexpr size_t kInputBufferSize = 64 * 1024;
// Progressive files need about ten scans; thousands of empty ones only make a
// hostile file decode for minutes.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    jpeg_error_mgr pub; // first: libjpeg sees only this part
    std::jmp_buf jump;
};

struct StreamSource {
    jpeg_source_mgr pub; // first: libjpeg sees only this part
    wxInputStream* stream;
    JOCTET* buffer;
    bool started;  // some bytes have been read
    bool ranOut;   // the stream ended while libjpeg still wanted data
};

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    StreamSource source;
    jpeg_progress_mgr progress;
};

struct Request {
    int minWidth, minHeight, maxWidth, maxHeight;
    // Stored pixels; empty: the whole picture.
    wxRect cut;
};

// Where the decoded rows go: new memory of `image`, or `buffer`, which the
// caller reuses from one picture to the next.
struct Output {
    wxImage* image = nullptr;
    std::vector<unsigned char>* buffer = nullptr;
};

struct Result {
    uint32_t storedWidth, storedHeight;
    uint32_t width, height; // decoded
    wxRect region;          // the cut in eighths of the decoded pixels
    uint16_t orientation;
    uint8_t densityUnit; // 0 none, 1 dots per inch, 2 dots per cm
    uint16_t xDensity, yDensity;
};

[[noreturn]] void ExitOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Failures come back as a result; libjpeg's messages are never printed.
void DiscardMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    size_t got = src->stream->Read(src->buffer, kInputBufferSize).LastRead();
    if (got == 0) {
        if (!src->started)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Hand libjpeg an end marker so that it stops; Decode() then refuses
        // the picture as truncated.
        src->ranOut = true;
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->started = true;
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = got;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count)
{
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    if (count <= 0)
        return;
    size_t remaining = size_t(count);
    while (remaining > src->pub.bytes_in_buffer) {
        remaining -= src->pub.bytes_in_buffer;
        FillInput(cinfo);
        if (src->ranOut)
            return; // leave the end marker in place
    }
    src->pub.next_input_byte += remaining;
    src->pub.bytes_in_buffer -= remaining;
}

void LimitScans(j_common_ptr cinfo)
{
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kMaxScans)
        ERREXIT(cinfo, JERR_NOTIMPL);
}

uint8_t Clamp255(unsigned value) { return value > 255 ? 255 : uint8_t(value); }

// CMYK as libjpeg delivers it: Adobe files store the inks inverted.
void ConvertCmykRow(const JSAMPLE* in, unsigned char* out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = Clamp255((c * k + 127) / 255);
        out[1] = Clamp255((m * k + 127) / 255);
        out[2] = Clamp255((y * k + 127) / 255);
    }
}

bool Abandon(Decoder& d, const Output& output)
{
    jpeg_destroy_decompress(&d.cinfo);
    if (output.image)
        output.image->Destroy();
    return false;
}

// Room for width x height RGB pixels in `output`; null when there is none.
unsigned char* MakeRoom(const Output& output, JDIMENSION width, JDIMENSION height)
{
    if (output.image)
        return output.image->Create(int(width), int(height), false) ? output.image->GetData()
                                                                   : nullptr;
    const size_t bytes = size_t(width) * height * 3;
    // Grown only: the pages already touched serve the next picture as they are.
    if (output.buffer->size() < bytes) {
        try {
            output.buffer->resize(bytes);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return output.buffer->data();
}

bool Decode(Decoder& d, const Output& output, const Request& request, Result& result)
{
    d.cinfo.err = jpeg_std_error(&d.error.pub);
    d.error.pub.error_exit = ExitOnError;
    d.error.pub.output_message = DiscardMessage;
    if (setjmp(d.error.jump))
        return Abandon(d, output);

    jpeg_create_decompress(&d.cinfo);
    d.source.buffer = static_cast<JOCTET*>((*d.cinfo.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_PERMANENT, kInputBufferSize));
    d.source.pub.init_source = InitSource;
    d.source.pub.fill_input_buffer = FillInput;
    d.source.pub.skip_input_data = SkipInput;
    d.source.pub.resync_to_restart = jpeg_resync_to_restart;
    d.source.pub.term_source = TermSource;
    d.cinfo.src = &d.source.pub;
    d.progress.progress_monitor = LimitScans;
    d.cinfo.progress = &d.progress;

    // Exif lives in APP1; keep those segments whole to read the orientation.
    jpeg_save_markers(&d.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.cinfo, TRUE);

    result.storedWidth = d.cinfo.image_width;
    result.storedHeight = d.cinfo.image_height;
    if (!IsWithinImagePixelCap(result.storedWidth, result.storedHeight))
        return Abandon(d, output);

    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    d.cinfo.scale_num = unsigned(JPEGLoadHandler::ChooseScaleNumerator(
        result.storedWidth, result.storedHeight, request.minWidth, request.minHeight,
        request.maxWidth, request.maxHeight));
    d.cinfo.scale_denom = 8;

    // Several Exif segments: a later one that names an orientation wins.
    result.orientation = 0;
    for (jpeg_saved_marker_ptr marker = d.cinfo.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        const uint16_t found = ReadExifOrientation(marker->data, marker->data_length);
        if (found != 0)
            result.orientation = found;
    }

    jpeg_start_decompress(&d.cinfo);
    if (d.cinfo.output_components != (cmyk ? 4 : 3))
        return Abandon(d, output);
    // The cut in eighths of the decoded pixels (each block of 8 stored
    // pixels decodes into N), and the decoded pixels that hold it: its rows
    // and the band of its columns, which libjpeg starts at a block boundary.
    // Nothing else is made into pixels.
    const wxRect stored(0, 0, int(result.storedWidth), int(result.storedHeight));
    const wxRect wanted = request.cut.IsEmpty() ? stored : request.cut.Intersect(stored);
    if (wanted.IsEmpty())
        return Abandon(d, output);
    const int n = int(d.cinfo.scale_num);
    const wxRect eighths(wanted.x * n, wanted.y * n, wanted.width * n, wanted.height * n);
    const JDIMENSION top = JDIMENSION(eighths.y / 8);
    const JDIMENSION bottom =
        std::min(d.cinfo.output_height, JDIMENSION((eighths.GetBottom() + 8) / 8));
    JDIMENSION bandX = JDIMENSION(eighths.x / 8);
    JDIMENSION bandWidth =
        std::min(d.cinfo.output_width, JDIMENSION((eighths.GetRight() + 8) / 8)) - bandX;
    if (bandWidth < d.cinfo.output_width)
        jpeg_crop_scanline(&d.cinfo, &bandX, &bandWidth);
    else
        bandX = 0;
    const JDIMENSION width = d.cinfo.output_width;
    const JDIMENSION height = bottom - top;
    unsigned char* pixels = MakeRoom(output, width, height);
    if (pixels == nullptr)
        return Abandon(d, output);

    JSAMPARRAY cmykRow = nullptr;
    if (cmyk)
        cmykRow = (*d.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.cinfo),
                                               JPOOL_IMAGE, width * 4, 1);
    if (top > 0)
        jpeg_skip_scanlines(&d.cinfo, top);
    while (d.cinfo.output_scanline < bottom) {
        unsigned char* out = pixels + size_t(d.cinfo.output_scanline - top) * width * 3;
        if (cmyk) {
            if (jpeg_read_scanlines(&d.cinfo, cmykRow, 1) != 1)
                return Abandon(d, output);
            ConvertCmykRow(cmykRow[0], out, width, d.cinfo.saw_Adobe_marker);
        } else {
            JSAMPROW row = out;
            if (jpeg_read_scanlines(&d.cinfo, &row, 1) != 1)
                return Abandon(d, output);
        }
    }
    // The rows below are read too, without making pixels of them, so that
    // a file cut short is refused whichever part of it is asked for. Only
    // the very last row is decoded: libjpeg skips to the end of a picture
    // without reading what is left of the file.
    if (d.cinfo.output_scanline < d.cinfo.output_height) {
        if (d.cinfo.output_height - d.cinfo.output_scanline > 1)
            jpeg_skip_scanlines(&d.cinfo, d.cinfo.output_height - d.cinfo.output_scanline - 1);
        JSAMPARRAY last = (*d.cinfo.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_IMAGE, width * (cmyk ? 4 : 3), 1);
        if (jpeg_read_scanlines(&d.cinfo, last, 1) != 1)
            return Abandon(d, output);
    }
    // Pixels made up after the data ended would be a half picture.
    if (d.source.ranOut)
        return Abandon(d, output);

    result.region = wxRect(eighths.x - int(bandX) * 8, eighths.y - int(top) * 8, eighths.width,
                           eighths.height);
    result.width = width;
    result.height = height;
    result.densityUnit = d.cinfo.density_unit;
    result.xDensity = d.cinfo.X_density;
    result.yDensity = d.cinfo.Y_density;
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

} // namespace

int JPEGLoadHandler::ChooseScaleNumerator(uint32_t width, uint32_t height, int minWidth,
                                          int minHeight, int maxWidth, int maxHeight)
{
    const uint64_t w = width, h = height;
    auto scaledWidth = [w](int n) { return w * uint64_t(n) / 8; };
    auto scaledHeight = [h](int n) { return h * uint64_t(n) / 8; };

    int numerator = 8;
    if (maxWidth > 0 || maxHeight > 0) {
        while (numerator > 1
               && ((maxWidth > 0 && scaledWidth(numerator) > uint64_t(maxWidth))
                   || (maxHeight > 0 && scaledHeight(numerator) > uint64_t(maxHeight))))
            numerator /= 2;
    }
    const uint64_t wantWidth = minWidth > 0 ? uint64_t(minWidth) : 0;
    const uint64_t wantHeight = minHeight > 0 ? uint64_t(minHeight) : 0;
    if (wantWidth == 0 && wantHeight == 0)
        return numerator;
    // Floor division, as libjpeg's own scaled size is rounded up: the chosen
    // scale never falls below the minimum.
    int chosen = numerator;
    for (int n = numerator; n >= 1; --n) {
        if (scaledWidth(n) < wantWidth || scaledHeight(n) < wantHeight)
            break;
        chosen = n;
    }
    return chosen;
}

bool JPEGLoadHandler::DecodeInto(wxInputStream& stream, const wxSize& minimum, const wxRect& cut,
                                 std::vector<unsigned char>& pixels, wxSize* size, wxRect* region)
{
    Decoder decoder{};
    Result result{};
    decoder.source.stream = &stream;
    Output output;
    output.buffer = &pixels;
    if (!Decode(decoder, output, Request{minimum.x, minimum.y, 0, 0, cut}, result))
        return false;
    *size = wxSize(int(result.width), int(result.height));
    *region = result.region;
    return true;
}

bool JPEGLoadHandler::LoadFile(wxImage* image, wxInputStream& stream, bool, int)
{
    const Request request{image->GetOptionInt(kImageOptionMinWidth),
                          image->GetOptionInt(kImageOptionMinHeight),
                          image->GetOptionInt(wxIMAGE_OPTION_MAX_WIDTH),
                          image->GetOptionInt(wxIMAGE_OPTION_MAX_HEIGHT), wxRect()};
    image->Destroy();

    Decoder decoder{};
    Result result{};
    decoder.source.stream = &stream;
    Output output;
    output.image = image;
    if (!Decode(decoder, output, request, result))
        return false;

    if (uint32_t(image->GetWidth()) != result.storedWidth
        || uint32_t(image->GetHeight()) != result.storedHeight) {
        image->SetOption(wxIMAGE_OPTION_ORIGINAL_WIDTH, int(result.storedWidth));
        image->SetOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT, int(result.storedHeight));
    }
    if (result.orientation != 0)
        image->SetOption(kImageOptionOrientation, int(result.orientation));
    if (result.densityUnit == 1 || result.densityUnit == 2) {
        image->SetOption(wxIMAGE_OPTION_RESOLUTIONX, int(result.xDensity));
        image->SetOption(wxIMAGE_OPTION_RESOLUTIONY, int(result.yDensity));
        image->SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT,
                         result.densityUnit == 1 ? wxIMAGE_RESOLUTION_INCHES : wxIMAGE_RESOLUTION_CM);
    }
    return true;
}
