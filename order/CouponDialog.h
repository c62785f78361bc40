// The order wizard's summary page, "Ihre Bestellung": the order lines and the
// totals (ProductListBox, PricesListBox), the field and button that redeem
// action and voucher codes, the price-list link, the imprint, and the
// question whether the client may send news by e-mail. "Weiter >" checks the
// cart and the answers and has the order run build the Order the export page
// delivers, replacing any Order a previous visit built.
//
// Entering the page hands the payment type and the delivery country to the
// cart, which recalculates, so going back and forth re-prices the order.
#pragma once

#include "shell/MainDialogPlugin.h"

class CustomRadioGroup;
class OrderRun;
class PricesListBox;
class ProductListBox;
class ShoppingCart;
class wxTextCtrl;

class CouponDialog : public MainDialogPlugin {
public:
    // Window ids of the page's controls; the wizard buttons carry the
    // toolkit's wxID_CANCEL, wxID_BACKWARD and wxID_FORWARD.
    enum ControlId {
        kProductList = 6799,
        kRedeemButton = 6801, // "Einlösen"
        kCodeField = 6802,
        kPricesList = 6803,
        kContactButton = 6804, // "Kontakt"
        kPriceListLink = 6805,
        kConsentGroup = 6806,
        kConsentYes = 6807,
        kConsentNo = 6808,
    };

    // The order run is borrowed and must outlive the page: its cart, its
    // customer data and the order it builds.
    CouponDialog(GuiStyle* style, MainDialog* host, OrderRun* run);

    void OnEnter() override;
    bool OnNext() override;

    // Rebuilds both lists and enables "Weiter >" for an orderable, shippable
    // cart.
    void Refresh();
    void OnCartChanged(wxCommandEvent& event);
    void OnRedeem(wxCommandEvent& event);
    void OnContact(wxCommandEvent& event);
    void OnPriceListLink(wxCommandEvent& event);

private:
    void Tell(const wxString& text, long icon);
    // Has the order run build the Order from the cart and the customer data.
    bool BuildOrder();

    OrderRun* run_;
    ShoppingCart* cart_;
    ProductListBox* productList_ = nullptr;
    PricesListBox* pricesList_ = nullptr;
    wxTextCtrl* codeField_ = nullptr;
    CustomRadioGroup* consent_ = nullptr;
};
