#include "dialogs/ColourPick.h"

#include <wx/cmndata.h>
#include <wx/colordlg.h>

#include <utility>

namespace {

ColourPicker& Picker()
{
    static ColourPicker picker;
    return picker;
}

} // namespace

wxColour PickColour(wxWindow* parent, const wxColour& initial)
{
    if (Picker())
        return Picker()(parent, initial);
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(initial.IsOk() ? initial : *wxWHITE);
    wxColourDialog dialog(parent, &data);
    dialog.SetTitle(wxString::FromUTF8("Farbe wählen"));
    if (dialog.ShowModal() != wxID_OK)
        return wxColour();
    return dialog.GetColourData().GetColour();
}

ColourPicker SetColourPickerForTesting(ColourPicker picker)
{
    return std::exchange(Picker(), std::move(picker));
}
