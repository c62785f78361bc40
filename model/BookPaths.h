// Where a book path enters the program (its command line, a tool's
// arguments, a persistence strategy), a relative path is made absolute at
// once. The picture folder, the backup and the picture paths recorded in the
// book are all formed from the book's path; formed from a relative one, they
// would be read back against the book's folder a second time, and a second
// save would lose the pictures.
#pragma once

#include <wx/string.h>

// `path` made absolute against the folder `base` ("." and ".." removed, a
// leading "~" expanded, as ResolvePath does). An absolute path and the
// empty path come back unchanged. `base` is passed in, never taken from a
// changed working folder: callers hand in the folder the path was given in.
wxString AbsoluteBookPath(const wxString& base, const wxString& path);
