#include "render/FileImageProxy.h"

#include "render/FileStatusScope.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"


namespace {

constexpr int kPlaceholderSide = 32;

// Whole seconds since 1970 in 64 bits: times after 2038 compare as well.
int64_t WholeSeconds(const wxDateTime& time)
{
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
      nameIsPath_(name == path),
      name_(nameIsPath_ ? wxString() : name),
      type_(type),
      full_(*this)
{
}

FileImageProxy::FileImageProxy(const FileImageProxy& other)
    : ImageProxy(other),
      fileName_(other.fileName_),
      pathUtf8_(other.pathUtf8_),
      nameIsPath_(other.nameIsPath_),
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
    const ImagePtr full = LoadImage();
    if (IsDecodeFailed() || !HasKnownSize())
        return MakeBlackImage(size);
    return ScaleImageToSize(full, size);
}

bool FileImageProxy::IsOk() const
{
    return !IsDecodeFailed() && FileExists();
}

wxString FileImageProxy::GetFileName() const { return fileName_; }

wxString FileImageProxy::GetName() const { return GetDisplayName(); }

wxDateTime FileImageProxy::GetModificationTime()
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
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
    return recorded.IsValid() && FileTime(&fileTime) && !SameSecond(fileTime, recorded);
}

void FileImageProxy::SetModificationTime(const wxDateTime& time)
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    recordedTime_ = time;
}

void FileImageProxy::UpdateModificationTime()
{
    // A book's pictures are all refreshed before each save: mostly the look
    // made in an earlier save still stands and its time is recorded, so one
    // lock does it.
    const uint64_t scope = FileStatusScope::Current();
    bool exists = false;
    int64_t seconds = 0;
    uint64_t stamp = 0;
    bool known = false;
    bool recorded = false; // the look's time is recorded and products agree
    if (scope != 0) {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        exists = lookExists_;
        seconds = lookSeconds_;
        known = lookScope_ == scope;
        if (!known)
            stamp = lookStamp_;
        recorded = recordedTime_.IsValid() && recordedTime_.GetValue() == wxLongLong(seconds * 1000)
            && productsTime_.IsValid() && WholeSeconds(productsTime_) == seconds;
    }
    // The look and its stamp were read together, so they stand together.
    if (!known && !(stamp != 0 && FileStatusScope::IsUnchanged(pathUtf8_, stamp))) {
        stamp = 0;
        recorded = false;
        exists = LookAtFile(&seconds);
    }
    // Nothing to record: later questions of this scope are answered through
    // the stamp as well.
    if (!exists || recorded)
        return;
    const wxDateTime fileTime(wxLongLong(seconds * 1000));
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // The look answers the rest of this scope, unless another look came
        // in between.
        if (stamp != 0 && lookStamp_ == stamp)
            lookScope_ = scope;
        // Mostly no product was made from an earlier content.
        if (!productsTime_.IsValid() || SameSecond(productsTime_, fileTime)) {
            if (!productsTime_.IsValid())
                productsTime_ = fileTime;
            recordedTime_ = fileTime;
            return;
        }
    }
    CheckProductsTime(fileTime);
    SetModificationTime(fileTime);
}

wxSize FileImageProxy::GetSize()
{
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
    bool known;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (full_.IsHeld() && full_.IsStandIn())
            return false;
        known = width_ != -1 && height_ != -1;
    }
    if (known)
        return FileExists();
    if (!LearnFromHeader())
        LoadImage();
    return HasKnownSize() && IsOk();
}

bool FileImageProxy::IsLoadable(wxDateTime* modificationTime)
{
    // What a save asks of every picture: mostly answered under one lock
    // from what this scope or an earlier one learnt.
    const uint64_t scope = FileStatusScope::Current();
    bool failed;
    bool known;
    bool inScope = false;
    bool exists = false;
    uint64_t stamp = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        failed = full_.IsHeld() && full_.IsStandIn();
        known = width_ != -1 && height_ != -1;
        *modificationTime = recordedTime_;
        if (scope != 0 && lookScope_ == scope) {
            inScope = true;
            exists = lookExists_;
        } else if (scope != 0) {
            stamp = existsStamp_;
            exists = knownExists_;
        }
    }
    bool loadable;
    if (failed)
        loadable = false;
    else if (!known)
        loadable = IsLoadable();
    else if (inScope || (stamp != 0 && FileStatusScope::IsUnchanged(pathUtf8_, stamp)))
        loadable = exists;
    else
        loadable = FileExists();
    // Where the size is still to be learnt, or no time is recorded yet, the
    // answers may change on the way: both are asked as they stand then.
    if (!known || !modificationTime->IsValid())
        *modificationTime = GetModificationTime();
    return loadable;
}

void FileImageProxy::Dump() {}

ImagePtr FileImageProxy::LoadImage()
{
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (full_.IsHeld())
            return full_.Get();
    }
    wxDateTime fileTime;
    if (FileTime(&fileTime))
        CheckProductsTime(fileTime);
    TouchImageProxy(this);

    // A file that cannot be decoded is reported by IsOk(), not logged.
    wxImage image;
    if (!DecodeImageFile(image, pathUtf8_, type_))
        return KeepPlaceholder();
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
        if (full_.IsHeld())
            return full_.Get();
    }
    wxDateTime fileTime;
    if (FileTime(&fileTime))
        CheckProductsTime(fileTime);

    wxImage image;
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
    if (decoded->GetSize() == wxSize(width, height))
        Keep(full_, decoded, decoded->GetSize());
    return decoded;
}

void FileImageProxy::CheckProductsTime(const wxDateTime& fileTime)
{
    bool changed;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        changed = productsTime_.IsValid() && !SameSecond(productsTime_, fileTime);
    }
    // Products made from the file's earlier content must not be served.
    if (changed)
        Unload(kUnloadAll);
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    if (changed || !productsTime_.IsValid())
        productsTime_ = fileTime;
    if (!recordedTime_.IsValid())
        recordedTime_ = fileTime;
}

bool FileImageProxy::HasKnownSize() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return width_ != -1 && height_ != -1;
}

bool FileImageProxy::IsDecodeFailed() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return full_.IsHeld() && full_.IsStandIn();
}

bool FileImageProxy::LookAtFile(int64_t* seconds) const
{
    const uint64_t scope = FileStatusScope::Current();
    uint64_t stamp = 0;
    if (scope != 0) {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (lookScope_ == scope) {
            *seconds = lookSeconds_;
            return lookExists_;
        }
        stamp = lookStamp_;
    }
    // An earlier scope's look stands while its folder reports no change.
    if (stamp != 0 && FileStatusScope::IsUnchanged(pathUtf8_, stamp)) {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (lookStamp_ == stamp) {
            lookScope_ = scope;
            *seconds = lookSeconds_;
            return lookExists_;
        }
    }
    const bool exists = FileStatusScope::LookAt(pathUtf8_, seconds, &stamp);
    if (scope != 0) {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        lookScope_ = scope;
        lookExists_ = exists;
        lookSeconds_ = *seconds;
        lookStamp_ = stamp;
        existsStamp_ = stamp;
        knownExists_ = exists;
    }
    return exists;
}

bool FileImageProxy::FileExists() const
{
    const uint64_t scope = FileStatusScope::Current();
    if (scope != 0) {
        uint64_t stamp;
        bool exists;
        {
            std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
            if (lookScope_ == scope)
                return lookExists_;
            // The answer and its stamp were stored together.
            stamp = existsStamp_;
            exists = knownExists_;
        }
        if (stamp != 0 && FileStatusScope::IsUnchanged(pathUtf8_, stamp))
            return exists;
        if (FileStatusScope::AnswerExists(pathUtf8_, &exists, &stamp)) {
            std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
            existsStamp_ = stamp;
            knownExists_ = exists;
            return exists;
        }
    }
    int64_t seconds;
    return LookAtFile(&seconds);
}

bool FileImageProxy::FileTime(wxDateTime* time) const
{
    int64_t seconds;
    if (!LookAtFile(&seconds))
        return false;
    *time = wxDateTime(wxLongLong(seconds * 1000));
    return true;
}

bool FileImageProxy::LearnFromHeader()
{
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
