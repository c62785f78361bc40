/*
 * Supplies the shared steps from which the question dialogs are assembled, without keeping state
 * between calls. FinishQuestionDialog finds the frame again as the parent of the panel that
 * StartQuestionDialog returned, and IsChoiceSelected finds a button by its id in the live dialog.
 */
#include "dialogs/QuestionDialogLayout.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomRadioButton.h"
#include "controls/GuiStyle.h"

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kQuestionGap = 4;

} // namespace

CustomPanel* StartQuestionDialog(wxDialog* dialog, GuiStyle* style, wxWindow* parent,
                                 const wxString& title)
{
    // The caller's constructor used wxDialog's default constructor, so no window exists until this
    // call; it must precede anything that takes the dialog as parent.
    dialog->Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxCLIP_CHILDREN | wxBORDER_NONE, L"textBox");
    style->ApplyToDialog(dialog);
    ControlDecorator* frame = style->CreateDialogDecorator(dialog);
    frame->SetLabel(title);
    return new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           L"CustomPanel");
}

void FinishQuestionDialog(wxDialog* dialog, GuiStyle* style, CustomPanel* content,
                          wxBoxSizer* column)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(style->CreateDialogButton(content, wxID_CANCEL, L"Abbrechen"));
    buttons->AddSpacer(kQuestionGap);
    buttons->Add(style->CreateDialogButton(content, wxID_OK, L"OK"));
    column->AddStretchSpacer(1);
    column->Add(buttons, 0, wxEXPAND);
    content->SetSizer(column);
    // The cast relies on content being the panel from StartQuestionDialog, whose parent is the
    // frame.
    auto* frame = static_cast<ControlDecorator*>(content->GetParent());
    frame->SetContent(content);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(frame, 1, wxEXPAND);
    // Fitting needs the content's sizer in place, and centring needs the fitted size.
    dialog->SetSizerAndFit(sizer);
    dialog->CentreOnParent(wxBOTH);
    // The keyboard starts on the default answer, so Enter confirms; the
    // first focusable window would be the hidden twin of "Abbrechen".
    if (wxWindow* ok = dialog->FindWindow(wxID_OK))
        ok->SetFocus();
}

void AddQuestionPrompt(CustomPanel* content, wxBoxSizer* column, const wxString& prompt)
{
    column->Add(new wxStaticText(content, wxID_ANY, prompt, wxDefaultPosition, wxDefaultSize, 0,
                                 L"staticText"),
                0, wxEXPAND);
    column->AddSpacer(kQuestionGap);
}

void AddQuestionChoices(CustomPanel* content, wxBoxSizer* sizer,
                        std::initializer_list<QuestionChoice> choices)
{
    // Starts anew with each call, so a second call opens a separate group with its own selection,
    // as SelectElementRangeDialog needs for its two columns.
    bool first = true;
    for (const QuestionChoice& choice : choices) {
        sizer->Add(new CustomRadioButton(content, choice.id, choice.label, first), 0, wxEXPAND);
        first = false;
    }
}

bool IsChoiceSelected(const wxWindow* dialog, int id)
{
    // The cast gives null both when no window has the id and when the window is not a radio
    // button, so asking for a choice that was not offered yields false.
    const auto* button = dynamic_cast<const wxRadioButton*>(dialog->FindWindow(id));
    return button && button->GetValue();
}
