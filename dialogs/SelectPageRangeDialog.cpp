/*
 * Offers three or four page ranges as one radio group and maps the selected button to a number.
 * The ids are not the returned numbers: kPagesWithoutPictureId is 6002 and gives 2, but it is the
 * mapping in GetRange that decides this.
 */
#include "dialogs/SelectPageRangeDialog.h"

#include "controls/CustomPanel.h"
#include "dialogs/QuestionDialogLayout.h"

#include <wx/sizer.h>

SelectPageRangeDialog::SelectPageRangeDialog(bool onSpread, GuiStyle* style, wxWindow* parent,
                                             const wxString& title)
    : onSpread_(onSpread)
{
    CustomPanel* content = StartQuestionDialog(this, style, parent, title);
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddQuestionPrompt(content, column, L"Hintergrundfarbe anwenden");
    if (onSpread) {
        AddQuestionChoices(content, column,
                           {{kThisPageId, L"diese Seite"},
                            {kThisSpreadId, L"diese Doppelseite"},
                            {kPagesWithoutPictureId, L"alle Seiten ohne Hintergrundbild"},
                            {kAllPagesId, L"alle Seiten (Hintergrundbilder werden entfernt)"}});
    } else {
        AddQuestionChoices(content, column,
                           {{kThisPageId, L"diese Seite"},
                            {kPagesWithoutPictureId, L"alle Seiten ohne Hintergrundbild"},
                            {kAllPagesId, L"alle Seiten (Hintergrundbilder werden entfernt)"}});
    }
    FinishQuestionDialog(this, style, content, column);
}

int SelectPageRangeDialog::GetRange() const
{
    if (IsChoiceSelected(this, kThisPageId))
        return 0;
    if (IsChoiceSelected(this, kPagesWithoutPictureId))
        return 2;
    if (IsChoiceSelected(this, kAllPagesId))
        return 3;
    // The remaining case is kThisSpreadId, which exists only when onSpread was true. A choice
    // added to the constructor needs its own test above, or it would be reported as 1.
    return 1;
}
