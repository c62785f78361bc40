// The calendar wizard's picture page (client style "Kestrevia") after the
// format page: the year and the start month. Moving on makes the record's
// calendar (the run preset its cover and page count) and stores the date on
// it. The picture button goes back to the format page through the host.
#pragma once

#include "shell/MainDialogPlugin.h"

class ProductSettings;
class wxComboBox;

class CalendarDataDialog : public MainDialogPlugin {
public:
    CalendarDataDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings);

    // Refuses with "Bitte wählen Sie ein Jahr aus." without a year and
    // whenever no calendar could be made from the record.
    bool OnNext() override;

    wxComboBox* GetYearBox() const { return yearBox_; }
    wxComboBox* GetMonthBox() const { return monthBox_; }

private:
    ProductSettings* settings_;
    wxComboBox* yearBox_ = nullptr;
    wxComboBox* monthBox_ = nullptr;

    wxDECLARE_CLASS(CalendarDataDialog);
};
