/*
 * AddImage depends only on nameOnly_ and the path: the display name is ignored and no state is
 * kept between calls.
 */
#include "model/SimpleBookPackager.h"

#include "model/PicturePaths.h"

SimpleBookPackager::SimpleBookPackager(bool nameOnly, const wxString& creatorName,
                                       const wxString& creatorVersion)
    : BookPackager(creatorName, creatorVersion), nameOnly_(nameOnly)
{
}

wxString SimpleBookPackager::AddImage(const wxString& filePath, const wxString&, bool)
{
    return nameOnly_ ? GetPictureFileName(filePath) : filePath;
}
