// What one order run shares between the wizard's pages: the shopping cart,
// the working copy of the customer data that the pages edit, and the Order
// that leaving the summary page builds from both. RunOrder owns one for the
// length of the wizard; the summary page builds the order into it and the
// export page delivers that order. No windows: tests drive it as a table.
//
// Use: construct on the price model, the coupon query and the preferences'
// customer data (the cart starts with the record's payment type and delivery
// country), add the products to GetCart(); the summary page calls UpdateCart
// on entering it and SetConsent, then BuildOrder, on leaving it; after the
// wizard WriteBack puts into the preferences what they keep. GUI thread only.
#pragma once

#include "cart/ShoppingCart.h"
#include "records/CustomerData.h"

#include <cstdint>
#include <memory>

class Order;
class PriceModel;
class UserPrefs;

class OrderRun {
public:
    // The price model is borrowed and must outlive the run; the cart asks
    // `coupons` for the codes; the customer record is copied.
    OrderRun(const PriceModel* prices, CouponQuery coupons, const CustomerData& customer);
    ~OrderRun();
    OrderRun(const OrderRun&) = delete;
    OrderRun& operator=(const OrderRun&) = delete;

    ShoppingCart& GetCart() { return cart_; }
    const ShoppingCart& GetCart() const { return cart_; }
    CustomerData& GetCustomer() { return customer_; }
    // The order built on the last accepted leave of the summary page; null
    // before.
    Order* GetOrder() const { return order_.get(); }

    // Where the goods go: the shipping address unless it is empty, else the
    // billing address.
    static const CustomerAddress& GetDeliveryAddress(const CustomerData& customer);

    // Hands the customer's payment type and delivery country to the cart,
    // which recalculates.
    void UpdateCart();
    // The customer's answer whether the client may send news by e-mail;
    // the campaign code is dropped with it.
    void SetConsent(bool optIn);

    // Replaces the order by one built from the cart's state, the customer
    // and the client `clientId` (the order's agency): the head (totals,
    // subtotal = total less the contained VAT, shipping method, action
    // code), one position and one invoice line per product, then the lines
    // "Gutschein", "Versand" and "Nachnahme" where their amount is not 0,
    // and the VAT per rate. The courier's extra fee is no part of it.
    // Answers false, leaving no order, when the invoice does not add up.
    bool BuildOrder(uint32_t clientId);

    // After the wizard. Completed: the addresses, the telephone, mobile,
    // e-mail and consent, and the bank account (number and IBAN shortened)
    // go into the preferences' customer data, and the cart list is emptied.
    // Cancelled: the cart list holds the products still in the cart, in
    // cart order. Card data, payment type and campaign stay as they were.
    void WriteBack(UserPrefs& prefs, bool completed) const;

private:
    CustomerData customer_;
    ShoppingCart cart_;
    // Destroyed first: its positions borrow the cart's books and the
    // customer.
    std::unique_ptr<Order> order_;
};
