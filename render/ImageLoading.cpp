#include "render/ImageLoading.h"

#include "render/JPEGLoadHandler.h"
#include "render/PNGLoadHandler.h"
#include "render/TIFFLoadHandler.h"

#include <wx/log.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<uint64_t> g_pixelCap{uint64_t(300) * 1000 * 1000};

// A read-only, seekable stream over a C file, which reports failures only
// through its state (wxFileInputStream logs them).
class FileReadStream : public wxInputStream {
public:
    explicit FileReadStream(const std::string& pathUtf8) : file_(std::fopen(pathUtf8.c_str(), "rb")) {}
    ~FileReadStream() override
    {
        if (file_)
            std::fclose(file_);
    }

    bool IsOk() const override { return file_ != nullptr && wxInputStream::IsOk(); }
    bool IsSeekable() const override { return file_ != nullptr; }

    wxFileOffset GetLength() const override
    {
        struct stat info;
        return file_ && fstat(fileno(file_), &info) == 0 ? wxFileOffset(info.st_size) : wxInvalidOffset;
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
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node;
         node = node->GetNext()) {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        stream.Reset();
        if (stream.SeekI(0) != 0 || !handler->CanRead(stream))
            continue;
        image = wxImage();
        if (options[0] > 0)
            image.SetOption(kImageOptionMinWidth, options[0]);
        if (options[1] > 0)
            image.SetOption(kImageOptionMinHeight, options[1]);
        if (options[2] > 0)
            image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, options[2]);
        if (options[3] > 0)
            image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, options[3]);
        if (DecodeWith(handler, image, stream))
            return true;
    }
    image.Destroy();
    return false;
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
