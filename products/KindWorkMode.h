// The work-mode operations that follow from a kind's record (ProductKind):
// flags, labels, quantity texts, titles, details, the navigator layout and
// the order readiness check. Each product kind's work mode derives from it
// and names its record; the preview and editor views stay with the kinds.
#pragma once

#include "shell/WorkMode.h"

struct ProductKind;

class KindWorkMode : public WorkMode {
public:
    bool CanChangePageCount() const override;
    bool HasQuantityList() const override;
    wxString GetSaveLabel() const override;
    wxString GetSaveAsLabel() const override;
    wxString GetOrderLabel() const override;
    wxString GetOpenLabel() const override;
    wxString GetNewLabel() const override;
    wxString GetQuantityText(unsigned count) const override;
    wxString GetProductDetails(Book* book) const override;
    wxString GetProductTitle(Book* book) const override;
    int GetNavigatorLayout(BookDocument* document) const override;
    // Null: only photo books and calendars have a page overview.
    BookView* CreateOverviewView(BookDocument* document) const override;
    PageNavigator* CreateNavigator(wxWindow* parent) const override;
    PageNavigator* CreatePreviewNavigator(wxWindow* parent) const override;
    // The kind's wizard (WizardRun); null when cancelled.
    RefPtr<Book> RunNewProductWizard(MainWindowInterface* mainWindow) const override;
    bool CheckBeforeOrder(Book* book, wxWindow* parent) const override;

protected:
    virtual const ProductKind& Kind() const = 0;
};

// Whether the book's two pages of a spread lie one above the other (cover
// type "vertical" or "duplex").
bool IsVerticalProduct(const Book* book);
