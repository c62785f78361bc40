#include "app/RunOrder.h"

#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/ServiceQueries.h"
#include "document/BookFileRegistry.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "order/CouponDialog.h"
#include "order/CustomerDataDialog.h"
#include "order/OrderRun.h"
#include "order/PaymentDialog.h"
#include "order/ShoppingCartDialog.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"
#include "cart/ShoppingCart.h"

#include <wx/app.h>
#include <wx/utils.h>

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

    OrderRun run(prices, QueryCoupons, prefs->customerData);
    FillCart(run.GetCart(), prefs->cartFiles, mainWindow);
    int code = 0;
    {
        GuiStyle* style = app->GetSkin();
        MainDialog wizard(false, style, mainWindow, L"Warenkorb");
        {
            wxBusyCursor busy;
            wizard.AddPage(new ShoppingCartDialog(style, &wizard, &run.GetCart()));
        }
        // Made once the cart is on the screen: the customer waits for the
        // cart, not for the pages after it.
        wizard.AddPageLater(
            [&] { return new CustomerDataDialog(style, &wizard, &run.GetCustomer()); });
        wizard.AddPageLater([&] { return new PaymentDialog(style, &wizard, &run.GetCustomer()); });
        wizard.AddPageLater([&] { return new CouponDialog(style, &wizard, &run); });
        wizard.AddPageLater(
            [&] { return new ExportDialog(style, &wizard, &run, std::move(listDrives)); });
        code = wizard.ShowModal();
    }
    run.WriteBack(*prefs, code != 0);
    // An order handed over leaves an empty cart and the address taken back
    // even when this run ends badly: a designer killed now must not offer
    // the same books again.
    app->SaveUserData();
    return code != 0;
}
