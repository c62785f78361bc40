// The first page of the calendar wizard in the form style: the calendar
// formats as picture buttons, narrowest first, each with its name and the
// price of its smallest page count (or "(nicht verfügbar)", then disabled),
// and the year and start-month boxes. "Weiter >" makes the calendar with
// cover "Spiralbindung", variant "Standard" and 12 pages and stores the
// date on it.
#pragma once

#include "shell/MainDialogPlugin.h"

class PageLayout;
class PriceModel;
class ProductSettings;
class wxComboBox;

class NewCalendarDialog : public MainDialogPlugin {
public:
    // Ids of the format buttons, in display order.
    enum { kFirstFormatId = 6002 };
    static const wchar_t* const kCoverName;
    static const wchar_t* const kVariantName;

    NewCalendarDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                      const wxString& headline);

    bool OnNext() override;
    // Cancel, next, or a format button: that one becomes the only active one.
    void OnButton(wxCommandEvent& event);

    // The name of the active format; empty when none is.
    wxString GetSelectedFormatName();

    // The label under a format button: name and price of the first cover's
    // smallest page count for one copy, or "(nicht verfügbar)".
    static wxString FormatLabel(const PageLayout& layout, const PriceModel* prices,
                                bool* available);

    wxComboBox* GetYearBox() const { return yearBox_; }
    wxComboBox* GetMonthBox() const { return monthBox_; }

private:
    ProductSettings* settings_;
    wxString selectedFormat_;
    wxComboBox* yearBox_ = nullptr;
    wxComboBox* monthBox_ = nullptr;

    wxDECLARE_CLASS(NewCalendarDialog);
    wxDECLARE_EVENT_TABLE();
};
