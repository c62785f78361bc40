/*
 * Serves a picture from a file, decoding it only when its pixels are needed and learning size and
 * orientation from the header where that is enough. The decoded picture, or a black placeholder
 * after a failed decode, is held in full_ and handed out again until it is unloaded. Before a
 * decode the file's time is compared with the one the products were made from, and a difference
 * unloads them. WorkMutex covers the slow work and is taken before ProductsMutex, which guards the
 * fields for short moments only.
 */
#include "render/FileImageProxy.h"

#include "foundation/platform/FileStatusScope.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"

namespace {

constexpr int kPlaceholderSide = 32;

// Whole seconds since 1970 in 64 bits: times after 2038 compare as well.
int64_t WholeSeconds(const wxDateTime& time)
{
    // The value is in milliseconds: 1999 becomes 1. File times come from LookAtFile in whole
    // seconds, so a finer comparison would report changes that never happened.
    return time.GetValue().GetValue() / 1000;
}

bool SameSecond(const wxDateTime& a, const wxDateTime& b)
{
    return WholeSeconds(a) == WholeSeconds(b);
}

// The path as the file system calls take it. A book reader makes a proxy
// for every picture, and their paths are nearly always ASCII: those are
// copied as they are, others go through the toolkit's converter.
std::string PathBytes(const wxString& path)
{
    const wchar_t* chars = path.wc_str();
    const size_t length = path.length();
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // The cast to unsigned makes a negative wide character large, so it takes the converter
        // path as well.
        if (static_cast<uint32_t>(chars[i]) >= 0x80)
            return path.utf8_string();
        bytes[i] = static_cast<char>(chars[i]);
    }
    return bytes;
}

} // namespace

FileImageProxy::FileImageProxy(const wxString& path, const wxString& name, wxBitmapType type)
    : fileName_(path),
      pathUtf8_(PathBytes(path)),
      name_(name),
      type_(type),
      full_(*this)
{
}

// full_ is bound to the new proxy, not copied from the other. The other's lock keeps size,
// orientation and times consistent with each other while they are read.
FileImageProxy::FileImageProxy(const FileImageProxy& other)
    : ImageProxy(other),
      fileName_(other.fileName_),
      pathUtf8_(other.pathUtf8_),
      name_(other.name_),
      type_(other.type_),
      full_(*this)
{
    std::lock_guard<std::recursive_mutex> lock(other.ProductsMutex());
    width_ = other.width_;
    height_ = other.height_;
    orientation_ = other.orientation_;
    recordedTime_ = other.recordedTime_;
    productsTime_ = other.productsTime_;
    // A copy starts without the picture, so it has not failed yet either.
}

ImagePtr FileImageProxy::CreateImage(const wxSize& size)
{
    // Loading comes first because it settles both tests below. After a failure the caller gets
    // black at the requested size, not a scaled placeholder.
    const ImagePtr full = LoadImage();
    if (IsDecodeFailed() || !HasKnownSize())
        return MakeBlackImage(size);
    return ScaleImageToSize(full, size);
}

bool FileImageProxy::IsOk() const
{
    // Decodes nothing: until a decode has failed, an existing file counts as good.
    return !IsDecodeFailed() && FileExists();
}

wxString FileImageProxy::GetFileName() const { return fileName_; }

wxString FileImageProxy::GetName() const { return name_; }

wxDateTime FileImageProxy::GetModificationTime()
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    // If the file can't be found the time stays invalid, and the next call looks again.
    if (!recordedTime_.IsValid())
        FileTime(&recordedTime_);
    return recordedTime_;
}

bool FileImageProxy::HasChanged()
{
    wxDateTime recorded;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        recorded = recordedTime_;
    }
    wxDateTime fileTime;
    // With no recorded time, or with the file gone, the answer is false.
    return recorded.IsValid() && FileTime(&fileTime) && !SameSecond(fileTime, recorded);
}

void FileImageProxy::SetModificationTime(const wxDateTime& time)
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    recordedTime_ = time;
}

void FileImageProxy::UpdateModificationTime()
{
    wxDateTime fileTime;
    if (!FileTime(&fileTime))
        return;
    // Products are checked against productsTime_, which SetModificationTime leaves alone, so stale
    // ones are dropped here even if the recorded time was set by hand.
    CheckProductsTime(fileTime);
    SetModificationTime(fileTime);
}

wxSize FileImageProxy::GetSize()
{
    // The full decode is the fallback for files whose header gives no size.
    if (!HasKnownSize() && !LearnFromHeader())
        LoadImage();
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return wxSize(width_, height_);
}

int FileImageProxy::GetOrientation()
{
    if (!HasKnownSize() && !LearnFromHeader())
        LoadImage();
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return orientation_;
}

bool FileImageProxy::IsLoadable()
{
    if (!HasKnownSize() && !LearnFromHeader())
        LoadImage();
    return HasKnownSize() && IsOk();
}

void FileImageProxy::Dump() {}

ImagePtr FileImageProxy::LoadImage()
{
    // Held through the decode, so a second thread waits and then finds the picture in full_
    // instead of decoding it again.
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (full_.IsHeld())
            return full_.Get();
    }
    // Looked up before decoding, so that a file rewritten in the meantime doesn't pass its newer
    // time off as that of the older pixels.
    wxDateTime fileTime;
    if (FileTime(&fileTime))
        CheckProductsTime(fileTime);
    TouchImageProxy(this);

    // A file that cannot be decoded is reported by IsOk(), not logged.
    wxImage image;
    if (!DecodeImageFile(image, pathUtf8_, type_))
        return KeepPlaceholder();
    // Must precede the move below, which takes the image's contents away.
    Learn(image.GetWidth(), image.GetHeight(), image);
    const ImagePtr full = MakeImageProduct(std::move(image));
    Keep(full_, full, full->GetSize());
    return full;
}

ImagePtr FileImageProxy::LoadImageMinSize(const wxSize& minimum)
{
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // A held full picture serves any minimum; a held placeholder is returned too, so a failed
        // file isn't decoded again.
        if (full_.IsHeld())
            return full_.Get();
    }
    wxDateTime fileTime;
    if (FileTime(&fileTime))
        CheckProductsTime(fileTime);

    wxImage image;
    // The minimum travels to the decoder as options on the still empty image.
    image.SetOption(kImageOptionMinWidth, minimum.x);
    image.SetOption(kImageOptionMinHeight, minimum.y);
    if (!DecodeImageFile(image, pathUtf8_, type_))
        return KeepPlaceholder();
    // A reduced decode tells the stored size through these two options.
    int width = image.GetWidth(), height = image.GetHeight();
    if (image.HasOption(wxIMAGE_OPTION_ORIGINAL_WIDTH) && image.HasOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT)) {
        width = image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH);
        height = image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_HEIGHT);
    }
    Learn(width, height, image);
    const ImagePtr decoded = MakeImageProduct(std::move(image));
    // Only a decode at stored size may go into full_, since LoadImage returns that as the whole
    // picture. A 4000 x 3000 file decoded at 1000 x 750 records 4000 x 3000 and is returned
    // without being kept.
    if (decoded->GetSize() == wxSize(width, height))
        Keep(full_, decoded, decoded->GetSize());
    return decoded;
}

void FileImageProxy::CheckProductsTime(const wxDateTime& fileTime)
{
    bool changed;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // The first time seen is merely adopted below; only a later, different second counts as a
        // change.
        changed = productsTime_.IsValid() && !SameSecond(productsTime_, fileTime);
    }
    // Products made from the file's earlier content must not be served.
    if (changed)
        Unload(kUnloadAll);
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    if (changed || !productsTime_.IsValid())
        productsTime_ = fileTime;
    // A valid recorded time is left alone even after a change, so HasChanged goes on reporting it
    // until the recorded time is updated.
    if (!recordedTime_.IsValid())
        recordedTime_ = fileTime;
}

bool FileImageProxy::HasKnownSize() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    // -1 marks a side not learnt yet; a failed decode leaves it so.
    return width_ != -1 && height_ != -1;
}

bool FileImageProxy::IsDecodeFailed() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    // The failure lives in the held placeholder, so unloading it also clears the failure.
    return full_.IsHeld() && full_.IsStandIn();
}

bool FileImageProxy::LookAtFile(int64_t* seconds) const
{
    // Within one scope the first look is reused, including a finding that the file is missing; 0
    // means no scope, and each call goes to the disk. The lock is released during the look itself.
    const uint64_t scope = FileStatusScope::Current();
    if (scope != 0) {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (lookScope_ == scope) {
            *seconds = lookSeconds_;
            return lookExists_;
        }
    }
    const bool exists = FileStatusScope::LookAt(pathUtf8_, seconds);
    if (scope != 0) {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        lookScope_ = scope;
        lookExists_ = exists;
        lookSeconds_ = *seconds;
    }
    return exists;
}

bool FileImageProxy::FileExists() const
{
    int64_t seconds;
    return LookAtFile(&seconds);
}

bool FileImageProxy::FileTime(wxDateTime* time) const
{
    int64_t seconds;
    // On failure *time is untouched, which keeps recordedTime_ invalid in GetModificationTime.
    if (!LookAtFile(&seconds))
        return false;
    *time = wxDateTime(wxLongLong(seconds * 1000));
    return true;
}

bool FileImageProxy::LearnFromHeader()
{
    // The size is tested again under this lock, as another thread may have learnt it while this
    // one waited.
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    // The placeholder stands until an unload lets the file be tried again.
    if (HasKnownSize() || IsDecodeFailed())
        return HasKnownSize();
    ImageFileHeader header;
    if (!ReadImageFileHeader(pathUtf8_, type_, &header))
        return false;
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    width_ = header.width;
    height_ = header.height;
    // 0 means the header gave no orientation, so the earlier value stands.
    if (header.orientation != 0)
        orientation_ = header.orientation;
    return true;
}

void FileImageProxy::Learn(int width, int height, const wxImage& image)
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    width_ = width;
    height_ = height;
    if (image.HasOption(kImageOptionOrientation))
        orientation_ = image.GetOptionInt(kImageOptionOrientation);
}

ImagePtr FileImageProxy::KeepPlaceholder()
{
    const ImagePtr placeholder = MakeBlackImage(wxSize(kPlaceholderSide, kPlaceholderSide));
    Keep(full_, placeholder, placeholder->GetSize(), wxRect(0, 0, 0, 0), true);
    return placeholder;
}
