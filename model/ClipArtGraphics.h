// The clip-art graphics that books show, one per resource name for the whole
// run. A clip-art box only borrows its graphic (clones share it), so nobody
// could tell when one may go: the graphics made here live until the process
// ends, and loading the same book again makes no new ones.
//
// Any thread: the book reader asks on its loader thread while the GUI thread
// draws; the table is locked and the resource store serialises its reads.
#pragma once

#include <wx/string.h>

#include <cstddef>

class Graphic;

// The graphic of the client's resources named `name`, made on the first
// request; null for an empty name or one the resources lack (asked again
// next time, since the resources may not have been loaded yet).
Graphic* GetSharedGraphic(const wxString& name);

// How many graphics have been made so far.
size_t GetSharedGraphicCount();
