// One way of delivering an order that the client offers: upload to the lab's
// servers, burning a CD/DVD or copying into a folder. Its parameters are the
// client's settings for that way, by exact name; the upload reads its servers
// from them ("host-order-0", "user-order-0", "pass-order-0", ...).
//
// Parameter values may be secrets (the "pass-..." ones): they are handed only
// to the transfer that uses them and never go into a message, log or URL.
#pragma once

#include "foundation/NamedObject.h"

#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstdint>
#include <unordered_map>

// The export types; a method's type is the slot it occupies in ExportOptions.
enum ExportType : int32_t {
    kExportUpload = 0, // "ftp"
    kExportDisc = 1,   // "cdr"
    kExportFolder = 2, // "local"
};
inline constexpr int32_t kExportTypeCount = 3;

class ExportMethod : public NamedObject {
public:
    // The display name defaults to the name.
    explicit ExportMethod(const wxString& name);
    ExportMethod(const wxString& name, const wxString& displayName);

    // The value of a parameter; the empty text when there is none.
    const wxString& GetParameter(const wxString& name) const;
    bool HasParameter(const wxString& name) const;
    // A repeated name replaces the earlier value.
    void SetParameter(const wxString& name, const wxString& value);
    size_t GetParameterCount() const { return parameters_.size(); }

    // "ftp", "cdr", "local"; the empty text for any other number.
    static wxString GetTypeName(int32_t type);
    // True and the type for exactly "ftp", "cdr" or "local"; false for any
    // other text, leaving `type` untouched.
    static bool ParseType(const wxString& text, int32_t* type);

private:
    std::unordered_map<wxString, wxString, wxStringHash, wxStringEqual> parameters_;
};
