// The order of one order run: the customer, one position per product, the
// invoice (lines, subtotal, total, taxes) and a few attributes of the whole
// order. OrderRun::BuildOrder builds it when the user leaves the summary
// page (the previous one is deleted first); OrderExport attaches the
// packages to its positions and writes it with an XMLExporter.
//
// Amounts are cents, tax rates hundredths of a percent (1900 = 19 %).
// Subtotal, total, shipping method and agency are plain fields
// OrderRun::BuildOrder sets directly. Built and used on the GUI thread only.
#pragma once

#include "delivery/InvoicePosition.h"
#include "delivery/OrderPosition.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <map>

class CustomerData;

class Order {
public:
    // The customer record is borrowed and must outlive the order. Order and
    // invoice date are `now`; lists, taxes and texts start empty.
    explicit Order(const CustomerData* customer, const wxDateTime& now = wxDateTime::Now());
    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

    const CustomerData* GetCustomer() const { return customer_; }
    const wxDateTime& GetOrderDate() const { return orderDate_; }
    const wxDateTime& GetInvoiceDate() const { return invoiceDate_; }

    // Takes the position over; null is ignored.
    void AddPosition(OrderPosition* position);
    int GetPositionCount() const { return int(positions_.size()); }
    // Null outside the range.
    OrderPosition* GetPosition(int index) const;

    // Takes the line over; null is ignored.
    void AddInvoicePosition(InvoicePosition* line);
    int GetInvoicePositionCount() const { return int(invoicePositions_.size()); }
    // Null outside the range.
    InvoicePosition* GetInvoicePosition(int index) const;

    const wxString& GetActionCode() const { return actionCode_; }
    void SetActionCode(const wxString& code) { actionCode_ = code; }

    // One amount per rate; setting a rate again replaces its amount. Iterated
    // in ascending rate order, so the document is reproducible.
    void SetTax(uint32_t rate, int32_t amount) { taxes_[rate] = amount; }
    const std::map<uint32_t, int32_t>& GetTaxes() const { return taxes_; }

    // Whether the invoice adds up: every line consistent, the total the sum
    // of the line totals (0 where that sum is negative), and the subtotal
    // plus the taxes the total.
    bool CheckInvoice() const;

    int32_t subtotal = 0;       // net: the total less the taxes it holds
    int32_t total = 0;          // the amount to pay
    int32_t shippingMethod = 0; // ShippingMethod
    wxString agency;            // the client's id in decimal

private:
    const CustomerData* customer_;
    wxDateTime orderDate_;
    wxDateTime invoiceDate_;
    wxString actionCode_;
    OrderPositionList positions_;
    InvoicePositionList invoicePositions_;
    std::map<uint32_t, int32_t> taxes_;
};
