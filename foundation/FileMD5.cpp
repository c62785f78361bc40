#include "foundation/FileMD5.h"

#include "foundation/HashStream.h"
#include "foundation/StreamHelpers.h"

#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

// Hashes the rest of `in`; false when the read ended in an error rather than
// at the end of the file (a folder opens, but cannot be read).
bool HashAll(wxFileInputStream& in, HashStream& hash, uint64_t& copied)
{
    copied = CopyStream(in, hash);
    return in.GetLastError() != wxSTREAM_READ_ERROR;
}

} // namespace

wxString GetFileMD5(const wxString& path)
{
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return wxString();
    HashStream hash;
    uint64_t copied = 0;
    if (!HashAll(in, hash, copied))
        return wxString();
    return hash.GetDigest();
}

bool CheckFileMD5(const wxString& path, uint64_t size, const wxString& md5)
{
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    const wxFileOffset length = in.GetLength();
    if (length < 0 || static_cast<uint64_t>(length) != size)
        return false;
    HashStream hash;
    uint64_t copied = 0;
    if (!HashAll(in, hash, copied) || copied != size)
        return false;
    return hash.GetDigest() == md5;
}
