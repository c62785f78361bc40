// The common build of the small question dialogs (side, box range, page
// range, a picture): a borderless dialog named "textBox" in the skin's
// dialog frame, which shows the title, a column of content and under it the
// buttons "Abbrechen" (wxID_CANCEL) and "OK" (wxID_OK), whose hidden native
// twins make Escape and Enter answer.
//
// Use, in the constructor of a dialog made with wxDialog's default
// constructor: StartQuestionDialog (which creates the window), the content
// on the panel it returns, added to a vertical column, then
// FinishQuestionDialog, which adds the buttons, fits the dialog and centres
// it over its parent.
#pragma once

#include <wx/string.h>

#include <initializer_list>

class CustomPanel;
class GuiStyle;
class wxBoxSizer;
class wxDialog;
class wxWindow;

CustomPanel* StartQuestionDialog(wxDialog* dialog, GuiStyle* style, wxWindow* parent,
                                 const wxString& title);
void FinishQuestionDialog(wxDialog* dialog, GuiStyle* style, CustomPanel* content,
                          wxBoxSizer* column);

// One radio button of a question.
struct QuestionChoice {
    int id;
    const wchar_t* label;
};

// The prompt line of a question, for the top of the column.
void AddQuestionPrompt(CustomPanel* content, wxBoxSizer* column, const wxString& prompt);
// The choices as one group of radio buttons stacked in `sizer`, the first
// starting the group and selected.
void AddQuestionChoices(CustomPanel* content, wxBoxSizer* sizer,
                        std::initializer_list<QuestionChoice> choices);
// Whether the radio button `id` of the dialog is selected; false when the
// dialog has no such button.
bool IsChoiceSelected(const wxWindow* dialog, int id);
