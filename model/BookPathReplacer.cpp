#include "model/BookPathReplacer.h"

#include "model/Book.h"
#include "model/ImageElement.h"
#include "model/PicturePaths.h"

#include <sys/stat.h>

namespace {

bool FileExists(const wxString& path)
{
    struct stat info;
    return !path.empty() && stat(path.utf8_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

BookPathReplacer::BookPathReplacer(Book* book, const wxString& oldPrefix,
                                   const wxString& newPrefix)
    : book_(book), oldPrefix_(oldPrefix), newPrefix_(newPrefix)
{
}

wxString BookPathReplacer::MapPath(const wxString& path) const
{
    const wxString folder = GetPictureFolder(path);
    if (oldPrefix_.empty() || !folder.StartsWith(oldPrefix_))
        return wxString();
    // The first occurrence is the prefix itself.
    wxString rest = folder.substr(oldPrefix_.length());
    if (IsWindowsPicturePath(path))
        rest.Replace("\\", "/");
    return JoinPicturePath(newPrefix_ + rest, GetPictureFileName(path));
}

void BookPathReplacer::VisitImage(ImageElement* element)
{
    if (element == nullptr || element->IsEmpty())
        return;
    ImageReference& reference = element->GetReference();
    const wxString path = reference.GetSource()->GetFileName();
    if (FileExists(path))
        return;
    const wxString moved = MapPath(path);
    if (!FileExists(moved))
        return;
    RefPtr<ImageProxy> picture = book_->CreateImageProxy(moved, moved);
    // A placeholder from an earlier failed load of that path must go.
    picture->Unload(kUnloadBeneath);
    reference.SetImage(picture);
}
