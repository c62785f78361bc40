// One file of an update list: where to download it ("src"), where it goes
// in the installation directory ("dst", relative), its length and its MD5 as
// 32 lower-case hexadecimal digits. The designer's update check compares
// files with IsSameAs; the updater accepts a download only when CheckFile
// passes and gives files marked executable mode 0755.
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

    // Same size, dst and md5 (exact texts); src and executable do not count.
    bool IsSameAs(const UpdateFile& other) const;
    // True when the file at `path` has this size and its MD5 text equals md5
    // exactly (so an upper-case digest in the list never passes); false for a
    // missing or unreadable file.
    bool CheckFile(const wxString& path) const;
    // Whether a regular file of this size lies at `target` (links not
    // followed). The digest is not read: that is the updater's check of a
    // download (CheckFile).
    bool IsInPlace(const wxString& target) const;
    // Where the file goes: dst joined to `installDir` by SafeJoinPath, or ""
    // when dst would leave the folder or names a folder itself (ends with a
    // separator). A list with such a file is refused as a whole.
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
};
