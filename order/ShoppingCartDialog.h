// The first page of the order wizard, "Warenkorb": the cart's products in a
// CartListBox with the subtotal, a button that adds a saved product, the
// client's help text, and the wizard's "Schließen" (wxID_CANCEL) and
// "Bestellen" (wxID_FORWARD) buttons, which the host handles. "Bestellen"
// is enabled exactly when every product has a price; OnNext refuses an
// unpriced cart anyway and runs each product's file check and its work
// mode's pre-order check.
//
// The folder the add dialog opens in is shared by every cart page of the
// program run; a cancelled dialog empties it. A product added or removed
// here changes the preferences' cart list, written at once.
#pragma once

#include "shell/MainDialogPlugin.h"

#include <functional>

class CartListBox;
class ShoppingCart;

class ShoppingCartDialog : public MainDialogPlugin {
public:
    // Window ids of the page's controls; "Schließen" and "Bestellen" carry
    // the ids of the wizard's cancel and forward buttons.
    enum ControlId {
        kCartClose = wxID_CANCEL,
        kCartOrder = wxID_FORWARD,
        kCartList = 6999,
        kAddProduct = 7000,
    };

    // Asks for a book file to open: the prompt, the folder to start in, the
    // wildcard and the parent; answers the chosen path or "" for a cancel.
    using FileSelector = std::function<wxString(const wxString& message, const wxString& folder,
                                                const wxString& wildcard, wxWindow* parent)>;

    // `cart` belongs to the order run and must outlive the page.
    ShoppingCartDialog(GuiStyle* style, MainDialog* host, ShoppingCart* cart);

    void OnEnter() override;
    bool OnNext() override;

    void OnCartChanged(wxCommandEvent& event);
    void OnAddProduct(wxCommandEvent& event);

    CartListBox* GetCartList() const { return cartList_; }

    // Replaces the file dialog (tests); an empty function brings the
    // toolkit's file selector back. Answers the one replaced.
    static FileSelector SetFileSelector(FileSelector selector);
    // The folder the next add dialog starts in.
    static const wxString& GetLastFolder();

private:
    // Refills the list and enables "Bestellen" when the cart can be ordered.
    void Update();
    // Puts a changed list of the cart's products into the preferences and
    // writes them at once.
    void KeepCartList();
    void Warn(const wxString& text, const wxString& caption = wxString());

    ShoppingCart* cart_;
    CartListBox* cartList_ = nullptr;
};
