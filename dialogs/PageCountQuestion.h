// The real answer to the document's page-count question: the page-count
// dialog ("Seitenzahl ändern") for the book and price model it is given,
// parented to the given window, in the application's skin.
//
// Use: start-up calls InstallChangePriceDialog once with its other
// installations; the dialog tests call it in their set-up.
#pragma once

void InstallChangePriceDialog();
