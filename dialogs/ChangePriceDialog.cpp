/*
 * Shows the page counts of the price list as rows of a list box and turns the selected row back
 * into a count. The row number is the only link between the two: the constructor adds one row per
 * table entry in table order, and GetPageCount looks the row up in the table again. Sorting,
 * filtering or skipping rows would therefore make the dialog answer a wrong count.
 */
#include "dialogs/ChangePriceDialog.h"

#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "foundation/platform/ScrollBars.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "shop/PriceModel.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kPriceGap = 4;
constexpr int kPriceBlockGap = 8;

// The row of one page count. A count the price list holds no price for
// keeps its row, so that row i stays entry i of the table, but shows no
// amount: the model's "no price" would read as a price of -0,01.
wxString PageCountRow(const Book& book, const PriceModel& prices, uint32_t pages)
{
    const std::unique_ptr<PriceResult> result = prices.GetPriceFor(book, pages, 1, nullptr);
    if (!result || result->price.amount < 0)
        return wxString::Format(wxString::FromUTF8("%u Seiten (nicht verfügbar)"), pages);
    return wxString::Format(L"%u Seiten (%s)", pages, result->price.Format());
}

} // namespace

ChangePriceDialog::ChangePriceDialog(Book* book, PriceModel* priceModel, GuiStyle* style,
                                     wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, L"textBox"),
      book_(book),
      priceModel_(priceModel)
{
    style->ApplyToDialog(this);
    pageCountList_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                   wxDefaultValidator, L"listBox");
    ShowFixedScrollBars(*pageCountList_);
    // GetPageCount asks for the table with the same book and the same 1; the two calls must stay
    // alike for the rows to match.
    const std::vector<uint32_t>& counts = priceModel->GetPageCountTable(*book, 1).GetCounts();
    const unsigned current = book->GetRoot()->GetTotalPageCount();
    // Row 0 is the fallback when the book's present count is not in the table. With counts 24, 48
    // and 72 and a book of 48 pages, row 1 is preselected; with 50 pages it is row 0.
    int preselect = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == current)
            preselect = int(i);
        pageCountList_->Append(PageCountRow(*book, *priceModel, counts[i]));
    }
    // An empty table leaves the list without rows, so there is nothing to select and GetPageCount
    // answers 0.
    if (!counts.empty())
        pageCountList_->SetSelection(preselect);

    printPageNumbers_ = new wxCheckBox(this, wxID_ANY, L"Seitenzahlen drucken", wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, L"check");
    printPageNumbers_->SetValue(book->GetRoot()->GetPageNumbers());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(style->CreateDialogButton(this, wxID_CANCEL, L"Abbrechen"));
    buttons->AddSpacer(kPriceGap);
    buttons->Add(style->CreateDialogButton(this, wxID_OK, L"OK"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(kPriceGap);
    // The umlaut is stored as UTF-8 bytes in a narrow literal, so it is decoded explicitly instead
    // of by the user's locale.
    column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(
                                     "Bitte wählen Sie eine Seitenanzahl:"),
                                 wxDefaultPosition, wxDefaultSize, 0, L"staticText"),
                0, wxEXPAND);
    column->AddSpacer(kPriceGap);
    // The only item of the column with a proportion, so the list takes all the height the others
    // leave.
    column->Add(pageCountList_, 1, wxEXPAND);
    column->AddSpacer(kPriceBlockGap);
    column->Add(printPageNumbers_, 0, wxEXPAND);
    column->AddSpacer(kPriceBlockGap);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(kPriceGap);
    column->AddSpacer(kPriceGap);

    // The outer row only adds the margins at the left and right; the column brings its own at the
    // top and bottom.
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddSpacer(kPriceGap);
    sizer->Add(column, 1, wxEXPAND);
    sizer->AddSpacer(kPriceGap);
    SetSizer(sizer);
    SetClientSize(300, 300);
    CentreOnParent(wxBOTH);
    // Enter confirms: the keyboard starts on the default answer.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();
}

unsigned ChangePriceDialog::GetPageCount() const
{
    // wxListBox answers wxNOT_FOUND, which is -1, when no row is selected.
    const int row = pageCountList_->GetSelection();
    if (row < 0)
        return 0;
    const std::vector<uint32_t>& counts = priceModel_->GetPageCountTable(*book_, 1).GetCounts();
    // The table is fetched anew, so the row is checked against its present length before it is
    // used as an index.
    return size_t(row) < counts.size() ? counts[size_t(row)] : 0;
}

bool ChangePriceDialog::GetPrintPageNumbers() const
{
    return printPageNumbers_->GetValue();
}
