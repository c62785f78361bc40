/*
 * Puts the year and month boxes on the shared picture page form and turns the choice into a
 * calendar when the user moves on. The year box starts with nothing chosen, so OnNext has to check
 * it, while the month box starts with a usable value.
 */
#include "products/CalendarDataDialog.h"

#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/CalendarDateChoice.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(CalendarDataDialog, MainDialogPlugin);

CalendarDataDialog::CalendarDataDialog(GuiStyle* style, MainDialog* host,
                                       ProductSettings* settings)
    : MainDialogPlugin(style, host), settings_(settings)
{
    BuildPicturePageForm(this, style, L"heading-pagecount", wxID_BACKWARD);
    auto* yearLabel = new wxStaticText(this, wxID_ANY, L"Jahr:", wxPoint(100, 371));
    yearLabel->SetSize(yearLabel->GetMinSize());
    yearBox_ = CreateYearBox(this, wxPoint(200, 371));
    auto* monthLabel = new wxStaticText(this, wxID_ANY, L"Startmonat:", wxPoint(100, 411));
    monthLabel->SetSize(monthLabel->GetMinSize());
    monthBox_ = CreateMonthBox(this, wxPoint(200, 411));
}

bool CalendarDataDialog::OnNext()
{
    const wxString year = GetChosenYear(*yearBox_);
    // The order counts: without a year CreateBook is not called, and settings_->book is used only
    // after CreateBook has answered non-null.
    if (!year.empty() && settings_->CreateBook() != nullptr) {
        StoreCalendarDate(*settings_->book->GetRoot(), year, *monthBox_);
        return true;
    }
    ShowMessageBox(L"Bitte wählen Sie ein Jahr aus.", wxString(), wxOK | wxICON_EXCLAMATION,
                   this);
    return false;
}
