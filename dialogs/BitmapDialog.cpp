/*
 * Builds a dialog around one stored picture, placing a centred column between the start and finish
 * calls of the shared question-dialog layout.
 */
#include "dialogs/BitmapDialog.h"

#include "controls/BitmapPanel.h"
#include "controls/CustomPanel.h"
#include "dialogs/QuestionDialogLayout.h"
#include "resources/ResourceStore.h"

#include <wx/sizer.h>

BitmapDialog::BitmapDialog(const wxString& imageName, GuiStyle* style, wxWindow* parent,
                           const wxString& title)
{
    // Has to come first: the dialog's base is only default-constructed here, and the picture needs
    // the returned panel as its parent.
    CustomPanel* content = StartQuestionDialog(this, style, parent, title);
    auto* picture = new BitmapPanel(style, content, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    L"BitmapPanel");
    picture->sizeMode = BitmapPanel::kSizeExact;
    picture->drawMode = BitmapPanel::kDrawCentred;
    picture->SetBitmap(ResourceStore::GetBitmap(imageName));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL);
    column->AddSpacer(8);
    FinishQuestionDialog(this, style, content, column);
}
