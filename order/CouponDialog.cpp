#include "order/CouponDialog.h"

#include "app/shell/BrowserLaunch.h"
#include "app/shell/ImprintDialog.h"
#include "app/shell/ServiceQueries.h"
#include "app/shell/WorkMode.h"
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
#include "order/PricesListBox.h"
#include "order/ProductListBox.h"
#include "order/WizardPageLayout.h"
#include "order/document/InvoicePosition.h"
#include "order/document/Order.h"
#include "order/document/OrderPosition.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "shop/PriceResult.h"
#include "shop/cart/ShoppingCart.h"
#include "shop/records/CustomerData.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

enum {
    kProductList = 6799,
    kRedeem = 6801,
    kCodeField = 6802,
    kPricesList = 6803,
    kContact = 6804,
    kPriceLink = 6805,
    kConsentGroup = 6806,
    kConsentYes = 6807,
    kConsentNo = 6808,
    // The group's hidden first button: selected until the user answers, so
    // that neither visible answer starts chosen (a native radio group always
    // holds one selected button).
    kConsentNone = 6809,
    kNextButton = 5106,
};

const wchar_t* const kSummaryInvalidCart =
    L"Mindestens ein Produkt ist ungültig.\r\nBitte entfernen Sie das ungültige Produkt.";

} // namespace

CouponDialog::CouponDialog(GuiStyle* style, MainDialog* host, ShoppingCart* cart,
                           CustomerData* customerData, Order** orderSlot)
    : MainDialogPlugin(style, host), customerData(customerData), orderSlot(orderSlot), cart(cart)
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Ihre Bestellung");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");

    productList = new ProductListBox(cart, style, panel, kProductList, wxDefaultPosition,
                                     wxDefaultSize, 0, L"ProductListBox");
    codeField = new CustomTextCtrl(style, panel, kCodeField, wxString(), wxDefaultPosition,
                                   wxDefaultSize, 0, L"CustomTextCtrl");
    codeField->SetMaxLength(10);
    auto* codeRow = new wxBoxSizer(wxHORIZONTAL);
    codeRow->Add(new CustomText(panel, wxID_ANY, L"Aktionscode:"), 0, wxALIGN_CENTER_VERTICAL);
    codeRow->AddSpacer(4);
    codeRow->Add(codeField, 1, wxALIGN_CENTER_VERTICAL);
    codeRow->AddSpacer(4);
    codeRow->Add(style->CreateDialogButton(panel, kRedeem, L"Einlösen"), 0,
                 wxALIGN_CENTER_VERTICAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(productList, 1, wxEXPAND);
    left->AddSpacer(8);
    left->Add(codeRow, 0, wxEXPAND);
    left->AddSpacer(12);

    pricesList = new PricesListBox(cart, panel, kPricesList, wxDefaultPosition, wxDefaultSize, 0,
                                   L"PricesListBox");
    auto* contactRow = new wxBoxSizer(wxHORIZONTAL);
    contactRow->Add(new CustomText(panel, wxID_ANY,
                                   L"Bei besonderen Wünschen nehmen Sie bitte\r\ndirekt Kontakt "
                                   L"mit uns auf."));
    contactRow->AddStretchSpacer();
    contactRow->Add(style->CreateDialogButton(panel, kContact, L"Kontakt"), 0,
                    wxALIGN_CENTER_VERTICAL);
    consent = new CustomRadioGroup(style, panel, kConsentGroup, wxHORIZONTAL, wxDefaultPosition,
                                   wxDefaultSize, L"CustomRadioGroup");
    consent->AddButton(kConsentNone, wxString());
    consent->AddButton(kConsentYes, L"Ja");
    consent->AddButton(kConsentNo, L"Nein");
    for (int id : {int(kConsentNone), int(kConsentNone) + 1000})
        if (wxWindow* hidden = consent->FindWindow(id))
            hidden->Hide();
    auto* hint = new CustomText(panel, wxID_ANY, L"(bitte anklicken)");
    hint->SetForegroundColour(style->GetWarningColour());
    auto* consentRow = new wxBoxSizer(wxHORIZONTAL);
    consentRow->AddStretchSpacer();
    consentRow->Add(consent, 0, wxALIGN_CENTER_VERTICAL);
    consentRow->AddSpacer(16);
    consentRow->Add(hint, 0, wxALIGN_CENTER_VERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(pricesList, 1, wxEXPAND);
    right->AddSpacer(4);
    right->Add(new CustomText(panel, wxID_ANY,
                              L"Die gültigen Mengenrabatte finden Sie auf der Preisliste unter"));
    right->Add(new CustomButton4(style, panel, kPriceLink,
                                 L"> " + ResourceStore::GetString(L"url-price-label")));
    right->AddSpacer(4);
    right->Add(contactRow, 0, wxEXPAND);
    right->AddSpacer(20);
    right->Add(new CustomText(panel, wxID_ANY,
                              L"Sie dürfen mich per E-mail über aktuelle Aktionen informieren"));
    right->AddSpacer(4);
    right->Add(consentRow, 0, wxEXPAND);
    right->AddSpacer(12);

    auto* columns = new wxGridSizer(1, 2, 0, 20);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    panel->SetSizer(columns);
    frame->SetContent(panel);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(frame, 1, wxEXPAND);
    LayoutWizardPage(style, this, body);

    Bind(EVT_CART_CHANGED, &CouponDialog::OnCartChanged, this);
    Bind(wxEVT_BUTTON, &CouponDialog::OnRedeem, this, kRedeem);
    Bind(wxEVT_BUTTON, &CouponDialog::OnContact, this, kContact);
    Bind(wxEVT_BUTTON, &CouponDialog::OnPriceListLink, this, kPriceLink);
    Refresh();
}

void CouponDialog::Refresh()
{
    productList->Refresh();
    pricesList->Refresh();
    const CartState& state = cart->GetState();
    if (wxWindow* next = FindWindow(kNextButton))
        next->Enable(state.orderable && state.shippable);
}

void CouponDialog::OnEnter()
{
    const CustomerAddress& delivery =
        customerData->shipping.IsEmpty() ? customerData->billing : customerData->shipping;
    cart->SetPaymentAndCountry(customerData->paymentType, delivery.country);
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
    const wxString code = NormalizeCode(codeField->GetValue());
    if (cart->HasCode(code)) {
        Tell(L"Sie können einen Gutscheincode nur ein Mal pro Bestellung einlösen.",
             wxICON_EXCLAMATION);
    } else if (!code.empty()) {
        switch (cart->RedeemCode(code)) {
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
            const size_t products = cart->GetState().entries.size();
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
        default:
            break;
        }
        Refresh();
    }
    codeField->ChangeValue(wxString());
}

void CouponDialog::OnContact(wxCommandEvent&)
{
    ImprintDialog imprint(L"imprint", true, GetStyle(), this, L"Impressum");
    imprint.ShowModal();
}

void CouponDialog::OnPriceListLink(wxCommandEvent&)
{
    if (!LaunchBrowser(ResourceStore::GetString(L"url-price")))
        Tell(L"Browser konnte nicht gestartet werden.", wxICON_EXCLAMATION);
}

bool CouponDialog::OnNext()
{
    const CartState& state = cart->GetState();
    if (!state.orderable || !state.shippable) {
        Tell(kSummaryInvalidCart, wxICON_EXCLAMATION);
        return false;
    }
    if (!codeField->GetValue().empty()) {
        const int answer = ShowMessageBox(
            L"Sie haben einen Gutscheincode eingegeben, der noch nicht eingelöst wurde.\r\nBitte "
            L"lösen Sie den Gutschein ein oder löschen Sie den Code, bevor Sie fortfahren.\r\n"
            L"\r\nSoll der Gutschein jetzt eingelöst werden?",
            wxString(), wxYES_NO | wxICON_QUESTION, this);
        if (answer == wxYES)
            QueueEvent(new wxCommandEvent(wxEVT_BUTTON, kRedeem));
        return false;
    }
    const int answer = consent->GetSelection();
    if (answer != kConsentYes && answer != kConsentNo) {
        Tell(L"Bitte geben Sie an, ob wir Sie über aktuelle Aktionen informieren dürfen.",
             wxICON_EXCLAMATION);
        return false;
    }
    customerData->communication.optIn = answer == kConsentYes;
    customerData->marketing.campaign.clear();
    return BuildOrder();
}

bool CouponDialog::BuildOrder()
{
    const CartState& state = cart->GetState();
    int32_t taxes = 0;
    for (const auto& [rate, vat] : state.vatByRate)
        taxes += vat;

    delete *orderSlot;
    *orderSlot = nullptr;
    auto order = std::make_unique<Order>(customerData);
    const Mandant* client = ResourceStore::GetMandant();
    order->agency = wxString::Format(L"%u", client ? unsigned(client->GetId()) : 0u);
    order->total = state.total;
    order->subtotal = state.total - taxes;
    order->shippingMethod = state.shippingMethod;
    order->SetActionCode(state.actionCode);

    for (const auto& entry : state.entries) {
        auto* position = new OrderPosition(entry->book, entry->copies);
        position->SetActionCode(entry->actionCode);
        for (const auto& [name, value] : entry->options)
            position->SetAttribute(name, value);
        order->AddPosition(position);
        const wxString title =
            entry->workMode ? entry->workMode->GetProductTitle(entry->book) : wxString();
        const int32_t unitPrice = entry->price->price.amount -
                                  entry->price->discountAmount.amount - entry->actionDiscount;
        order->AddInvoicePosition(new InvoicePosition(
            wxString::Format(L"%u x %s", unsigned(entry->copies), title), unitPrice, 1,
            unitPrice));
    }
    const std::pair<const wchar_t*, int32_t> extras[] = {
        {L"Gutschein", -state.actionDiscount},
        {L"Versand", state.shippingTotal},
        {L"Nachnahme", state.paymentFee},
    };
    for (const auto& [text, amount] : extras)
        if (amount != 0)
            order->AddInvoicePosition(new InvoicePosition(text, amount, 1, amount));
    for (const auto& [rate, vat] : state.vatByRate)
        order->SetTax(rate, vat);

    // The invoice adds up by construction; a failed check guards the lab
    // against sending a wrong invoice all the same.
    if (!order->CheckInvoice()) {
        Tell(L"Interner Fehler: Die Rechnung ist nicht stimmig. Bitte wenden Sie sich an uns.",
             wxICON_EXCLAMATION);
        return false;
    }
    *orderSlot = order.release();
    return true;
}
