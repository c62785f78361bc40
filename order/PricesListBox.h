// The right list of the order summary: one row per amount of the totals
// (goods, shipments, shipping, payment fee, subtotal, contained VAT per
// rate, courier fee) and a last item with the amount to pay, or only
// "Versand nicht möglich!" when the cart cannot be ordered or shipped. It
// only reads the cart; call Refresh after every change of it.
//
// Row i has the label id 6501 + 2i and the amount id 6502 + 2i; the last
// item 6499 and 6500. Ten rows exist from the start; a cart with many tax
// rates and both fees gets further rows made when first needed.
#pragma once

#include "order/ControlRowListBox.h"

#include <memory>
#include <vector>

class CustomText;
class ShoppingCart;
class wxBoxSizer;

class PricesListBox : public ControlRowListBox {
public:
    // Window ids: row i's label and amount are the first row's plus 2i.
    enum : int {
        kTotalLabel = 6499,
        kTotalAmount = 6500,
        kFirstRowLabel = 6501,
        kFirstRowAmount = 6502,
    };

    PricesListBox(ShoppingCart* cart, wxWindow* parent, wxWindowID id,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0, const wxString& name = wxS("PricesListBox"));
    ~PricesListBox() override;

    // Rebuilds the rows from the cart.
    void Refresh();

protected:
    wxSizer* GetItemLayout(size_t n) const override;

private:
    struct Row {
        std::unique_ptr<wxBoxSizer> layout;
        CustomText* label = nullptr;
        CustomText* amount = nullptr;
    };

    // Fills the next row, making it when all are in use.
    void AddRow(const wxString& label, const wxString& amount);
    void MakeRow();

    ShoppingCart* cart_;
    std::vector<Row> rows_;
    size_t filled_ = 0;
    Row totalRow_;
};
