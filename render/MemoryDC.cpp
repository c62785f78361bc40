#include "render/MemoryDC.h"

#include <wx/thread.h>

namespace {

wxBitmap* SharedMeasuringBitmap()
{
    wxASSERT_MSG(wxIsMainThread(), "device contexts are GUI-thread only");
    // Never freed: measuring DCs are made until the very end.
    static wxBitmap* bitmap = new wxBitmap(8, 8, wxBITMAP_SCREEN_DEPTH);
    return bitmap;
}

} // namespace

MemoryDC::MemoryDC() : bitmap_(SharedMeasuringBitmap()) { SelectObject(*bitmap_); }

MemoryDC::MemoryDC(wxBitmap* bitmap) : bitmap_(bitmap) { SelectObject(*bitmap_); }

MemoryDC::~MemoryDC() { SelectObject(wxNullBitmap); }
