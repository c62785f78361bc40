/*
 * Builds the window tree from the outside in and closes it from the inside out. The constructor
 * makes dialog, frame and content panel, Add and AddGroup collect entries in column_, and Finish
 * attaches sizers and contents from the groups up to the dialog. Until then column_ belongs to no
 * window.
 */
#include "controls/SkinnedDialogBuilder.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

SkinnedDialogBuilder::SkinnedDialogBuilder(GuiStyle* style, wxWindow* parent,
                                           const wxString& title, const wxPoint& position)
    : style_(style),
      dialog_(new wxDialog(parent, wxID_ANY, title, position, wxDefaultSize,
                           wxBORDER_NONE | wxCLIP_CHILDREN)),
      frame_(nullptr),
      content_(nullptr),
      column_(new wxBoxSizer(wxVERTICAL))
{
    style_->ApplyToDialog(dialog_);
    frame_ = style_->CreateDialogDecorator(dialog_);
    frame_->SetLabel(title);
    content_ = new CustomPanel(style_, frame_);
}

// Finish clears dialog_, so this acts only on an unfinished dialog. column_ is then not yet owned
// by a window and has to be deleted separately.
SkinnedDialogBuilder::~SkinnedDialogBuilder()
{
    if (dialog_) {
        delete column_;
        dialog_->Destroy();
    }
}

// The control must be a child of the content panel, since column_ becomes that panel's sizer.
void SkinnedDialogBuilder::Add(wxWindow* control)
{
    column_->Add(control, 0, wxBOTTOM, 8);
}

CustomPanel* SkinnedDialogBuilder::AddGroup(const wxString& label)
{
    ControlDecorator* group = style_->CreateGroupDecorator(content_);
    group->SetLabel(label);
    auto* inside = new CustomPanel(style_, group);
    inside->SetSizer(new wxBoxSizer(wxVERTICAL));
    column_->Add(group, 0, wxEXPAND | wxBOTTOM, 8);
    groups_.emplace_back(group, inside);
    return inside;
}

// Call it once: it gives the dialog away and leaves dialog_ null.
wxDialog* SkinnedDialogBuilder::Finish()
{
    // A frame takes its content once the content holds all its controls.
    for (const auto& [group, inside] : groups_)
        group->SetContent(inside);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(style_->CreateDialogButton(content_, wxID_OK, L"OK"));
    buttons->AddSpacer(8);
    buttons->Add(style_->CreateDialogButton(content_, wxID_CANCEL, L"Abbrechen"));
    column_->Add(buttons, 0, wxALIGN_RIGHT);
    content_->SetSizer(column_);
    frame_->SetContent(content_);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame_, 1, wxEXPAND);
    // Comes last because the fit measures everything attached above.
    dialog_->SetSizerAndFit(sizer);
    return std::exchange(dialog_, nullptr);
}
