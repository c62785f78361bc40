/*
 * Keeps the picture paths in a list that only grows, so a number once given out by AddImage stays
 * a valid index for GetPicture.
 */
#include "model/TransferBookPackager.h"

#include "foundation/ProgressMonitor.h"

TransferBookPackager::TransferBookPackager(const wxString& creatorName,
                                           const wxString& creatorVersion)
    : BookPackager(creatorName, creatorVersion)
{
}

wxString TransferBookPackager::AddImage(const wxString& filePath, const wxString&, bool)
{
    if (filePath.empty())
        return wxString();
    pictures_.push_back(filePath);
    const unsigned count = unsigned(pictures_.size());
    if (monitor_ != nullptr)
        monitor_->SetMessage(wxString::Format("Verarbeite Bild %u", count));
    // The message counts from 1, the name from 0: the third picture is announced as 3 and named
    // "image2.img".
    return wxString::Format("image%u.img", count - 1);
}

wxString TransferBookPackager::GetPicture(unsigned index) const
{
    return index < pictures_.size() ? pictures_[index] : wxString();
}
