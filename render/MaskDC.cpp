/*
 * Turns a bitmap into a black mask and switches pen and brush between black and white.
 */
#include "render/MaskDC.h"

MaskDC::MaskDC(wxBitmap* bitmap) : MemoryDC(bitmap)
{
    // Clear paints with the background brush, so this comes first.
    SetBackground(*wxBLACK_BRUSH);
    SetPen(*wxTRANSPARENT_PEN);
    SetBrush(*wxTRANSPARENT_BRUSH);
    Clear();
}

MaskDC::~MaskDC()
{
    // Runs before the base destructor deselects the bitmap.
    SetPen(wxNullPen);
    SetBrush(wxNullBrush);
}

void MaskDC::SelectWhitePen() { SetPen(*wxWHITE_PEN); }

void MaskDC::SelectBlackPen() { SetPen(*wxBLACK_PEN); }

void MaskDC::SelectWhiteBrush() { SetBrush(*wxWHITE_BRUSH); }

void MaskDC::SelectBlackBrush() { SetBrush(*wxBLACK_BRUSH); }

wxColour MaskDC::GetMaskColour() { return *wxBLACK; }

wxColour MaskDC::GetShapeColour() { return *wxWHITE; }
