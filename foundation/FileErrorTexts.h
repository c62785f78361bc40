// The customer's words for why files could not be written into a folder: a
// full disk or stick, a read-only one, a folder without permission. Savers
// say it once per operation, with the folder, instead of a line per file.
#pragma once

#include <wx/string.h>

// The German text for the write failure `error` (an errno) in `folder`, or
// "" when the cause is none a customer can act on (the caller then says
// what failed in its own words). ENOSPC, EDQUOT: not enough room; EROFS:
// read-only; EACCES, EPERM: no permission.
wxString WriteFailureText(int error, const wxString& folder);
