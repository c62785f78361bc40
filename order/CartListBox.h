// The product list of the cart page: one item per product of the cart, in
// cart order, and a last item with the goods subtotal. A row shows the copies
// (a spin field, or the price list's quantities for kinds that are ordered by
// quantity), the file name, the product title, a remove button, the price
// before discounts and codes, and a check box per option the price model
// offers for the product (at most ten; options without values get none).
//
// Every control exists from the start for all ten rows; rows without a
// product are hidden. The handlers change the cart only through its
// operations and then queue EVT_CART_CHANGED to the list itself, which rises
// to the page; the page answers with UpdateRows.
//
// Window ids of row i: copies 6901 + 16i, quantities 6902 + 16i, file name
// 6903 + 16i, title 6904 + 16i, price 6905 + 16i, remove 6906 + 16i, option
// slot k 6907 + 16i + k; subtotal label 6899 and amount 6900. Row 6's file
// name and title share their ids with the list and the page's add button:
// labels send no events and nothing looks them up.
#pragma once

#include "order/ControlRowListBox.h"
#include "order/OptionSlot.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CustomButton2;
class CustomCheckBox;
class CustomComboBox;
class CustomSpinCtrl;
class CustomText;
class GuiStyle;
class ShoppingCart;
class wxBoxSizer;
class wxSpinEvent;
struct ProductEntry;

class CartListBox : public ControlRowListBox {
public:
    static constexpr int kSlotCount = 10;

    // Window ids: row i's controls are the first row's plus kRowStride * i,
    // option slot k of a row its first slot's id plus k.
    enum : int {
        kSubtotalLabel = 6899,
        kSubtotalAmount = 6900,
        kCopies = 6901,
        kQuantities = 6902,
        kFileName = 6903,
        kTitle = 6904,
        kPrice = 6905,
        kRemove = 6906,
        kFirstSlot = 6907,
        kRowStride = 16,
    };

    CartListBox(ShoppingCart* cart, GuiStyle* skin, wxWindow* parent, wxWindowID id,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxString& name = wxS("ProductListBox"));
    ~CartListBox() override;

    // Refills every row from the cart.
    void UpdateRows();

    void OnCopiesChanged(wxSpinEvent& event);
    void OnQuantityChosen(wxCommandEvent& event);
    void OnOptionToggled(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);

protected:
    wxSizer* GetItemLayout(size_t n) const override;

private:
    struct Row {
        wxBoxSizer* layout = nullptr; // owned through `layouts_`
        CustomSpinCtrl* copies = nullptr;
        CustomComboBox* quantities = nullptr;
        CustomText* fileName = nullptr;
        CustomText* title = nullptr;
        CustomText* price = nullptr;
        CustomButton2* remove = nullptr;
        std::array<CustomCheckBox*, kSlotCount> slotBoxes{};
        std::array<wxSizer*, kSlotCount> slotLines{};
        std::array<std::optional<OptionSlot>, kSlotCount> slots;
        std::vector<uint32_t> counts; // what the quantity items carry
    };

    void BuildRow(GuiStyle* skin, int index);
    void FillRow(Row& row, const ProductEntry& entry);
    void FillOptions(Row& row, const ProductEntry& entry);
    void ClearOptions(Row& row);
    // The product of row `index`, or null when the row has none now.
    const ProductEntry* Entry(int index) const;
    // The row of a control id with the given id of row 0, or -1.
    static int RowOf(int id, int firstId);
    void PostCartChanged();

    ShoppingCart* cart_;
    std::array<Row, 10> rows_;
    std::array<std::unique_ptr<wxBoxSizer>, 10> layouts_;
    std::unique_ptr<wxBoxSizer> footer_;
    CustomText* subtotal_ = nullptr;
};
