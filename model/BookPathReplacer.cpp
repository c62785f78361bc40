/*
 * Walks the boxes of a book and swaps each missing picture for the file of the same name under the
 * new prefix. VisitImage decides whether a box needs it and checks the target on disk, while
 * MapPath only computes text and touches no file.
 */
#include "model/BookPathReplacer.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "model/Book.h"
#include "model/ImageElement.h"
#include "model/PicturePaths.h"

BookPathReplacer::BookPathReplacer(Book* book, const wxString& oldPrefix,
                                   const wxString& newPrefix)
    : book_(book), oldPrefix_(oldPrefix), newPrefix_(newPrefix)
{
}

wxString BookPathReplacer::MapPath(const wxString& path) const
{
    const wxString folder = GetPictureFolder(path);
    // An empty old prefix would match every folder, so it is turned down first.
    if (oldPrefix_.empty() || !folder.StartsWith(oldPrefix_))
        return wxString();
    // The first occurrence is the prefix itself.
    wxString rest = folder.substr(oldPrefix_.length());
    // With prefixes "/old" and "/new", folder "/old/trip" leaves the rest "/trip" and becomes
    // "/new/trip".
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
    if (IsRegularFile(ToUTF8(path)))
        return;
    const wxString moved = MapPath(path);
    if (!IsRegularFile(ToUTF8(moved)))
        return;
    RefPtr<ImageProxy> picture = book_->CreateImageProxy(moved, moved);
    // A placeholder from an earlier failed load of that path must go.
    picture->Unload(kUnloadBeneath);
    reference.SetImage(picture);
}
