#include "model/BookPackager.h"

BookPackager::BookPackager(const wxString& creatorName, const wxString& creatorVersion)
    : creatorName_(creatorName), creatorVersion_(creatorVersion)
{
}

BookPackager::~BookPackager() = default;

const wxString& BookPackager::AddKeptImage(const wxString& filePath, const wxString& displayName,
                                           bool background)
{
    lastAnswer_ = AddImage(filePath, displayName, background);
    return lastAnswer_;
}

wxString BookPackager::AddTempImage(wxString* tempPath, bool background)
{
    tempFiles_.push_back(std::make_unique<TempFile>("vli"));
    const wxString path = tempFiles_.back()->GetPath();
    if (tempPath != nullptr)
        *tempPath = path;
    return AddImage(path, path, background);
}
