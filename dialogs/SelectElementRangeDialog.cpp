/*
 * Puts two independent radio groups side by side, box kind and page range, and translates the
 * selected buttons into numbers. The labels depend on the constructor's flags, but the getters go
 * by id, so they do not depend on the wording.
 */
#include "dialogs/SelectElementRangeDialog.h"

#include "controls/CustomPanel.h"
#include "dialogs/QuestionDialogLayout.h"

#include <wx/sizer.h>

SelectElementRangeDialog::SelectElementRangeDialog(bool onSpread, bool isImageBox,
                                                   GuiStyle* style, wxWindow* parent,
                                                   const wxString& title)
    : onSpread_(onSpread), isImageBox_(isImageBox)
{
    CustomPanel* content = StartQuestionDialog(this, style, parent, title);
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddQuestionPrompt(content, column,
                      L"Farbe und Breite des Rahmens für diese Box übertragen auf");

    auto* kinds = new wxBoxSizer(wxVERTICAL);
    if (isImageBox) {
        AddQuestionChoices(content, kinds,
                           {{kSameKindId, L"Bildboxen"}, {kBothKindsId, L"Bild- und Textboxen"}});
    } else {
        AddQuestionChoices(content, kinds,
                           {{kSameKindId, L"Textboxen"}, {kBothKindsId, L"Text- und Bildboxen"}});
    }
    auto* ranges = new wxBoxSizer(wxVERTICAL);
    // Only one of kThisSpreadId and kThisPageId is created. GetRange must ask for that one, which
    // is why the flag is kept in onSpread_.
    if (onSpread) {
        AddQuestionChoices(content, ranges, {{kThisSpreadId, L"auf dieser Doppelseite"},
                                             {kAllPagesId, L"auf allen Seiten"}});
    } else {
        AddQuestionChoices(content, ranges,
                           {{kThisPageId, L"auf dieser Seite"}, {kAllPagesId, L"auf allen Seiten"}});
    }
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    groups->Add(kinds, 1, wxEXPAND);
    groups->AddSpacer(4);
    groups->Add(ranges, 1, wxEXPAND);
    column->Add(groups, 1, wxEXPAND);
    FinishQuestionDialog(this, style, content, column);
}

int SelectElementRangeDialog::GetElementKind() const
{
    // The first button starts selected, so an unchanged question gives 0.
    return IsChoiceSelected(this, kSameKindId) ? 0 : 1;
}

int SelectElementRangeDialog::GetRange() const
{
    // An unchanged question gives 1 with spreads and 0 without; "auf allen Seiten" gives 2 in both
    // cases.
    if (onSpread_)
        return IsChoiceSelected(this, kThisSpreadId) ? 1 : 2;
    return IsChoiceSelected(this, kThisPageId) ? 0 : 2;
}
