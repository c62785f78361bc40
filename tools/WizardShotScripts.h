// The product wizard runs wizard-shots saves pictures of, each played as a
// user clicks through it on the running application (its archive, profile
// and price list) and cancelled once its pictures are taken:
//
//   pictures  the "Kestrevia" picture pages: the photo book's format, cover,
//             page-count and template pages, a postcard's quantity page and
//             the calendar's date page;
//   forms     the form pages: the photo book's template page (self design,
//             "A4 hoch" in "Hardcover"), the canvas page with a price, the
//             calendar page, the flipchart page with quantities and the card
//             page with its postage note;
//   autobook  the automatic photo book: its first page, the picture page
//             after importing 60 generated photos, and the filled book's
//             page overview ("autobook-overview.png").
//
// The pictures are "wizard-<page>.png" in the out folder. Each function
// answers whether every page showed what it should and every picture was
// written; what went wrong goes to stderr. GUI thread; needs a display.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class wxWindow;

bool ShootPicturePages(const wxString& outDir);
bool ShootFormPages(const wxString& outDir);
// `scratch`: a folder for the generated photos.
bool ShootAutoBook(const wxString& outDir, const wxString& scratch);

// What a page covered by the skin's background picture ("dialog-bg1", the
// product selection and the picture pages) shows at its bottom right
// corner; invalid when the picture is smaller than the page.
wxColour PictureCorner(wxWindow* page);
