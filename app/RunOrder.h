// The order run behind "Bestellen" and the start page's order choice: makes
// sure current prices exist, fills a shopping cart from the preferences'
// cart list and runs the order wizard (cart, customer data, payment,
// voucher and summary, export) over it. The cart page is made and shown
// first, under a busy cursor; the pages after it are made once it shows.
//
// The pages edit a working copy of the customer data. A completed run
// copies the addresses, communication and bank data back into the
// preferences (account number and IBAN shortened) and empties the cart
// list; a cancelled one leaves in the cart list exactly the products left
// in the cart. Either way the preferences are written at once. GUI thread
// only.
#pragma once

#include "order/ExportDialog.h"

class wxWindow;

// True when the wizard ran to its end; false when prices were missing or
// the wizard was cancelled. `listDrives` gives the volumes the export page
// offers as removable drives; without one it lists the mounted volumes.
bool RunOrder(wxWindow* mainWindow, DriveLister listDrives = nullptr);
