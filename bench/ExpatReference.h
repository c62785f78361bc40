// The reference side of the XML reading benchmarks: expat alone, with
// handlers that do nothing, fed in 64 KiB blocks through expat's own buffer
// as the program's parser (SAXParser) feeds it. Give it the same kind of
// stream the measured reader gets, so both sides read alike.
#pragma once

#include <wx/stream.h>

namespace bench {

// True when the stream holds a well-formed document.
bool ParseWithExpat(wxInputStream& stream);

} // namespace bench
