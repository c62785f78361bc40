/*
 * Lets the user check the order, redeem codes and answer the consent question before the order is
 * built. Refresh is the one place that brings both lists and the forward button in line with the
 * cart; it runs after construction, on entering the page, after a cart change and after a code was
 * tried. OnNext is the gate out of the page: it checks the cart, the code field and the consent in
 * turn, and only then hands over to BuildOrder.
 */
#include "order/CouponDialog.h"

#include "shell/BrowserLaunch.h"
#include "shell/ImprintDialog.h"
#include "shell/ServiceQueries.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomButton4.h"
#include "controls/CustomPanel.h"
#include "controls/CustomRadioGroup.h"
#include "controls/CustomText.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "order/OrderRun.h"
#include "order/PricesListBox.h"
#include "order/ProductListBox.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "cart/CartState.h"
#include "cart/ShoppingCart.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// The consent group's hidden first button: selected until the user answers,
// so that neither visible answer starts chosen (a native radio group always
// holds one selected button).
constexpr int kConsentNone = 6809;

const wchar_t* const kSummaryInvalidCart =
    L"Mindestens ein Produkt ist ungültig.\r\nBitte entfernen Sie das ungültige Produkt.";

} // namespace

// The cart belongs to the run and is only pointed to here, so the run must not be null and has to
// outlive the page.
CouponDialog::CouponDialog(GuiStyle* style, MainDialog* host, OrderRun* run)
    : MainDialogPlugin(style, host), run_(run), cart_(&run->GetCart())
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Ihre Bestellung");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");

    productList_ = new ProductListBox(cart_, style, panel, kProductList, wxDefaultPosition,
                                      wxDefaultSize, 0, L"ProductListBox");
    codeField_ = new CustomTextCtrl(style, panel, kCodeField, wxString(), wxDefaultPosition,
                                    wxDefaultSize, 0, L"CustomTextCtrl");
    codeField_->SetMaxLength(10);
    auto* codeRow = new wxBoxSizer(wxHORIZONTAL);
    codeRow->Add(new CustomText(panel, wxID_ANY, L"Aktionscode:"), 0, wxALIGN_CENTER_VERTICAL);
    codeRow->AddSpacer(4);
    codeRow->Add(codeField_, 1, wxALIGN_CENTER_VERTICAL);
    codeRow->AddSpacer(4);
    codeRow->Add(style->CreateDialogButton(panel, kRedeemButton, L"Einlösen"), 0,
                 wxALIGN_CENTER_VERTICAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(productList_, 1, wxEXPAND);
    left->AddSpacer(8);
    left->Add(codeRow, 0, wxEXPAND);
    left->AddSpacer(12);

    pricesList_ = new PricesListBox(cart_, panel, kPricesList, wxDefaultPosition, wxDefaultSize, 0,
                                    L"PricesListBox");
    auto* contactRow = new wxBoxSizer(wxHORIZONTAL);
    contactRow->Add(new CustomText(panel, wxID_ANY,
                                   L"Bei besonderen Wünschen nehmen Sie bitte\r\ndirekt Kontakt "
                                   L"mit uns auf."));
    contactRow->AddStretchSpacer();
    contactRow->Add(style->CreateDialogButton(panel, kContactButton, L"Kontakt"), 0,
                    wxALIGN_CENTER_VERTICAL);
    consent_ = new CustomRadioGroup(style, panel, kConsentGroup, wxHORIZONTAL, wxDefaultPosition,
                                    wxDefaultSize, L"CustomRadioGroup");
    consent_->AddButton(kConsentNone, wxString());
    consent_->AddButton(kConsentYes, L"Ja");
    consent_->AddButton(kConsentNo, L"Nein");
    // Hides what the group has under 6809 and 7809, leaving just "Ja" and "Nein" to be seen. The
    // button itself stays in the group, as it has to hold the selection until the user answers.
    for (int id : {kConsentNone, kConsentNone + 1000})
        if (wxWindow* hidden = consent_->FindWindow(id))
            hidden->Hide();
    auto* hint = new CustomText(panel, wxID_ANY, L"(bitte anklicken)");
    hint->SetForegroundColour(style->GetWarningColour());
    auto* consentRow = new wxBoxSizer(wxHORIZONTAL);
    consentRow->AddStretchSpacer();
    consentRow->Add(consent_, 0, wxALIGN_CENTER_VERTICAL);
    consentRow->AddSpacer(16);
    consentRow->Add(hint, 0, wxALIGN_CENTER_VERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(pricesList_, 1, wxEXPAND);
    right->AddSpacer(4);
    right->Add(new CustomText(panel, wxID_ANY,
                              L"Die gültigen Mengenrabatte finden Sie auf der Preisliste unter"));
    right->Add(new CustomButton4(style, panel, kPriceListLink,
                                 L"> " + ResourceStore::GetString(L"url-price-label")));
    right->AddSpacer(4);
    right->Add(contactRow, 0, wxEXPAND);
    right->AddSpacer(20);
    right->Add(new CustomText(panel, wxID_ANY,
                              L"Sie dürfen mich per E-mail über aktuelle Aktionen informieren"));
    right->AddSpacer(4);
    right->Add(consentRow, 0, wxEXPAND);
    right->AddSpacer(12);

    // A grid sizer gives both columns the same width, whatever their contents need, with 20 pixels
    // between them.
    auto* columns = new wxGridSizer(1, 2, 0, 20);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    panel->SetSizer(columns);
    frame->SetContent(panel);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(frame, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, body, WizardPageFrame::CancelBackForward());

    Bind(EVT_CART_CHANGED, &CouponDialog::OnCartChanged, this);
    Bind(wxEVT_BUTTON, &CouponDialog::OnRedeem, this, kRedeemButton);
    Bind(wxEVT_BUTTON, &CouponDialog::OnContact, this, kContactButton);
    Bind(wxEVT_BUTTON, &CouponDialog::OnPriceListLink, this, kPriceListLink);
    // Has to come after the frame is built, since Refresh looks up the forward button by its id.
    Refresh();
}

void CouponDialog::Refresh()
{
    productList_->Refresh();
    pricesList_->Refresh();
    const CartState& state = cart_->GetState();
    // An order needs both flags. OnNext tests the same pair again, so a disabled button is not the
    // only guard.
    if (wxWindow* next = FindWindow(wxID_FORWARD))
        next->Enable(state.orderable && state.shippable);
}

void CouponDialog::OnEnter()
{
    // The run updates the cart before the lists read it; the other way round they would show the
    // state from before.
    run_->UpdateCart();
    Refresh();
}

void CouponDialog::OnCartChanged(wxCommandEvent&)
{
    Refresh();
}

void CouponDialog::Tell(const wxString& text, long icon)
{
    ShowMessageBox(text, wxString(), wxOK | icon, this);
}

void CouponDialog::OnRedeem(wxCommandEvent&)
{
    const wxString code = NormalizeCode(codeField_->GetValue());
    // A code already in the cart is reported here and not sent to RedeemCode a second time. An
    // empty code is never redeemed.
    if (cart_->HasCode(code)) {
        Tell(L"Sie können einen Gutscheincode nur ein Mal pro Bestellung einlösen.",
             wxICON_EXCLAMATION);
    } else if (!code.empty()) {
        switch (cart_->RedeemCode(code)) {
        case kCodeNotFound:
            Tell(L"Der Gutscheincode konnte nicht bestätigt werden, bitte prüfen Sie die "
                 L"Eingabe.\r\nEntweder haben Sie keine Internetverbindung oder der Code ist "
                 L"nicht korrekt.",
                 wxICON_EXCLAMATION);
            break;
        case kCodeNotApplied:
            Tell(L"Der Gutscheincode wurde nicht angewandt, weil er weniger Rabatt gewähren "
                 L"würde, als die bereits eingelösten Gutscheine.",
                 wxICON_EXCLAMATION);
            break;
        case kCodeLimitReached: {
            // The message gives the number of products as the limit: one product gets the singular
            // sentence, three products read "maximal 3 Gutscheine".
            const size_t products = cart_->GetState().entries.size();
            Tell(products == 1
                     ? wxString(L"Sie können für diese Bestellung maximal einen Gutschein "
                                L"einlösen.")
                     : wxString::Format(L"Sie können für diese Bestellung maximal %u Gutscheine "
                                        L"einlösen.",
                                        unsigned(products)),
                 wxICON_INFORMATION);
            break;
        }
        case kCodeReplacedOther:
            Tell(L"Der Gutscheincode hat einen bereits eingelösten Code ersetzt, weil er mehr "
                 L"Rabatt gewährt.",
                 wxICON_INFORMATION);
            break;
        // Any other result brings no message; the refreshed lists are the only answer.
        default:
            break;
        }
        Refresh();
    }
    // Cleared after every outcome, refusals included. OnNext does not let the user go on while the
    // field holds text, so a rejected code left here would block the page.
    codeField_->ChangeValue(wxString());
}

void CouponDialog::OnContact(wxCommandEvent&)
{
    ImprintDialog imprint(L"imprint", true, GetStyle(), this, L"Impressum");
    imprint.ShowModal();
}

void CouponDialog::OnPriceListLink(wxCommandEvent&)
{
    OpenInBrowser(ResourceStore::GetString(L"url-price"), this);
}

// Answers true only when every check has passed and the order is built. The checks run from the
// cart to the open code to the consent, and the first that fails ends the attempt with its own
// message, so the user deals with one problem at a time.
bool CouponDialog::OnNext()
{
    const CartState& state = cart_->GetState();
    if (!state.orderable || !state.shippable) {
        Tell(kSummaryInvalidCart, wxICON_EXCLAMATION);
        return false;
    }
    // Tests the field's text itself, not the normalized code.
    if (!codeField_->GetValue().empty()) {
        const int answer = ShowMessageBox(
            L"Sie haben einen Gutscheincode eingegeben, der noch nicht eingelöst wurde.\r\nBitte "
            L"lösen Sie den Gutschein ein oder löschen Sie den Code, bevor Sie fortfahren.\r\n"
            L"\r\nSoll der Gutschein jetzt eingelöst werden?",
            wxString(), wxYES_NO | wxICON_QUESTION, this);
        // Queued to the page under the redeem button's id, so OnRedeem runs just as after a click,
        // but only once this method has returned. Even after "yes" the answer is false: redeeming
        // can change the prices or fail, and the user has to press forward again after seeing the
        // result.
        if (answer == wxYES)
            QueueEvent(new wxCommandEvent(wxEVT_BUTTON, kRedeemButton));
        return false;
    }
    const int answer = consent_->GetSelection();
    // Anything but the two visible answers, such as the hidden first button, counts as not
    // answered.
    if (answer != kConsentYes && answer != kConsentNo) {
        Tell(L"Bitte geben Sie an, ob wir Sie über aktuelle Aktionen informieren dürfen.",
             wxICON_EXCLAMATION);
        return false;
    }
    // Stored even if building the order then fails; the next attempt that gets this far overwrites
    // it.
    run_->SetConsent(answer == kConsentYes);
    return BuildOrder();
}

bool CouponDialog::BuildOrder()
{
    const Mandant* client = ResourceStore::GetMandant();
    // Without a client the order is built with id 0. A failure keeps the user on the page with a
    // message.
    if (!run_->BuildOrder(client ? client->GetId() : 0u)) {
        Tell(L"Interner Fehler: Die Rechnung ist nicht stimmig. Bitte wenden Sie sich an uns.",
             wxICON_EXCLAMATION);
        return false;
    }
    return true;
}
