// Reads an update list (root "Updates") for one client id: the list the
// update server offers and the installed "update.xml" share the format.
// Skipped: an "Update" whose platform is not one of the eight names, or
// any "Update" when the client id is negative as a signed 32-bit number
// (such an entry is never looked up). Every "File" is kept: one without
// src, dst, md5 or size, whose md5 is not 32 hexadecimal digits (either
// case), whose size is not decimal digits within 32 bits, or whose size is
// 0 with a digest other than that of no bytes, as an incomplete file
// (UpdateFile::IsComplete). A dst is read as it stands, also one that would
// leave the installation directory. The updater and the designer's update
// check refuse a list with either as a whole (UpdateFile::GetTargetPath).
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
