// The skin of the designer's user interface, made from the client's
// resources: the skin variant, the GUI font and the 29 named skin colours,
// and the operations that give dialogs, frames and wizard pages the skin's
// colours and font.
//
// Use: the application makes one GuiStyle as the last step of loading the
// client data and keeps it for the whole run; skinned controls, panels,
// dialogs and wizard pages take it as their first argument and keep the
// pointer without owning it. Colours are asked of the resource store at
// every call (a key the client lacks gives the invalid colour, which fills
// nothing). GUI thread only.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDialog;
class wxFrame;
class wxWindow;

class GuiStyle {
public:
    // The skin variants.
    enum { kDefaultVariant = 0, kCorvaneVariant = 1, kKestreviaVariant = 2 };

    // Reads "style", "guiSize" and "guiName" from the resource store.
    GuiStyle();
    GuiStyle(const GuiStyle&) = delete;
    GuiStyle& operator=(const GuiStyle&) = delete;

    // "Corvane" gives 1, "Kestrevia" 2, compared exactly; anything else 0.
    static int VariantFromStyleName(const wxString& style);

    int GetVariant() const { return variant_; }
    const wxFont& GetGuiFont() const { return guiFont_; }

    // Set the window's background to "background", its foreground to "text"
    // and its font to the GUI font. Null is ignored. ApplyToPanel is for the
    // wizard pages.
    void ApplyToDialog(wxDialog* dialog) const;
    void ApplyToFrame(wxFrame* frame) const;
    void ApplyToPanel(wxWindow* page) const;

    // The skin colours, each the resource colour of its key.
    const wxColour& GetBackgroundColour() const;               // "background"
    const wxColour& GetTextColour() const;                     // "text"
    const wxColour& GetHeadlineColour() const;                 // "headline"
    const wxColour& GetWarningColour() const;                  // "warning"
    const wxColour& GetLinkBackgroundColour() const;           // "linkBackground"
    const wxColour& GetLinkTextColour() const;                 // "linkText"
    const wxColour& GetButtonBackgroundColour() const;         // "buttonBackground"
    const wxColour& GetButtonTextColour() const;               // "buttonText"
    const wxColour& GetButtonActiveBackgroundColour() const;   // "buttonActiveBackground"
    const wxColour& GetButtonActiveTextColour() const;         // "buttonActiveText"
    const wxColour& GetButtonDisabledBackgroundColour() const; // "buttonDisabledBackground"
    const wxColour& GetButtonDisabledTextColour() const;       // "buttonDisabledText"
    const wxColour& GetDialogOuterBorderColour() const;        // "dialogOuterBorder"
    const wxColour& GetDialogTitleBackgroundColour() const;    // "dialogTitleBackground"
    const wxColour& GetDialogTitleTextColour() const;          // "dialogTitleText"
    const wxColour& GetDialogInnerBorderColour() const;        // "dialogInnerBorder"
    const wxColour& GetDialogBackgroundColour() const;         // "dialogBackground"
    const wxColour& GetDialogTextColour() const;               // "dialogText"
    const wxColour& GetLeftBackgroundColour() const;           // "leftBackground"
    const wxColour& GetLeftTextColour() const;                 // "leftText"
    const wxColour& GetRightBackgroundColour() const;          // "rightBackground"
    const wxColour& GetRightTextColour() const;                // "rightText"
    const wxColour& GetTabBackgroundColour() const;            // "tabBackground"
    const wxColour& GetTabTextColour() const;                  // "tabText"
    const wxColour& GetTabActiveBackgroundColour() const;      // "tabActiveBackground"
    const wxColour& GetTabActiveTextColour() const;            // "tabActiveText"
    const wxColour& GetMenuBackgroundColour() const;           // "menuBackground"
    const wxColour& GetMenuTextColour() const;                 // "menuText"
    const wxColour& GetBorderColour() const;                   // "border"

private:
    void ApplyToWindow(wxWindow* window) const;

    int variant_ = kDefaultVariant;
    wxFont guiFont_;
};
