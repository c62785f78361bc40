// The one place where a name that comes from outside (a zip entry, a
// template package or object name, an update-list destination, a picture
// path in a template book) is joined to a folder. Every extractor and
// installer builds its target paths here, so no such name can place or read
// a file outside the folder it belongs in.
#pragma once

#include <wx/string.h>

// True when `name` is a relative name that stays inside whatever folder it
// is joined to. Both '/' and '\' separate components; empty and "."
// components are ignored. Refused: an empty name or one of only separators
// and "."; any ".." component; an absolute path ('/' or '\' first, which
// covers UNC prefixes); a drive letter ("C:", "C:x"); a NUL character.
bool IsSafeRelativeName(const wxString& name);

// `folder` + `name` with '/' separators, empty and "." components dropped;
// a trailing separator of `name` is kept (a folder entry). Returns "" when
// `folder` is empty, when IsSafeRelativeName(name) is false, or when a
// component of `name` that already exists below `folder` is a symbolic link
// (it could lead anywhere). `folder` itself is trusted and not checked.
wxString SafeJoinPath(const wxString& folder, const wxString& name);
