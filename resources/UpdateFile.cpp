/*
 * Keeps one listed file as plain values and derives from them its identity, the check of a file on
 * disk, the target path and the written element. The constructor lowers the digest once, so
 * IsSameAs can compare digests as text. The incomplete mark only ever takes away: such a file
 * equals no other and has no target, though CheckFile and WriteXML do not look at it.
 */
#include "resources/UpdateFile.h"

#include "foundation/FileMD5.h"
#include "foundation/SafePath.h"
#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"

UpdateFile::UpdateFile(const wxString& src, const wxString& dst, const wxString& md5,
                       uint32_t size, bool executable)
    : src_(src), dst_(dst), md5_(md5.Lower()), size_(size), executable_(executable)
{
}

bool IsMD5Text(const wxString& md5)
{
    if (md5.length() != 32)
        return false;
    for (const wxUniChar c : md5) {
        const wxUniChar::value_type v = c.GetValue();
        // Plain ranges, not a locale's idea of a digit: a full-width "1" fails.
        if (!((v >= '0' && v <= '9') || (v >= 'a' && v <= 'f') || (v >= 'A' && v <= 'F')))
            return false;
    }
    return true;
}

bool UpdateFile::IsSameAs(const UpdateFile& other) const
{
    return complete_ && other.complete_ && size_ == other.size_ && dst_ == other.dst_ &&
           md5_ == other.md5_;
}

bool UpdateFile::CheckFile(const wxString& path) const
{
    return CheckFileMD5(path, size_, md5_);
}

wxString UpdateFile::GetTargetPath(const wxString& installDir) const
{
    // The backslash counts as a separator too, so both "sub/" and "sub\" give "".
    if (!complete_ || dst_.empty() || dst_.Last() == '/' || dst_.Last() == '\\')
        return wxString();
    return SafeJoinPath(installDir, dst_);
}

bool UpdateFile::WriteXML(XMLWriter& writer) const
{
    const wxString size = FormatULong(size_);
    const wxString executable = FormatBool(executable_);
    // The array holds pointers into the strings, so the two formatted values need named locals
    // that outlive StartElement. The null pair marks its end.
    const XMLAttribute attributes[] = {
        {L"src", src_.wc_str()},
        {L"dst", dst_.wc_str()},
        {L"size", size.wc_str()},
        {L"executable", executable.wc_str()},
        {L"md5", md5_.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"File", attributes, true);
    return true;
}
