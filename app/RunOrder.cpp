#include "app/RunOrder.h"

#include "app/shell/Application.h"
#include "app/shell/MainDialog.h"
#include "editor/document/BookFileRegistry.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "order/CouponDialog.h"
#include "order/CustomerDataDialog.h"
#include "order/PaymentDialog.h"
#include "order/ShoppingCartDialog.h"
#include "order/document/Order.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"
#include "shop/cart/CartState.h"
#include "shop/cart/ProductEntry.h"
#include "shop/cart/ShoppingCart.h"
#include "shop/records/CustomerData.h"

#include <memory>
#include <utility>

namespace {

// Puts the books of the cart list into the cart, in order; a file that
// cannot be read is reported and left out.
void FillCart(ShoppingCart& cart, const wxArrayString& paths, wxWindow* parent)
{
    for (const wxString& path : paths) {
        Book* book = LoadBookFile(path);
        if (!book) {
            ShowMessageBox(L"Ein Produkt konnte nicht geladen werden. Bitte stellen Sie sicher, "
                           L"daß der entsprechende Datenträger verfügbar ist.",
                           path, wxOK | wxICON_WARNING, parent);
            continue;
        }
        // The cart refuses an eleventh product and a path it holds already.
        if (!cart.AddDocument(book))
            ReleaseBook(book);
    }
}

// What the preferences keep of the customer data of a completed order.
void KeepCustomerData(CustomerData& kept, const CustomerData& entered)
{
    kept.billing.Assign(entered.billing);
    kept.shipping.Assign(entered.shipping);
    kept.communication.telephone = entered.communication.telephone;
    kept.communication.mobile = entered.communication.mobile;
    kept.communication.email = entered.communication.email;
    kept.communication.optIn = entered.communication.optIn;
    BankAccount& bank = kept.bankAccount;
    bank.accountOwner = entered.bankAccount.accountOwner;
    bank.accountNo = entered.bankAccount.accountNo;
    bank.bankNo = entered.bankAccount.bankNo;
    bank.bankName = entered.bankAccount.bankName;
    bank.iban = entered.bankAccount.iban;
    bank.bic = entered.bankAccount.bic;
    bank.TruncateNumbers();
}

} // namespace

bool RunOrder(wxWindow* mainWindow, DriveLister listDrives)
{
    Application* app = GetApplication();
    UserPrefs* prefs = app ? app->GetUserPrefs() : nullptr;
    if (!prefs)
        return false;
    PriceModel* prices = app->GetPriceModel();
    if (!prices || prices->IsExpired()) {
        ShowMessageBox(L"Es konnten keine aktuellen Preise ermittelt werden.\r\nBitte stellen Sie "
                       L"sicher, dass eine Internetverbindung besteht und versuchen Sie es erneut.",
                       wxTheApp->GetAppDisplayName(), wxOK | wxICON_WARNING, mainWindow);
        return false;
    }

    CustomerData customer = prefs->customerData;
    const CustomerAddress& delivery =
        customer.shipping.IsEmpty() ? customer.billing : customer.shipping;
    ShoppingCart cart(prices, customer.paymentType, delivery.country);
    FillCart(cart, prefs->cartFiles, mainWindow);

    Order* order = nullptr;
    int code = 0;
    {
        GuiStyle* style = app->GetSkin();
        MainDialog wizard(false, style, mainWindow, L"Warenkorb");
        wizard.AddPage(new ShoppingCartDialog(style, &wizard, &cart));
        wizard.AddPage(new CustomerDataDialog(style, &wizard, &customer));
        wizard.AddPage(new PaymentDialog(style, &wizard, &customer));
        wizard.AddPage(new CouponDialog(style, &wizard, &cart, &customer, &order));
        wizard.AddPage(new ExportDialog(style, &wizard, &order, std::move(listDrives)));
        code = wizard.ShowModal();
    }
    delete order;

    prefs->cartFiles.clear();
    if (code != 0) {
        KeepCustomerData(prefs->customerData, customer);
        return true;
    }
    for (const std::unique_ptr<ProductEntry>& entry : cart.GetState().entries)
        prefs->cartFiles.Add(entry->GetPath());
    return false;
}
