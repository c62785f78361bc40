/*
 * Offers two or three sides as one radio group and maps the selected one to a number. Left page
 * and back cover share an id, as do right page and front cover, so GetSelection works the same for
 * both forms.
 */
#include "dialogs/SelectPageDialog.h"

#include "controls/CustomPanel.h"
#include "dialogs/QuestionDialogLayout.h"

#include <wx/sizer.h>

SelectPageDialog::SelectPageDialog(bool withSpine, GuiStyle* style, wxWindow* parent,
                                   const wxString& title)
    : withSpine_(withSpine)
{
    CustomPanel* content = StartQuestionDialog(this, style, parent, title);
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddQuestionPrompt(content, column, wxString::FromUTF8("Bitte wählen Sie die Seite"));
    if (withSpine) {
        AddQuestionChoices(content, column, {{kBackOrLeftId, L"Rückseite"},
                                             {kSpineId, L"Buchrücken"},
                                             {kFrontOrRightId, L"Vorderseite"}});
    } else {
        AddQuestionChoices(content, column,
                           {{kBackOrLeftId, L"Links"}, {kFrontOrRightId, L"Rechts"}});
    }
    FinishQuestionDialog(this, style, content, column);
}

int SelectPageDialog::GetSelection() const
{
    if (IsChoiceSelected(this, kBackOrLeftId))
        return 0;
    if (IsChoiceSelected(this, kFrontOrRightId))
        return 1;
    // Only the spine remains. Without it the group has two buttons, one of them selected, and both
    // are tested above.
    return 2;
}
