/*
 * Shows the imprint as read-only text in a borderless, skinned dialog. The constructor collects
 * the system report when the full form is wanted, has BuildText turn the named resource and that
 * report into one string, and lays out the field above a close button. BuildText takes the
 * machine's figures only from the report it is given, so its caller decides what they are.
 */
#include "shell/ImprintDialog.h"

#include "shell/Application.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckerInstance.h"
#include "foundation/ProgramVersion.h"
#include "foundation/platform/ScrollBars.h"
#include "render/FontRegistry.h"
#include "render/ImageMemory.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "shop/PriceModel.h"

#include <wx/sizer.h>

namespace {

const wxString kAddressField = "${address}";

// The maker's line and the acknowledgements; every line ends with "\r\n".
wxString CreditsText(const wxString& dictionaryCredit)
{
    // The line before, the version or the client's name, has no line end of its own; this supplies
    // it.
    wxString text = "\r\n";
    text += L"Vellora-Designer \u00A9 2023 Vellora, https://www.vellora.example\r\n";
    text += L"This software is based in part on the work of the Independent JPEG Group.\r\n";
    text += L"Portions of this software are copyright \u00A9 The FreeType Project "
            L"(www.freetype.org). All rights reserved.\r\n";
    text += L"This product includes software developed by the OpenSSL Project for use in the "
            L"OpenSSL Toolkit (https://www.openssl.org/).\r\n";
    if (!dictionaryCredit.empty())
        text += dictionaryCredit + "\r\n";
    return text;
}

} // namespace

ImprintDialog::SystemReport ImprintDialog::ReadSystemReport()
{
    SystemReport report;
    report.displayDpi = GetDisplayDPI();
    report.fontDpi = GetScreenDPI();
    report.largeImageThreshold = GetLargeImageThreshold();
    report.largeImageBudget = GetLargeImageBudget();
    report.smallImageBudget = GetSmallImageBudget();
    // Without a spell checker the credit stays empty, and CreditsText leaves its line out.
    if (SpellChecker* checker = GetSpellCheckerInstance())
        report.dictionaryCredit = checker->GetDictionaryCredit();
    return report;
}

wxString ImprintDialog::BuildText(const wxString& resourceName, bool full,
                                  const SystemReport& report)
{
    wxString text = ResourceStore::GetString(resourceName);
    // The price model is fetched only for a text that has the field, since GetPriceModel may ask
    // the user to download prices. It can do so while the dialog is still being constructed.
    // Without a model the field is replaced by nothing, so the raw "${address}" is not shown.
    if (text.Find(kAddressField) != wxNOT_FOUND) {
        Application* app = GetApplication();
        PriceModel* prices = app ? app->GetPriceModel() : nullptr;
        text.Replace(kAddressField, prices ? prices->GetAddress() : wxString());
    }
    // The short form ends here and leaves the report unread.
    if (!full)
        return text;

    text += "\r\n\r\nVellora " + GetVersionText();
    if (const Mandant* client = ResourceStore::GetMandant())
        text += "\r\n" + client->GetName() + "/" + client->GetOrigin();
    text += CreditsText(report.dictionaryCredit);
    text += "\r\n\r\nSystem-Info\r\n";
    text += wxString::Format("DPI: %d (Bildschirm), %d (Schrift)\r\n", report.displayDpi,
                             report.fontDpi);
    // The threshold is shown in units of 1024 and the budgets in units of 1024 * 1024, rounded
    // down: 230400 appears as 225K, and 128 << 20 as 128M. The casts make the arguments fit %lu
    // whatever the width of the getters' types.
    text += wxString::Format("Pixel Cache: %luK / %luM / %luM\r\n",
                             static_cast<unsigned long>(report.largeImageThreshold >> 10),
                             static_cast<unsigned long>(report.largeImageBudget >> 20),
                             static_cast<unsigned long>(report.smallImageBudget >> 20));
    return text;
}

ImprintDialog::ImprintDialog(const wxString& resourceName, bool full, GuiStyle* style,
                             wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxCLIP_CHILDREN, "textBox")
{
    // The style is used at once and must not be null.
    style->ApplyToDialog(this);
    ControlDecorator* frame = style->CreateSimpleDialogDecorator(this);
    auto* panel =
        new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, "CustomPanel");
    frame->SetContent(panel);

    // The default report will do for the short form, which does not look at it; the machine is
    // queried only for the full one.
    const wxString text =
        BuildText(resourceName, full, full ? ReadSystemReport() : SystemReport());
    auto* field = new CustomTextCtrl(style, panel, wxID_ANY, text, wxDefaultPosition,
                                     wxDefaultSize,
                                     wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE,
                                     "CustomTextCtrl");
    // The field takes the decorator's colour so that it does not stand out as an input box.
    field->SetBackgroundColour(frame->GetBackgroundColour());
    // The imprint is longer than the field: its bar must be in sight.
    ShowFixedScrollBars(*field);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // No handler is bound here: the toolkit's dialog closes by itself on a button with the id
    // wxID_CANCEL.
    buttons->Add(style->CreateDialogButton(panel, wxID_CANCEL, L"Schlie\u00DFen"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(field, 1, wxEXPAND);
    column->AddSpacer(8);
    column->Add(buttons, 0, wxEXPAND);
    auto* around = new wxBoxSizer(wxVERTICAL);
    around->Add(column, 1, wxEXPAND | wxALL, 4);
    panel->SetSizer(around);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, 1, wxEXPAND);
    SetSizer(sizer);
    // The size is fixed rather than fitted to the content, so a long text scrolls inside the
    // field; centring comes last because it depends on the final size.
    SetClientSize(500, 400);
    Centre(wxBOTH);
}
