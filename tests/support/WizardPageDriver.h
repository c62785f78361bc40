// Clicks and choices on the product wizards' pages, made as a customer makes
// them, for the programs that walk the wizards on a running designer (the
// journey, wizard-shots): each control gets the event its own click or
// choice sends, so the page reacts as it does on the screen. The order
// wizard's pages have OrderPageDriver.
//
// Use: one driver per walk; call the actions on the host's current page. An
// action answers false when the page does not offer what it was asked for,
// and Failure() tells what (the last failure). GUI thread only.
#pragma once

#include "controls/CustomButtonList.h"
#include "products/PicturePageForm.h"

#include <wx/string.h>

#include <vector>

class CalendarDataDialog;
class LargeCustomButton;
class MainDialogPlugin;
class NewBookDialog;
class NewCalendarDialog;
class NewCanvasDialog;
class NewFlipchartDialog;
class NewPostcardDialog;
class wxWindow;

class WizardPageDriver {
public:
    // The window id a wizard page gives its first list or chooser: the
    // picture pages' choice, the template list, the canvas formats.
    static constexpr int kFirstListId = kPictureChoiceId;

    // A click on `source` (the page itself when null) with `id`.
    static void Click(wxWindow* page, wxWindow* source, int id);
    // The page's "Weiter >" (wxID_OK).
    bool PressNext(wxWindow* page);
    // Entry `index` of the page's combo box `id`.
    bool ChooseItem(wxWindow* page, int id, int index);
    // A click on slot `index` of the page's first chooser; a picture page
    // moves on.
    bool ChooseSlot(wxWindow* page, int index);
    // Row `index` of the page's first list, picked; a picture page moves on.
    bool ChooseRow(wxWindow* page, int index);
    // The slots or rows the page's first list offers; 0 without one.
    static int OfferedEntries(wxWindow* page);
    // The first shown button of a group, clicked; false when none is shown.
    bool ClickFirstShown(wxWindow* page, const std::vector<LargeCustomButton*>& buttons);
    // The first button whose label starts with `start`, or null.
    static CustomButton* Labelled(const CustomButtonList& buttons, const wxString& start);

    // The photo book's first page: the binding whose label starts with
    // `binding` in "A4 Hochformat", made the `way` (NewBookDialog::kSelfDesign,
    // kAutomatic); self design takes the page count at `countIndex` of those
    // shown.
    bool ChooseNewBook(NewBookDialog& page, int way, size_t countIndex = 0,
                       const wxString& binding = "Hardcover");
    // The calendar's first page: the format whose layout name starts with
    // `format` (the first format for an empty one), the next year, starting
    // in `month` (0 = January).
    bool ChooseCalendar(NewCalendarDialog& page, const wxString& format, int month);
    // The calendar's picture page for the dates: the next year, from `month`.
    bool ChooseCalendarDate(CalendarDataDialog& page, int month);
    // The canvas page's first format and frame.
    bool ChooseCanvas(NewCanvasDialog& page);
    // The flipchart page's first shown size and quantity.
    bool ChooseFlipchart(NewFlipchartDialog& page);
    // The card page's kind at `kind` (0 = postcard, 2 = folding card), its
    // first shown size and quantity.
    bool ChooseCard(NewPostcardDialog& page, size_t kind);

    // What a walk picks where a product's first page offers more than one
    // kind; everything else is the first offer.
    struct Offers {
        wxString binding = "Hardcover"; // of the photo book
        wxString calendarFormat;        // the calendar format's name starts so
        size_t cardKind = 0;            // as ChooseCard
    };
    // A product's first page with `offers` and the first offer of each other
    // choice (a self-designed A4 photo book); true on a page that has nothing
    // to choose.
    bool ChooseFirstOffers(MainDialogPlugin* page, const Offers& offers);
    // On from a page as a customer who takes the first offer goes on: the
    // first slot of its chooser, the first row of its list (on a page
    // without "Weiter >"), or "Weiter >".
    bool GoOn(MainDialogPlugin* page);

    const wxString& Failure() const { return failure_; }

private:
    bool Fail(const wxString& why);
    bool ChooseStart(wxWindow* page, int yearBoxId, int monthBoxId, int month);

    wxString failure_;
};
