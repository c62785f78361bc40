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
//
// A skinned dialog is built in this order: the borderless dialog (clipping
// its children), ApplyToDialog, CreateDialogDecorator with the dialog as
// parent, a CustomPanel with the decorator as parent as the content, the
// controls on it (dialog buttons through CreateDialogButton with the
// standard ids, wxID_OK and wxID_CANCEL), then ControlDecorator::SetContent
// with the panel. Groups of controls are framed the same way with
// CreateGroupDecorator and titled with the decorator's SetLabel.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class BackgroundButton;
class ControlDecorator;
class CustomButton1;
class CustomButton2;
class ItemChooser;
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

    // The factories. Each makes a new child window of `parent`, which owns
    // it, from the skin's colours and the store's bitmaps at the moment of
    // the call.

    // A text button with window id id + 11000 that sends `id`, at least 100
    // wide, and beside it a hidden native ButtonHelper with window id `id`
    // at (-100, -100), so that Enter and Escape reach the dialog through the
    // standard ids; the helper of wxID_OK is the dialog's default button.
    // Showing, enabling or relabelling the helper does the same to the
    // button.
    CustomButton2* CreateDialogButton(wxWindow* parent, int id, const wxString& label);
    // An image button from the store's images "button-<word>",
    // "button-act-<word>" and "button-dis-<word>" as the caller names them:
    // an empty pressed or disabled name gives no image, an unknown name the
    // store's placeholder. The tooltip is also the label.
    CustomButton1* CreateBitmapButton(wxWindow* parent, int id, const wxString& tooltip,
                                      const wxString& imageName,
                                      const wxString& pressedImageName,
                                      const wxString& disabledImageName);
    // The menu button: the "...-menu" slices, bold in "menuText", at least
    // 100 wide.
    BackgroundButton* CreateMenuButton(wxWindow* parent, int id, const wxString& label);
    // The large button: the "...-large" slices, white text in the inherited
    // font, at least 150 wide.
    BackgroundButton* CreateLargeButton(wxWindow* parent, int id, const wxString& label);
    // The frame around a dialog's content, by variant: ControlDecorator1
    // (16, 26, 2, 16, 8), ControlDecorator3 (26, 2, 4, 4) or
    // ControlDecorator5 ("dialog-top", "dialog-bottom", "dialog-left", 4).
    ControlDecorator* CreateDialogDecorator(wxWindow* dialog);
    // As CreateDialogDecorator, with the default frame in the "Kestrevia"
    // skin.
    ControlDecorator* CreateSimpleDialogDecorator(wxWindow* parent);
    // The titled frame of a group of controls: ControlDecorator1
    // (8, 26, 2, 0, 8), or ControlDecorator3 (26, 2, 0, 0) in the "Corvane"
    // skin.
    ControlDecorator* CreateGroupDecorator(wxWindow* parent);
    // An item chooser with four slots from the "chooser-..." images.
    ItemChooser* CreateItemChooser(wxWindow* parent, int id);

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
