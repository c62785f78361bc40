// Reads an update list (root "Updates") for one client id: the list the
// update server offers and the installed "update.xml" share the format.
// Silently skipped: an "Update" whose platform is not one of the eight
// names, or any "Update" when the client id is negative as a signed 32-bit
// number; a "File" without src, dst or md5, with an md5 of another length
// than 32, or with a size that is 0 or no number. A dst is read as it
// stands, also one that would leave the installation directory: the
// updater and the designer's update check refuse such a list as a whole
// (UpdateFile::GetTargetPath).
//
// Use (ReadUpdateList does this):
//     UpdateParser reader(mandantId);
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) list = reader.TakeList();
// The list is null when the root was not "Updates".
#pragma once

#include "foundation/ParserDelegate.h"
#include "resources/UpdateList.h"

#include <cstdint>
#include <memory>

class UpdateParser : public ParserDelegate {
public:
    explicit UpdateParser(uint32_t mandantId);
    ~UpdateParser() override;
    UpdateParser(const UpdateParser&) = delete;
    UpdateParser& operator=(const UpdateParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The entries read, in file order; null when the root was not "Updates"
    // (or on a second call).
    std::unique_ptr<UpdateDataList> TakeList();

private:
    enum State : int32_t {
        kSkip = 0,
        kUpdates = 1,
        kUpdate = 2,
        kFile = 3,
        kDescription = 4,
    };

    int32_t StartUpdate(const wxArrayString& attributes);
    int32_t StartFile(const wxArrayString& attributes);

    uint32_t mandantId_;
    std::unique_ptr<UpdateDataList> list_;
    std::unique_ptr<UpdateData> current_; // the entry being read
    wxString description_;
};
