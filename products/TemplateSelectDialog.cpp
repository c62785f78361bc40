/*
 * Builds the framed template page and turns the picked tile into a change to the wizard's record.
 * OnEnter fills the list afresh from CollectTemplates for the book the record holds at that
 * moment. OnNext reads the list's selection and clears the package, installs one and stores its
 * name, or applies a book template. The page stores no choice of its own: the selection lives in
 * the list and the result in the record.
 */
#include "products/TemplateSelectDialog.h"

#include "shell/TemplatePackageDownload.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/ProductSettings.h"
#include "products/TemplateChoice.h"
#include "products/TemplateListBox.h"
#include "products/WizardRun.h"
#include "resources/PageLayout.h"
#include "resources/TemplateBook.h"
#include "resources/TemplatePackage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(TemplateSelectDialog, MainDialogPlugin);

wxBEGIN_EVENT_TABLE(TemplateSelectDialog, MainDialogPlugin)
    EVT_BUTTON(wxID_ANY, TemplateSelectDialog::OnButton)
wxEND_EVENT_TABLE()

TemplateSelectDialog::TemplateSelectDialog(ProductSettings* settings, GuiStyle* style,
                                           MainDialog* host, const wxString& headline,
                                           const wxString& emptyLabel,
                                           const wxString& emptyImageKey, bool showPageLimit)
    : MainDialogPlugin(style, host), settings_(settings), emptyLabel_(emptyLabel),
      showPageLimit_(showPageLimit)
{
    ControlDecorator* group = style->CreateGroupDecorator(this);
    group->SetLabel(L"Wählen Sie eine Vorlage");
    auto* panel = new CustomPanel(style, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    explanation_ = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition,
                                    wxDefaultSize, 0, L"staticText");
    list_ = new TemplateListBox(emptyLabel, emptyImageKey, showPageLimit, style, panel, kListId);
    // Writes to both explanation_ and list_, so it has to come after the two are made.
    ShowEmptyLabel(emptyLabel);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(explanation_);
    column->AddSpacer(20);
    column->Add(list_, 1, wxEXPAND);
    panel->SetSizer(column);
    group->SetContent(panel);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(group, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, headline, body,
                           {{wxID_CANCEL, L"Abbrechen"},
                            {wxID_BACKWARD, L"< Zurück"},
                            {wxID_OK, L"Gestalten"}});
}

void TemplateSelectDialog::ShowEmptyLabel(const wxString& label)
{
    // The explanation changes at once, the list only from its next filling. OnEnter therefore
    // calls this before it adds tiles, so that the sentence and the first tile name the same
    // entry.
    explanation_->SetLabel(wxString::Format(
        L"Sie können einzelne Seiten jederzeit ändern. Wenn Sie \"Verwenden\" das erste Mal "
        L"klicken,\r\nlädt das Programm die Vorlage auf Ihren Rechner. Dieser Vorgang kann ggf. "
        L"eine kurze Zeit dauern.\r\n\r\nWenn Sie keine Vorlage verwenden möchten, wählen Sie "
        L"\"%s\".",
        label));
    list_->SetEmptyLabel(label);
}

void TemplateSelectDialog::OnEnter()
{
    // A book of another kind than the run's (a folding card made in the
    // postcard run) is offered the empty entry of its own kind.
    wxString label = emptyLabel_;
    if (settings_->book != nullptr) {
        const PageLayout* format = settings_->book->GetRoot()->GetPageLayout();
        // Example: the record says postcard but the book is a folding card, so the label becomes
        // "Leere Klappkarte" instead of "Leere Postkarte". A book without a layout, or of a type
        // with no run, keeps the constructor's label.
        const WizardRun* run = format != nullptr ? FindWizardRun(format->GetType()) : nullptr;
        if (run != nullptr && format->GetType() != settings_->productType)
            label = run->emptyLabel;
    }
    ShowEmptyLabel(label);
    list_->Clear();
    Layout();
    Refresh();
    const TemplateObjectList found = CollectTemplates(*settings_, settings_->automatic, this);
    // Added first and therefore selected: going on without a click means the empty entry.
    list_->AddTemplate(nullptr);
    for (TemplateObject* object : found)
        list_->AddTemplate(object);
    Layout();
}

bool TemplateSelectDialog::OnNext()
{
    // After a failed load the record may hold no book to adapt.
    if (settings_->book == nullptr) {
        ShowTemplateLoadFailure(this);
        return false;
    }
    TemplateObject* chosen = list_->GetSelection();
    if (chosen == nullptr) {
        // Also wipes a package name that an earlier pass through this page may have stored.
        settings_->book->GetRoot()->SetPackage(wxString());
        return true;
    }
    if (settings_->automatic) {
        // The name is stored only after the download succeeds, so a failure leaves the book's
        // package as it was.
        if (!DownloadTemplatePackage(this, chosen, L"diese Vorlage"))
            return false;
        settings_->book->GetRoot()->SetPackage(chosen->GetPackage()->GetName());
        return true;
    }
    // An object that is no book template gives null here; the step is refused and the record stays
    // unchanged.
    auto* book = dynamic_cast<TemplateBook*>(chosen);
    return book != nullptr && ApplyBookTemplate(this, *settings_, *book);
}

void TemplateSelectDialog::OnButton(wxCommandEvent& event)
{
    // The event table takes every button id. Clicks that reach the default case end here, because
    // the event is not skipped on to the parent.
    switch (event.GetId()) {
    case wxID_OK:
        Navigate(1);
        break;
    case wxID_CANCEL:
        Navigate(0);
        break;
    case wxID_BACKWARD:
        Navigate(-1);
        break;
    default:
        break;
    }
}
