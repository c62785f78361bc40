#include "render/ImageLoading.h"

#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FileSystem.h"
#include "render/ExifOrientation.h"
#include "render/JPEGLoadHandler.h"
#include "render/PNGLoadHandler.h"
#include "render/TIFFLoadHandler.h"

#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::atomic<uint64_t> g_pixelCap{uint64_t(300) * 1000 * 1000};

// A C file over the picture at `pathUtf8`; null when it does not open or
// is no regular file. A picture path may name a FIFO, whose plain open waits
// for a writer for good: OpenRegularFileForReading never waits.
std::FILE* OpenPictureStream(const std::string& pathUtf8)
{
    FileDescriptor fd(OpenRegularFileForReading(pathUtf8.c_str()));
    if (!fd.IsOpen())
        return nullptr;
    std::FILE* file = fdopen(fd.Get(), "rb");
    if (file)
        fd.Release(); // the C file has it now
    return file;
}

// A read-only, seekable stream over a C file, which reports failures only
// through its state (wxFileInputStream logs them).
class FileReadStream : public wxInputStream {
public:
    explicit FileReadStream(const std::string& pathUtf8) : file_(OpenPictureStream(pathUtf8)) {}
    ~FileReadStream() override
    {
        if (file_)
            std::fclose(file_);
    }

    bool IsOk() const override { return file_ != nullptr && wxInputStream::IsOk(); }
    bool IsSeekable() const override { return file_ != nullptr; }

    wxFileOffset GetLength() const override
    {
        if (!file_)
            return wxInvalidOffset;
        const FileInfo info = GetOpenFileInfo(fileno(file_));
        return info.kind != FileKind::kNone ? wxFileOffset(info.size) : wxInvalidOffset;
    }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t got = file_ ? std::fread(buffer, 1, size, file_) : 0;
        if (got < size)
            m_lasterror = file_ && std::feof(file_) ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return got;
    }

    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override
    {
        const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
        if (!file_ || fseeko(file_, off_t(offset), whence) != 0)
            return wxInvalidOffset;
        return OnSysTell();
    }

    wxFileOffset OnSysTell() const override
    {
        return file_ ? wxFileOffset(ftello(file_)) : wxInvalidOffset;
    }

private:
    std::FILE* file_;
};

// ---- Headers ----------------------------------------------------------------

// Random access to the bytes of a file or of memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads `count` bytes at `offset`; false unless all of them are there.
    virtual bool ReadAt(uint64_t offset, void* buffer, size_t count) = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* buffer, size_t count) override
    {
        if (offset > size_ || count > size_ - offset)
            return false;
        if (count > 0)
            std::memcpy(buffer, data_ + offset, count);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// A file read through one window of its first bytes, which holds the whole
// header of most pictures, and single reads beyond it.
class FileSource : public ByteSource {
public:
    explicit FileSource(const std::string& pathUtf8)
        : fd_(OpenRegularFileForReading(pathUtf8.c_str(), &size_))
    {
        if (!fd_.IsOpen())
            return;
        window_.resize(size_t(std::min<uint64_t>(size_, kWindow)));
        ok_ = fd_.ReadAllAt(0, window_.data(), window_.size());
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOk() const { return ok_; }
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* buffer, size_t count) override
    {
        if (offset > size_ || count > size_ - offset)
            return false;
        if (offset + count <= window_.size()) {
            if (count > 0)
                std::memcpy(buffer, window_.data() + offset, count);
            return true;
        }
        return fd_.ReadAllAt(offset, buffer, count);
    }

private:
    static constexpr uint64_t kWindow = 64 * 1024;

    // Before the descriptor: opening it fills the size in.
    uint64_t size_ = 0;
    FileDescriptor fd_;
    std::vector<char> window_;
    bool ok_ = false;
};

uint16_t BigEndian16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
constexpr uint8_t kTiffLittle[4] = {'I', 'I', 42, 0};
constexpr uint8_t kTiffBig[4] = {'M', 'M', 0, 42};

// The format of a file by its first bytes; wxBITMAP_TYPE_ANY when it is
// none that our loaders read.
wxBitmapType SniffType(const uint8_t* bytes, size_t count)
{
    if (count >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return wxBITMAP_TYPE_JPEG;
    if (count >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0)
        return wxBITMAP_TYPE_PNG;
    if (count >= 4 && (std::memcmp(bytes, kTiffLittle, 4) == 0 || std::memcmp(bytes, kTiffBig, 4) == 0))
        return wxBITMAP_TYPE_TIFF;
    return wxBITMAP_TYPE_ANY;
}

// libjpeg's largest side.
constexpr uint32_t kJpegMaxSide = 65500;

// The markers of a JPEG up to its first scan, as libjpeg reads them: one
// frame header of a kind it decodes (baseline, extended or progressive
// Huffman, 8 bits, 1, 3 or 4 components) and the APP1 segments, whose last
// Exif orientation wins. Anything else unusual (garbage between markers,
// other frame kinds, markers that do not belong there) is left to the
// decoder.
bool ParseJpeg(ByteSource& source, ImageFileHeader* header)
{
    const uint64_t size = source.Size();
    uint8_t end[2];
    if (size < 4 || !source.ReadAt(size - 2, end, 2) || end[0] != 0xFF || end[1] != 0xD9)
        return false;
    uint64_t at = 2; // after SOI
    bool haveFrame = false;
    int orientation = 0;
    std::vector<uint8_t> segment;
    for (;;) {
        uint8_t marker[2];
        if (!source.ReadAt(at, marker, 2) || marker[0] != 0xFF)
            return false;
        // Fill bytes: any number of 0xFF before the marker code.
        while (marker[1] == 0xFF) {
            ++at;
            if (!source.ReadAt(at, marker, 2))
                return false;
        }
        const uint8_t code = marker[1];
        uint8_t lengthBytes[2];
        if (!source.ReadAt(at + 2, lengthBytes, 2))
            return false;
        const uint16_t length = BigEndian16(lengthBytes);
        if (length < 2 || at + 2 + length > size)
            return false;
        const uint64_t payload = at + 4;
        const size_t payloadSize = size_t(length - 2);
        if (code == 0xC0 || code == 0xC1 || code == 0xC2) {
            uint8_t frame[6];
            if (haveFrame || payloadSize < 6 || !source.ReadAt(payload, frame, 6))
                return false;
            const uint8_t precision = frame[0];
            const uint32_t height = BigEndian16(frame + 1);
            const uint32_t width = BigEndian16(frame + 3);
            const unsigned components = frame[5];
            if (precision != 8 || (components != 1 && components != 3 && components != 4)
                || payloadSize != 6 + 3 * components || width == 0 || height == 0
                || width > kJpegMaxSide || height > kJpegMaxSide)
                return false;
            header->width = int32_t(width);
            header->height = int32_t(height);
            haveFrame = true;
        } else if (code == 0xE1) {
            segment.resize(payloadSize);
            if (!source.ReadAt(payload, segment.data(), payloadSize))
                return false;
            const uint16_t found = ReadExifOrientation(segment.data(), segment.size());
            if (found != 0)
                orientation = found;
        } else if (code == 0xDA) {
            if (!haveFrame)
                return false;
            header->orientation = orientation;
            return IsWithinImagePixelCap(uint32_t(header->width), uint32_t(header->height));
        } else if (!(code == 0xC4 || code == 0xDB || code == 0xDD || code == 0xFE
                     || (code >= 0xE0 && code <= 0xEF))) {
            return false;
        }
        at = payload + payloadSize;
    }
}

uint32_t Crc32(const uint8_t* bytes, size_t count)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// libpng's default limit on either side.
constexpr uint32_t kPngMaxSide = 1000000;

// The signature and the IHDR chunk (with its checksum and a combination of
// depth and colour type that libpng accepts), and IEND at the end.
bool ParsePng(ByteSource& source, ImageFileHeader* header)
{
    const uint64_t size = source.Size();
    uint8_t start[33];
    uint8_t end[12];
    if (size < sizeof start + sizeof end || !source.ReadAt(0, start, sizeof start)
        || !source.ReadAt(size - sizeof end, end, sizeof end)
        || std::memcmp(end, kPngEnd, sizeof end) != 0
        || std::memcmp(start, kPngSignature, 8) != 0 || BigEndian32(start + 8) != 13
        || std::memcmp(start + 12, "IHDR", 4) != 0 || Crc32(start + 12, 17) != BigEndian32(start + 29))
        return false;
    const uint32_t width = BigEndian32(start + 16);
    const uint32_t height = BigEndian32(start + 20);
    const unsigned depth = start[24], colourType = start[25];
    bool validDepth;
    switch (colourType) {
    case 0: validDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case 3: validDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case 2:
    case 4:
    case 6: validDepth = depth == 8 || depth == 16; break;
    default: validDepth = false; break;
    }
    if (!validDepth || start[26] != 0 || start[27] != 0 || start[28] > 1 || width == 0 || height == 0
        || width > kPngMaxSide || height > kPngMaxSide || !IsWithinImagePixelCap(width, height))
        return false;
    header->width = int32_t(width);
    header->height = int32_t(height);
    header->orientation = 0;
    return true;
}

bool ParseHeader(ByteSource& source, wxBitmapType type, ImageFileHeader* header)
{
    uint8_t first[8] = {};
    const size_t count = size_t(std::min<uint64_t>(source.Size(), sizeof first));
    if (!source.ReadAt(0, first, count))
        return false;
    const wxBitmapType found = SniffType(first, count);
    if (type != wxBITMAP_TYPE_ANY && type != found)
        return false;
    ImageFileHeader read;
    bool ok = false;
    if (found == wxBITMAP_TYPE_JPEG)
        ok = ParseJpeg(source, &read);
    else if (found == wxBITMAP_TYPE_PNG)
        ok = ParsePng(source, &read);
    if (ok)
        *header = read;
    return ok;
}

// ---- Decoding ---------------------------------------------------------------

bool DecodeWith(wxImageHandler* handler, wxImage& image, wxInputStream& stream)
{
    return handler->LoadFile(&image, stream, false, -1) && image.IsOk();
}

// Registers `handler` in place of wx's handler of the same name.
void ReplaceHandler(wxImageHandler* handler)
{
    wxImage::RemoveHandler(handler->GetName());
    wxImage::AddHandler(handler);
}

} // namespace

void InstallImageHandlers()
{
    {
        // wx notes every handler it already has; that is expected here.
        wxLogNull quiet;
        wxInitAllImageHandlers();
    }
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

bool DecodeImageFile(wxImage& image, const std::string& pathUtf8, wxBitmapType type)
{
    FileReadStream stream(pathUtf8);
    if (!stream.IsOk()) {
        image.Destroy();
        return false;
    }
    if (type != wxBITMAP_TYPE_ANY) {
        wxImageHandler* handler = wxImage::FindHandler(type);
        if (handler && DecodeWith(handler, image, stream))
            return true;
        image.Destroy();
        return false;
    }
    // Handlers destroy the image before loading, and with it the options
    // our loaders read: each attempt starts from the options given.
    const int options[4] = {image.GetOptionInt(kImageOptionMinWidth), image.GetOptionInt(kImageOptionMinHeight),
                            image.GetOptionInt(wxIMAGE_OPTION_MAX_WIDTH),
                            image.GetOptionInt(wxIMAGE_OPTION_MAX_HEIGHT)};
    auto attempt = [&](wxImageHandler* handler) {
        stream.Reset();
        if (stream.SeekI(0) != 0)
            return false;
        image = wxImage();
        if (options[0] > 0)
            image.SetOption(kImageOptionMinWidth, options[0]);
        if (options[1] > 0)
            image.SetOption(kImageOptionMinHeight, options[1]);
        if (options[2] > 0)
            image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, options[2]);
        if (options[3] > 0)
            image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, options[3]);
        return DecodeWith(handler, image, stream);
    };
    // Our own formats are told by their first bytes, which spares asking
    // every handler; should that loader fail, the others still get their
    // turn as before.
    uint8_t first[8];
    const size_t count = stream.Read(first, sizeof first).LastRead();
    wxImageHandler* sniffed = nullptr;
    const wxBitmapType sniffedType = SniffType(first, count);
    if (sniffedType != wxBITMAP_TYPE_ANY)
        sniffed = wxImage::FindHandler(sniffedType);
    if (sniffed && attempt(sniffed))
        return true;
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node;
         node = node->GetNext()) {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (handler == sniffed)
            continue;
        stream.Reset();
        if (stream.SeekI(0) != 0 || !handler->CanRead(stream))
            continue;
        if (attempt(handler))
            return true;
    }
    image.Destroy();
    return false;
}

bool DecodeJpegFileInto(const std::string& pathUtf8, const wxSize& minimum, const wxRect& cut,
                        std::vector<unsigned char>& pixels, wxSize* size, wxRect* region)
{
    FileReadStream stream(pathUtf8);
    uint8_t first[3];
    if (!stream.IsOk() || stream.Read(first, sizeof first).LastRead() != sizeof first
        || SniffType(first, sizeof first) != wxBITMAP_TYPE_JPEG || stream.SeekI(0) != 0)
        return false;
    return JPEGLoadHandler::DecodeInto(stream, minimum, cut, pixels, size, region);
}

bool ReadImageFileHeader(const std::string& pathUtf8, wxBitmapType type, ImageFileHeader* header)
{
    FileSource source(pathUtf8);
    return source.IsOk() && ParseHeader(source, type, header);
}

bool ParseImageFileHeader(const void* data, size_t size, wxBitmapType type, ImageFileHeader* header)
{
    MemorySource source(data, size);
    return ParseHeader(source, type, header);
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
