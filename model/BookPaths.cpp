#include "model/BookPaths.h"

#include "foundation/UTF8.h"
#include "foundation/platform/Paths.h"

wxString AbsoluteBookPath(const wxString& base, const wxString& path)
{
    // An absolute path stays as the caller gave it: the book is known by
    // that text (the registry of open books, the cart compare it).
    if (path.empty() || path.StartsWith("/"))
        return path;
    return wxString::FromUTF8(ResolvePath(ToUTF8(base), ToUTF8(path)));
}
