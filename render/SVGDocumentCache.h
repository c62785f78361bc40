// SVG documents read from files on disk, each read once per run and kept by
// the exact text of its path ("a.svg" and "./a.svg" are two entries). The
// resource store reads its documents from the resource archive with
// LoadSVGDocument instead.
#pragma once

#include "render/SVGDocument.h"

#include <wx/string.h>

// The document of the file at path, shared with the cache: the cached one,
// or the file read whole and parsed now. None when the file cannot be opened
// or read or is no readable SVG picture; a failure is not kept, so the next
// call tries again. Safe to call from several threads.
RefPtr<SVGDocument> GetSVGDocument(const wxString& path);
