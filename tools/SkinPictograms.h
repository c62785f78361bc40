// The pictograms of the demo skin: what each tool button, toggle and wizard
// tile of the demo client shows, drawn at build time by SkinImages.cpp.
//
// Icon motifs are drawn on a 32 x 32 grid (the caller's view fits the grid
// into the picture): white strokes on a button plate, or the motif alone in
// its own colour. Tile motifs are small drawings of a product, a binding or
// a format, fitted into a rectangle of the picture.
//
// A motif is named by the first word of a manifest line's label; the words
// after it are its arguments (for a format: its size in millimetres).
#pragma once

#include <agg_color_rgba.h>

#include <wx/arrstr.h>
#include <wx/string.h>

class SkinCanvas;

// The colours a motif is drawn in.
struct MotifInk {
    agg::rgba8 line;   // outlines, strokes, letters
    agg::rgba8 paper;  // pages, cards, filled shapes
    agg::rgba8 accent; // the button's own colour: covers, stamps, marks
    agg::rgba8 ground; // what the motif stands on, for cut-outs: at the top
    agg::rgba8 groundBottom; // ... and at the bottom of the picture
};

// Draws the icon motif on the 32 x 32 grid; false for an unknown motif or
// unusable arguments.
bool DrawIconMotif(SkinCanvas& canvas, const wxString& motif, const wxArrayString& arguments,
                   const MotifInk& ink);

// Draws the tile motif fitted into the rectangle; false for an unknown motif
// or unusable arguments.
bool DrawTileMotif(SkinCanvas& canvas, const wxString& motif, const wxArrayString& arguments,
                   double left, double top, double width, double height, const MotifInk& ink);
