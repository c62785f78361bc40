/*
 * Edits the opacity and border of one GraphicsElement through a form and packs the result into a
 * command. The constructor settles dpi_ first, then builds the controls and fills them from the
 * element. While the dialog is open, a picked colour is held in borderColour_, whereas opacity and
 * border width live in their fields until CreateCommand reads them. dpi_ converts the border width
 * both ways between the element's units and whole millimetres. The handlers and CreateCommand
 * leave the element as it is: changes go into a clone.
 */
#include "dialogs/GraphicDialog.h"

#include "controls/ControlDecorator.h"
#include "controls/ControlDecorator4.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/GuiStyle.h"
#include "dialogs/ColourPick.h"
#include "document/PropertiesCommand.h"
#include "foundation/Arithmetic.h"
#include "model/BookRoot.h"
#include "model/GraphicsElement.h"
#include "render/FontRegistry.h"
#include "render/Graphic.h"
#include "resources/PageLayout.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// "OK" and "Abbrechen" have no entry here; their events fall through to wxDialog, which ends the
// modal loop with wxID_OK or wxID_CANCEL.
wxBEGIN_EVENT_TABLE(GraphicDialog, wxDialog)
    EVT_BUTTON(GraphicDialog::kBorderColourId, GraphicDialog::OnChooseColour)
    EVT_BUTTON(GraphicDialog::kMirrorHorizontalId, GraphicDialog::OnMirrorH)
    EVT_BUTTON(GraphicDialog::kMirrorVerticalId, GraphicDialog::OnMirrorV)
wxEND_EVENT_TABLE()

namespace {

constexpr int kGraphicGap = 12;
constexpr int kGraphicUnitGap = 4;
// Serves both as the field's maximum and as the clamp for shownBorder_. The two must agree, or the
// field could hold another number than shownBorder_ and an untouched border would count as
// changed.
constexpr int kMaxBorderMillimetres = 10;

// The range is 0 to max. The initial 0 is a placeholder that BuildControls replaces with the
// element's value once the layout is done.
CustomSpinCtrl* MakeGraphicField(GuiStyle* style, wxWindow* parent, int id, int max)
{
    return new CustomSpinCtrl(style, parent, id, wxString(), wxDefaultPosition, wxSize(130, -1),
                              wxSP_ARROW_KEYS, 0, max, 0, L"CustomSpinCtrl");
}

wxStaticText* MakeGraphicLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            L"staticText");
}

// A titled group whose panel is in the dialog colours.
CustomPanel* MakeGraphicGroup(GuiStyle* style, wxWindow* parent, const wxString& label,
                              ControlDecorator** group)
{
    auto* decorator = new ControlDecorator4(kGraphicGap, kGraphicGap, style, parent, wxID_ANY,
                                            wxDefaultPosition, wxDefaultSize,
                                            L"ControlDecorator");
    // The plate is the decorator's foreground: in the dialog colour, the
    // title ("dialogText") reads on it and the panel lies flush.
    decorator->SetForegroundColour(style->GetDialogBackgroundColour());
    decorator->SetLabel(label);
    // The panel is a child of the decorator, but that alone does not finish the group: the caller
    // must still give the panel a sizer and pass it to SetContent.
    auto* panel = new CustomPanel(style, decorator, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    panel->SetBackgroundColour(style->GetDialogBackgroundColour());
    panel->SetForegroundColour(style->GetDialogTextColour());
    *group = decorator;
    return panel;
}

} // namespace

GraphicDialog::GraphicDialog(GraphicsElement* element, GuiStyle* style, wxWindow* parent,
                             const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, L"cropBox"),
      element_(element),
      style_(style)
{
    // An element without a root, or a root without a page layout, leaves dpi_ at 0 and so takes
    // the display's resolution below. dpi_ must be positive before BuildControls runs, because the
    // border conversion divides by it.
    const PageLayout* layout = element_->GetRoot() ? element_->GetRoot()->GetPageLayout() : nullptr;
    dpi_ = layout ? ToInt(layout->GetDpi()) : 0;
    if (dpi_ <= 0)
        dpi_ = GetDisplayDPI();
    BuildControls(title);
}

void GraphicDialog::BuildControls(const wxString& title)
{
    style_->ApplyToDialog(this);
    ControlDecorator* frame = style_->CreateDialogDecorator(this);
    // Windows belong to their parent window and sizers to the window they are set on, so nothing
    // made here is deleted by hand.
    auto* content = new CustomPanel(style_, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    L"CustomPanel");
    const Graphic* graphic = element_->GetGraphic();
    // Without a graphic the name is empty and the title ends after the dash.
    const wxString fullTitle =
        wxString::Format(L"%s - %s", title, graphic ? graphic->GetDisplayName() : wxString());
    // The dialog has no title bar, so the visible title is the frame's label; both get the same
    // text.
    SetTitle(fullTitle);
    frame->SetLabel(fullTitle);
    // Starts with the element's own colour, so CreateCommand writes the same colour back when none
    // is picked.
    borderColour_ = element_->GetBorderColour();

    ControlDecorator* pictureGroup = nullptr;
    CustomPanel* picture = MakeGraphicGroup(style_, content, L"Bild", &pictureGroup);
    opacity_ = MakeGraphicField(style_, picture, kOpacityId, 100);
    mirrorH_ = style_->CreateBitmapButton(picture, kMirrorHorizontalId, L"Rechts/links spiegeln",
                                          L"button-mirror-h", L"button-act-mirror-h", wxString());
    mirrorV_ = style_->CreateBitmapButton(picture, kMirrorVerticalId, L"Oben/unten spiegeln",
                                          L"button-mirror-v", L"button-act-mirror-v", wxString());
    // Hidden before the first layout, so the sizer reserves no room for the buttons themselves.
    mirrorH_->Hide();
    mirrorV_->Hide();
    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    opacityRow->Add(opacity_, 0, wxALIGN_CENTER_VERTICAL);
    opacityRow->AddSpacer(kGraphicUnitGap);
    opacityRow->Add(MakeGraphicLabel(picture, L"%"), 0, wxALIGN_CENTER_VERTICAL);
    opacityRow->AddSpacer(kGraphicGap);
    opacityRow->Add(mirrorH_, 0, wxALIGN_CENTER_VERTICAL);
    opacityRow->AddSpacer(kGraphicUnitGap);
    opacityRow->Add(mirrorV_, 0, wxALIGN_CENTER_VERTICAL);
    auto* grid = new wxFlexGridSizer(2, kGraphicGap, kGraphicGap);
    grid->Add(MakeGraphicLabel(picture, L"Deckkraft:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(opacityRow, 0, wxALIGN_CENTER_VERTICAL);
    picture->SetSizer(grid);
    pictureGroup->SetContent(picture);

    ControlDecorator* borderGroup = nullptr;
    CustomPanel* border = MakeGraphicGroup(style_, content, L"Rahmen", &borderGroup);
    borderWidth_ = MakeGraphicField(style_, border, kBorderWidthId, kMaxBorderMillimetres);
    auto* borderRow = new wxBoxSizer(wxHORIZONTAL);
    borderRow->Add(style_->CreateBitmapButton(border, kBorderColourId, L"Farbe", L"button-color",
                                              L"button-act-color", wxString()),
                   0, wxALIGN_CENTER_VERTICAL);
    borderRow->AddSpacer(kGraphicGap);
    borderRow->Add(MakeGraphicLabel(border, wxString::FromUTF8("Stärke:")), 0,
                   wxALIGN_CENTER_VERTICAL);
    borderRow->AddSpacer(kGraphicGap);
    borderRow->Add(borderWidth_, 0, wxALIGN_CENTER_VERTICAL);
    borderRow->AddSpacer(kGraphicUnitGap);
    borderRow->Add(MakeGraphicLabel(border, L"mm"), 0, wxALIGN_CENTER_VERTICAL);
    border->SetSizer(borderRow);
    borderGroup->SetContent(border);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(style_->CreateDialogButton(content, wxID_CANCEL, L"Abbrechen"));
    buttons->AddSpacer(20);
    buttons->Add(style_->CreateDialogButton(content, wxID_OK, L"OK"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(pictureGroup, 0, wxEXPAND);
    column->AddSpacer(4);
    column->Add(borderGroup, 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(buttons, 0, wxEXPAND);
    content->SetSizer(column);
    frame->SetContent(content);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, 1, wxEXPAND);
    SetSizer(sizer);

    // Values from damaged files are shown clamped; the border stays exact
    // unless its field changes.
    opacity_->ChangeValue(std::clamp(int(element_->GetOpacity()), 0, 100));
    // At 300 dpi a width of 15 is 1.27 mm and shows as 1. A width of 600 would be 51 mm and shows
    // as 10. The clamped number is what is remembered, so even an out-of-range width compares as
    // untouched in CreateCommand.
    shownBorder_ = std::clamp(MulDivRound(element_->GetBorderWidth(), 25.4, dpi_), 0,
                              kMaxBorderMillimetres);
    borderWidth_->ChangeValue(shownBorder_);
    // The size has to be set before centring, which works from the current size.
    SetClientSize(FromDIP(wxSize(960, 700)));
    Layout();
    CentreOnParent(wxBOTH);
    // The keyboard starts in the first field; left to itself it would land
    // on the hidden twin of "Abbrechen", where Enter cancels.
    opacity_->SetFocus();
}

// Reads the live fields, so the dialog must still exist when this is called. Opacity is written in
// every case: a stored 130 is shown as 100 and becomes 100 in the copy.
std::unique_ptr<Command> GraphicDialog::CreateCommand(BookDocument* document)
{
    std::unique_ptr<Element> copy = element_->Clone(nullptr);
    // Only a number other than the opening one is converted back: at 300 dpi, 2 mm becomes 24.
    // Writing back an untouched 1 mm would turn a width of 15 into 12.
    if (borderWidth_->GetValue() != shownBorder_)
        copy->SetBorderWidth(MulDivRound(borderWidth_->GetValue(), dpi_, 25.4));
    copy->SetBorderColour(borderColour_);
    copy->SetOpacity(opacity_->GetValue());
    return std::make_unique<PropertiesCommand>(document, element_, std::move(copy));
}

void GraphicDialog::OnChooseColour(wxCommandEvent&)
{
    // An invalid colour means nothing was picked and keeps the current one. A picked colour is the
    // starting point of the next pick and reaches the copy only through CreateCommand.
    const wxColour chosen = PickColour(this, borderColour_);
    if (chosen.IsOk())
        borderColour_ = chosen;
}

void GraphicDialog::OnMirrorH(wxCommandEvent&)
{
    mirrorH_->ToggleActive();
}

void GraphicDialog::OnMirrorV(wxCommandEvent&)
{
    mirrorV_->ToggleActive();
}
