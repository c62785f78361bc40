// Lets the user choose a new page count for a photo book from the counts the
// price list offers for its format and binding, each with its price, and
// switch the printing of page numbers. Returns the two choices and changes
// nothing: the document's page-count change acts on them.
//
// Use: make it on the stack with the book and the current price model (both
// must outlive the dialog), ShowModal (wxID_OK or wxID_CANCEL), and after OK
// read GetPageCount and GetPrintPageNumbers, which read the controls (and
// the price list) when called. The dialog has no skin frame, so its title
// is not shown. GUI thread only.
#pragma once

#include <wx/dialog.h>

class Book;
class GuiStyle;
class PriceModel;
class wxCheckBox;
class wxListBox;

class ChangePriceDialog : public wxDialog {
public:
    ChangePriceDialog(Book* book, PriceModel* priceModel, GuiStyle* style, wxWindow* parent,
                      const wxString& title);

    // The count of the selected row, read from the price list's table again;
    // 0 when no row is selected.
    unsigned GetPageCount() const;
    bool GetPrintPageNumbers() const;

private:
    wxListBox* pageCountList_;
    wxCheckBox* printPageNumbers_;
    Book* book_;
    PriceModel* priceModel_;
};
