// One file of an update list: where to download it ("src"), where it goes
// in the installation directory ("dst", relative), its length and its MD5 as
// 32 hexadecimal digits, kept in lower case whatever case the list used
// (both are one digest). The designer's update check compares files with
// IsSameAs; the updater accepts a download only when CheckFile passes and
// gives files marked executable mode 0755.
//
// A "File" the list reader cannot take whole (an attribute missing, a
// digest that is no MD5, a size that is no 32-bit number, or 0 with a
// digest other than that of no bytes) is kept as an incomplete file: it has
// no target, so its list is refused as a whole, as one with an unsafe
// destination is. Dropping it would install the rest and record the update
// as complete.
#pragma once

#include "foundation/XMLExportable.h"

#include <wx/string.h>

#include <cstdint>

class UpdateFile : public XMLExportable {
public:
    UpdateFile(const wxString& src, const wxString& dst, const wxString& md5, uint32_t size,
               bool executable);

    const wxString& GetSrc() const { return src_; }
    const wxString& GetDst() const { return dst_; }
    const wxString& GetMD5() const { return md5_; }
    uint32_t GetSize() const { return size_; }
    bool IsExecutable() const { return executable_; }
    // False for a file the list did not name whole (see above).
    bool IsComplete() const { return complete_; }
    void SetIncomplete() { complete_ = false; }

    // Same size, dst (exact text) and md5; src and executable do not count.
    // An incomplete file is the same as none.
    bool IsSameAs(const UpdateFile& other) const;
    // True when the file at `path` has this size and this MD5; false for a
    // missing or unreadable file.
    bool CheckFile(const wxString& path) const;
    // Where the file goes: dst joined to `installDir` by SafeJoinPath, or ""
    // when dst would leave the folder or names a folder itself (ends with a
    // separator), or the file is incomplete. A list with such a file is
    // refused as a whole.
    wxString GetTargetPath(const wxString& installDir) const;

    // The empty element "File" with src, dst, size, executable, md5. Always
    // true.
    bool WriteXML(XMLWriter& writer) const override;

private:
    wxString src_;
    wxString dst_;
    wxString md5_;
    uint32_t size_;
    bool executable_;
    bool complete_ = true;
};

// Whether `md5` is an MD5 digest: 32 hexadecimal digits, in either case.
bool IsMD5Text(const wxString& md5);
// The MD5 digest of no bytes: the digest an empty file is listed with.
inline constexpr char kEmptyFileMD5[] = "d41d8cd98f00b204e9800998ecf8427e";
