/*
 * Keeps the temporary pictures of a save in a list it owns and passes each one on to the derived
 * class's AddImage, like a picture that already exists.
 */
#include "model/BookPackager.h"

BookPackager::BookPackager(const wxString& creatorName, const wxString& creatorVersion)
    : creatorName_(creatorName), creatorVersion_(creatorVersion)
{
}

BookPackager::~BookPackager() = default;

wxString BookPackager::AddTempImage(wxString* tempPath, bool background)
{
    tempFiles_.push_back(std::make_unique<TempFile>("vli", tempFolder_));
    const wxString path = tempFiles_.back()->GetPath();
    if (tempPath != nullptr)
        *tempPath = path;
    return AddImage(path, path, background);
}
