#include "controls/CustomComboBox.h"

CustomComboBox::CustomComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               long style, const wxValidator& validator, const wxString& name)
{
    if (!parent)
        return;
    Create(parent, id, wxString(), pos, size, 0, nullptr, style, validator, name);
}

void CustomComboBox::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // GTK clips a combo box lower than its natural height; -1 (keep or
    // default) is passed on unchanged.
    if (height >= 0 && m_widget) {
        const int natural = GetBestSize().y;
        if (height < natural)
            height = natural;
    }
    wxComboBox::DoSetSize(x, y, width, height, sizeFlags);
}
