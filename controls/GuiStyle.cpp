#include "controls/GuiStyle.h"

#include "render/FontRegistry.h"
#include "resources/ResourceStore.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <climits>

namespace {

// The size the GUI font gets when the client names none.
constexpr int kDefaultGuiPointSize = 9;

const wxColour& SkinColour(const wchar_t* key)
{
    return ResourceStore::GetColour(key);
}

} // namespace

GuiStyle::GuiStyle()
{
    variant_ = VariantFromStyleName(ResourceStore::GetString(L"style"));

    const uint32_t storedSize = ResourceStore::GetGuiFontSize();
    const int size = storedSize > uint32_t(INT_MAX) ? 0 : int(storedSize);
    if (size <= 0) {
        guiFont_ = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        guiFont_.SetPointSize(ToScreenPointSize(kDefaultGuiPointSize));
    } else {
        guiFont_ = CreateFontOrDefault(ToScreenPointSize(size), wxFONTFAMILY_DEFAULT,
                                       wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                       ResourceStore::GetGuiFontName());
    }
}

int GuiStyle::VariantFromStyleName(const wxString& style)
{
    if (style == L"Corvane")
        return kCorvaneVariant;
    if (style == L"Kestrevia")
        return kKestreviaVariant;
    return kDefaultVariant;
}

void GuiStyle::ApplyToWindow(wxWindow* window) const
{
    if (!window)
        return;
    window->SetBackgroundColour(GetBackgroundColour());
    window->SetForegroundColour(GetTextColour());
    window->SetFont(guiFont_);
}

void GuiStyle::ApplyToDialog(wxDialog* dialog) const
{
    ApplyToWindow(dialog);
}

void GuiStyle::ApplyToFrame(wxFrame* frame) const
{
    ApplyToWindow(frame);
}

void GuiStyle::ApplyToPanel(wxWindow* page) const
{
    ApplyToWindow(page);
}

// clang-format off
const wxColour& GuiStyle::GetBackgroundColour() const { return SkinColour(L"background"); }
const wxColour& GuiStyle::GetTextColour() const { return SkinColour(L"text"); }
const wxColour& GuiStyle::GetHeadlineColour() const { return SkinColour(L"headline"); }
const wxColour& GuiStyle::GetWarningColour() const { return SkinColour(L"warning"); }
const wxColour& GuiStyle::GetLinkBackgroundColour() const { return SkinColour(L"linkBackground"); }
const wxColour& GuiStyle::GetLinkTextColour() const { return SkinColour(L"linkText"); }
const wxColour& GuiStyle::GetButtonBackgroundColour() const { return SkinColour(L"buttonBackground"); }
const wxColour& GuiStyle::GetButtonTextColour() const { return SkinColour(L"buttonText"); }
const wxColour& GuiStyle::GetButtonActiveBackgroundColour() const { return SkinColour(L"buttonActiveBackground"); }
const wxColour& GuiStyle::GetButtonActiveTextColour() const { return SkinColour(L"buttonActiveText"); }
const wxColour& GuiStyle::GetButtonDisabledBackgroundColour() const { return SkinColour(L"buttonDisabledBackground"); }
const wxColour& GuiStyle::GetButtonDisabledTextColour() const { return SkinColour(L"buttonDisabledText"); }
const wxColour& GuiStyle::GetDialogOuterBorderColour() const { return SkinColour(L"dialogOuterBorder"); }
const wxColour& GuiStyle::GetDialogTitleBackgroundColour() const { return SkinColour(L"dialogTitleBackground"); }
const wxColour& GuiStyle::GetDialogTitleTextColour() const { return SkinColour(L"dialogTitleText"); }
const wxColour& GuiStyle::GetDialogInnerBorderColour() const { return SkinColour(L"dialogInnerBorder"); }
const wxColour& GuiStyle::GetDialogBackgroundColour() const { return SkinColour(L"dialogBackground"); }
const wxColour& GuiStyle::GetDialogTextColour() const { return SkinColour(L"dialogText"); }
const wxColour& GuiStyle::GetLeftBackgroundColour() const { return SkinColour(L"leftBackground"); }
const wxColour& GuiStyle::GetLeftTextColour() const { return SkinColour(L"leftText"); }
const wxColour& GuiStyle::GetRightBackgroundColour() const { return SkinColour(L"rightBackground"); }
const wxColour& GuiStyle::GetRightTextColour() const { return SkinColour(L"rightText"); }
const wxColour& GuiStyle::GetTabBackgroundColour() const { return SkinColour(L"tabBackground"); }
const wxColour& GuiStyle::GetTabTextColour() const { return SkinColour(L"tabText"); }
const wxColour& GuiStyle::GetTabActiveBackgroundColour() const { return SkinColour(L"tabActiveBackground"); }
const wxColour& GuiStyle::GetTabActiveTextColour() const { return SkinColour(L"tabActiveText"); }
const wxColour& GuiStyle::GetMenuBackgroundColour() const { return SkinColour(L"menuBackground"); }
const wxColour& GuiStyle::GetMenuTextColour() const { return SkinColour(L"menuText"); }
const wxColour& GuiStyle::GetBorderColour() const { return SkinColour(L"border"); }
// clang-format on
