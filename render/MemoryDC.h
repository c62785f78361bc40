// A memory DC on a given bitmap, or, made without one, on a small shared
// bitmap for measuring text. GUI thread only.
#pragma once

#include <wx/dcmemory.h>

class MemoryDC : public wxMemoryDC {
public:
    // Selects the process-wide 8 x 8 measuring bitmap (made on first use).
    MemoryDC();
    // Selects `bitmap`, which must outlive the DC.
    explicit MemoryDC(wxBitmap* bitmap);
    // Deselects the bitmap.
    ~MemoryDC() override;

    wxBitmap* GetSelectedBitmap() const { return bitmap_; }

private:
    wxBitmap* bitmap_;
};
