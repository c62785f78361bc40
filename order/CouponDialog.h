// The order wizard's summary page, "Ihre Bestellung": the order lines and the
// totals (ProductListBox, PricesListBox), the field and button that redeem
// action and voucher codes, the price-list link, the imprint, and the
// question whether the client may send news by e-mail. "Weiter >" checks the
// cart and the answers and builds the Order the export page delivers: it
// replaces any Order a previous visit built, in the order run's variable.
//
// Entering the page hands the payment type and the delivery country to the
// cart, which recalculates, so going back and forth re-prices the order.
#pragma once

#include "app/shell/MainDialogPlugin.h"

class CustomRadioGroup;
class CustomerData;
class Order;
class PricesListBox;
class ProductListBox;
class ShoppingCart;
class wxTextCtrl;

class CouponDialog : public MainDialogPlugin {
public:
    // Everything is borrowed from the order run and must outlive the page;
    // `orderSlot` holds the run's Order (null until the first accepted
    // "Weiter >").
    CouponDialog(GuiStyle* style, MainDialog* host, ShoppingCart* cart,
                 CustomerData* customerData, Order** orderSlot);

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
    // Builds the Order from the cart and the customer data into the slot.
    bool BuildOrder();

    CustomerData* customerData;
    Order** orderSlot;
    ShoppingCart* cart;
    ProductListBox* productList = nullptr;
    PricesListBox* pricesList = nullptr;
    wxTextCtrl* codeField = nullptr;
    CustomRadioGroup* consent = nullptr;
};
