/*
 * Edits the position and size of one selected box in millimetres. A selection event stores the box
 * and fills the controls; a spin event converts the values back to model units, writes them to the
 * box and then marks the document as changed. Both conversions use the resolution of the page
 * layout reached through the box, so they give 0 while no box is set. The panel keeps a plain
 * pointer to the box until another selection or Clear replaces it.
 */
#include "editor/ElementDetailBox.h"

#include "controls/CustomButton2.h"
#include "controls/CustomSpinCtrl.h"
#include "editor/EditorView.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "foundation/Arithmetic.h"
#include "foundation/ProgramEvents.h"
#include "model/BookRoot.h"
#include "model/Element.h"
#include "model/ElementContainer.h"
#include "model/PrintableArea.h"
#include "resources/PageLayout.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

ElementDetailBox::ElementDetailBox(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Bitte wählen Sie eine Aktion:")));
    column->AddSpacer(8);
    // The four mode buttons stand in the order of their ids, which OnMode relies on when it turns
    // an id into a mode number.
    modes_[0] = AddToggle(column, kEditBoxesId, "Boxen bearbeiten");
    modes_[1] = AddToggle(column, kNewTextBoxId, "Neue Textbox");
    modes_[2] = AddToggle(column, kNewImageBoxId, "Neue Bildbox");
    modes_[3] = AddToggle(column, kDeleteBoxId, "Box löschen");
    column->AddSpacer(20);
    column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Aktuelle Box:")));
    column->AddSpacer(8);
    // The three columns match the three cells AddSpin adds: label, control and unit. Only the
    // middle one grows.
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    grid->AddGrowableCol(1);
    x_ = AddSpin(grid, kXId, "Position X:");
    y_ = AddSpin(grid, kYId, "Position Y:");
    width_ = AddSpin(grid, kWidthId, "Breite:");
    height_ = AddSpin(grid, kHeightId, "Höhe:");
    column->Add(grid, 0, wxEXPAND);
    column->AddSpacer(8);
    proportional_ = new wxCheckBox(this, kProportionalId, "proportional", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check");
    column->Add(proportional_);
    column->AddSpacer(20);
    // With a null sizer AddToggle only makes the button, so it is placed here without the usual
    // gap of 4 below it.
    column->Add(AddToggle(nullptr, kToFrontId, "Nach vorne verschieben"), 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(AddToggle(nullptr, kToBackId, "Nach hinten verschieben"), 0, wxEXPAND);
    SetSizer(column);
    SetMode(kEditBoxesId);
    // This looks up the front and back buttons by id, so it must come after they have been made.
    EnableControls(false);

    Bind(EVT_ELEMENT_SELECTED, &ElementDetailBox::OnElementSelected, this);
    // These bindings cover ranges of ids, so the ids within each range must stay consecutive.
    Bind(wxEVT_SPINCTRL, &ElementDetailBox::OnPosition, this, kXId, kYId);
    Bind(wxEVT_SPINCTRL, &ElementDetailBox::OnBoxSize, this, kWidthId, kHeightId);
    Bind(wxEVT_CHECKBOX, &ElementDetailBox::OnProportional, this, kProportionalId);
    Bind(wxEVT_BUTTON, &ElementDetailBox::OnFrontOrBack, this, kToFrontId, kToBackId);
    Bind(wxEVT_BUTTON, &ElementDetailBox::OnMode, this, kEditBoxesId, kDeleteBoxId);
}

CustomSpinCtrl* ElementDetailBox::AddSpin(wxSizer* grid, int id, const char* label)
{
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL);
    // The range of 0 to 100 is only a start value; UpdateRanges or Clear sets the real one.
    auto* spin = new CustomSpinCtrl(GetStyle(), this, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, 100, 0, "CustomSpinCtrl");
    grid->Add(spin, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "mm"), 0, wxALIGN_CENTER_VERTICAL);
    return spin;
}

CustomButton2* ElementDetailBox::AddToggle(wxSizer* sizer, int id, const char* label)
{
    auto* button = new CustomButton2(GetStyle(), this, id, wxString::FromUTF8(label));
    button->alwaysActive = false;
    if (sizer) {
        sizer->Add(button, 0, wxEXPAND);
        sizer->AddSpacer(4);
    }
    return button;
}

void ElementDetailBox::SetView(EditorView* view)
{
    // The box belongs to the former view, so it is dropped before the new view is stored.
    Clear();
    view_ = view;
    if (view)
        view->SetDetailPanel(this);
}

int ElementDetailBox::ToMm(int units) const
{
    BookRoot* root = element_ ? element_->GetRoot() : nullptr;
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    // The resolution is the divisor here, so 0 is caught. At 254 dpi, 1000 units give 1000 * 25.4
    // / 254 = 100 mm.
    return layout && layout->GetDpi() ? MulDivRound(units, 25.4, layout->GetDpi()) : 0;
}

int ElementDetailBox::ToUnits(int mm) const
{
    BookRoot* root = element_ ? element_->GetRoot() : nullptr;
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    // The reverse of ToMm: at 254 dpi, 100 mm give 1000 units. The resolution is only a factor
    // here and needs no test for 0.
    return layout ? MulDivRound(mm, layout->GetDpi(), 25.4) : 0;
}

// Position and size limit each other. In an area 300 mm wide, a box at 50 mm with a width of 100
// mm may have an X of 0 to 200 and a width of 20 to 250. At an X of 290 only 10 mm remain, so the
// width stays fixed at 20.
void ElementDetailBox::UpdateRanges()
{
    PrintableArea* container = element_ ? element_->GetContainer() : nullptr;
    if (!container)
        return;
    const wxSize area = ToMmSize(container->GetContainerExtent());
    const wxRect box(ToMm(element_->GetPosition().x), ToMm(element_->GetPosition().y),
                     ToMm(element_->GetSize().x), ToMm(element_->GetSize().y));
    // A spin control with its maximum below its minimum asserts: a box near
    // the edge keeps the minimum as its maximum.
    x_->SetRange(0, std::max(0, area.x - box.width));
    y_->SetRange(0, std::max(0, area.y - box.height));
    width_->SetRange(kMinimumSizeMm, std::max(kMinimumSizeMm, area.x - box.x));
    height_->SetRange(kMinimumSizeMm, std::max(kMinimumSizeMm, area.y - box.y));
}

wxSize ElementDetailBox::ToMmSize(const wxSize& units) const
{
    return wxSize(ToMm(units.x), ToMm(units.y));
}

void ElementDetailBox::Clear()
{
    // The box goes first: without it the spin handlers return at once, so resetting the controls
    // cannot write zeros into the model.
    element_ = nullptr;
    for (CustomSpinCtrl* spin : {x_, y_, width_, height_}) {
        spin->SetRange(0, 0);
        spin->ChangeValue(0);
    }
    EnableControls(false);
}

// The mode buttons are left out, so the user can change the mode while no box is selected.
void ElementDetailBox::EnableControls(bool enable)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{x_, y_, width_, height_, proportional_})
        control->Enable(enable);
    for (int id : {int(kToFrontId), int(kToBackId)})
        FindWindow(id)->Enable(enable);
}

void ElementDetailBox::SetMode(int id)
{
    for (CustomButton2* button : modes_)
        button->SetActive(button->GetId() == id);
}

void ElementDetailBox::OnElementSelected(wxCommandEvent& event)
{
    auto* box = static_cast<Element*>(event.GetClientData());
    // Every selection event, even one without a box, sets the buttons back to editing. The view
    // itself is not told.
    SetMode(kEditBoxesId);
    if (!box) {
        Clear();
        return;
    }
    // The order matters: the conversions need the box, and the ranges must be set before the
    // values because Clear may have left them at 0 to 0.
    element_ = box;
    referenceWidth_ = box->GetSize().x;
    referenceHeight_ = box->GetSize().y;
    UpdateRanges();
    x_->ChangeValue(ToMm(box->GetPosition().x));
    y_->ChangeValue(ToMm(box->GetPosition().y));
    width_->ChangeValue(ToMm(box->GetSize().x));
    height_->ChangeValue(ToMm(box->GetSize().y));
    EnableControls(true);
}

void ElementDetailBox::Changed()
{
    BookEditor* editor = view_ ? view_->GetEditor() : nullptr;
    BookDocument* document = editor ? editor->GetDocument() : nullptr;
    if (!document)
        return;
    document->Modify(true);
    // No view is named as the sender, so none is left out of the update.
    document->UpdateAllViews(nullptr, nullptr);
}

void ElementDetailBox::OnPosition(wxSpinEvent&)
{
    if (!element_)
        return;
    element_->SetPosition(wxPoint(ToUnits(x_->GetValue()), ToUnits(y_->GetValue())));
    // The largest size depends on the position: in a 300 mm area, moving X from 50 to 80 lowers
    // the greatest width from 250 to 220.
    UpdateRanges();
    Changed();
}

void ElementDetailBox::OnBoxSize(wxSpinEvent& event)
{
    if (!element_)
        return;
    // The proportional mode sets the other side first, in the reference
    // ratio.
    const bool width = event.GetId() == kWidthId;
    CustomSpinCtrl* changed = width ? width_ : height_;
    CustomSpinCtrl* other = width ? height_ : width_;
    const int32_t from = width ? referenceWidth_ : referenceHeight_;
    const int32_t to = width ? referenceHeight_ : referenceWidth_;
    // With a reference of 400 by 300 units, typing a width of 80 mm sets the height to 80 * 300 /
    // 400 = 60 mm. Using the stored reference keeps rounding from adding up over several steps.
    // The test for 0 protects the division.
    if (proportional_->GetValue() && from > 0)
        other->ChangeValue(MulDivRound(changed->GetValue(), to, from));
    element_->SetSize(wxSize(ToUnits(width_->GetValue()), ToUnits(height_->GetValue())));
    Changed();
}

void ElementDetailBox::OnProportional(wxCommandEvent&)
{
    if (!element_)
        return;
    // Each click on the check box takes the present size as the new ratio, so free changes made
    // before it count.
    referenceWidth_ = element_->GetSize().x;
    referenceHeight_ = element_->GetSize().y;
}

void ElementDetailBox::OnFrontOrBack(wxCommandEvent& event)
{
    // Only an ElementContainer can reorder its boxes; in another kind of area the buttons do
    // nothing.
    auto* container = element_ ? dynamic_cast<ElementContainer*>(element_->GetContainer()) : nullptr;
    if (!container)
        return;
    container->MoveElement(element_, event.GetId() == kToFrontId ? -1 : 0);
    Changed();
}

void ElementDetailBox::OnMode(wxCommandEvent& event)
{
    SetMode(event.GetId());
    // The insert and delete modes work without a current box. Clear leaves the mode buttons alone,
    // so the choice just made stays visible.
    if (event.GetId() != kEditBoxesId)
        Clear();
    if (view_)
        view_->SetInsertMode(event.GetId() - kEditBoxesId);
}
