// The left list of the order summary: per product of the cart its name, the
// copies with the product title and the price, a print note for products
// with a "Material" choice, the quantity discount and the code applied to
// it; a last item with the goods subtotal and the order-wide action code.
// The "Entf." buttons take a code out of the cart after asking, and queue
// EVT_CART_CHANGED to the list, which rises to the page; otherwise the list
// only reads the cart. Call Refresh after every change of the cart.
//
// Window ids of product r: name 6606 + 11r, quantity 6607 + 11r, price
// 6608 + 11r, discount text and amount 6609/6610 + 11r, code text and amount
// 6611/6612 + 11r, code button 6613 + 11r, print note 6614 + 11r. Last item:
// 6599/6600 subtotal, 6601/6602 code text and amount, 6603 its button.
#pragma once

#include "order/ControlRowListBox.h"

#include <array>
#include <memory>

class CustomText;
class GuiStyle;
class ShoppingCart;
class wxBoxSizer;
struct ProductEntry;

class ProductListBox : public ControlRowListBox {
public:
    // Window ids: product r's controls are the first product's plus
    // kStride * r.
    enum : int {
        kSubtotalLabel = 6599,
        kSubtotal = 6600,
        kOrderCodeText = 6601,
        kOrderCodeAmount = 6602,
        kOrderCodeButton = 6603,
        kName = 6606,
        kQuantity = 6607,
        kPrice = 6608,
        kDiscountText = 6609,
        kDiscountAmount = 6610,
        kCodeText = 6611,
        kCodeAmount = 6612,
        kCodeButton = 6613,
        kPrintNote = 6614,
        kStride = 11,
    };

    ProductListBox(ShoppingCart* cart, GuiStyle* skin, wxWindow* parent, wxWindowID id,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxS("ProductListBox"));
    ~ProductListBox() override;

    // Rebuilds the items from the cart.
    void Refresh();
    // Every button of the list: asks and removes the code of its item.
    void OnRemoveCode(wxCommandEvent& event);

protected:
    wxSizer* GetItemLayout(size_t n) const override;

private:
    struct Row {
        wxBoxSizer* layout = nullptr;
        CustomText* name = nullptr;
        CustomText* quantity = nullptr;
        CustomText* price = nullptr;
        CustomText* discountText = nullptr;
        CustomText* discountAmount = nullptr;
        CustomText* codeText = nullptr;
        CustomText* codeAmount = nullptr;
        wxSizer* printLine = nullptr;
        wxSizer* discountLine = nullptr;
        wxSizer* codeLine = nullptr;
    };

    void BuildRow(GuiStyle* skin, int index);
    void BuildSummary(GuiStyle* skin);
    void FillRow(Row& row, const ProductEntry& entry);
    CustomText* AddRed(int id);
    size_t ProductCount() const;

    ShoppingCart* cart_;
    std::array<Row, 10> rows_;
    std::array<std::unique_ptr<wxBoxSizer>, 10> layouts_;
    std::unique_ptr<wxBoxSizer> summaryRow_;
    CustomText* subtotal_ = nullptr;
    CustomText* codeText_ = nullptr;
    CustomText* codeAmount_ = nullptr;
    wxSizer* codeLine_ = nullptr;
};
