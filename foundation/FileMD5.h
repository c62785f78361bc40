// The MD5 text of a file and its check against an expected size and digest.
// Update lists, template downloads and the layout hash give digests as 32
// lower-case hexadecimal digits; that is the only form accepted here.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The MD5 text of the whole file; an empty text when the file cannot be
// opened or read to its end.
wxString GetFileMD5(const wxString& path);

// True only when the file opens, its length is `size`, exactly `size` bytes
// are hashed and the digest text equals `md5` exactly (case-sensitive: an
// expected digest comes from a downloaded list and is never parsed loosely).
// The size is compared before any byte is read.
bool CheckFileMD5(const wxString& path, uint64_t size, const wxString& md5);
