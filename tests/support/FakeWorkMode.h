// A work mode for tests: every query answers a plain default, views and
// navigators are null, and the new-product wizard hands back the book the
// test gave it (or null, as a cancelled wizard does).
#pragma once

#include "shell/WorkMode.h"
#include "model/Book.h"

class FakeWorkMode : public WorkMode {
public:
    // The wizard's next answer; it hands this reference out once.
    void SetWizardBook(RefPtr<Book> book) { wizardBook_ = std::move(book); }
    int WizardRuns() const { return wizardRuns_; }

    bool CanChangePageCount() const override { return true; }
    bool HasQuantityList() const override { return false; }
    wxString GetSaveLabel() const override { return "Speichern"; }
    wxString GetSaveAsLabel() const override { return "Speichern unter..."; }
    wxString GetOrderLabel() const override { return "Bestellen..."; }
    wxString GetOpenLabel() const override { return L"Öffnen..."; }
    wxString GetNewLabel() const override { return "Neu..."; }
    wxString GetQuantityText(unsigned count) const override;
    wxString GetProductDetails(Book*) const override { return wxString(); }
    wxString GetProductTitle(Book*) const override { return "Testprodukt"; }
    BookView* CreatePreviewView(BookDocument*) const override { return nullptr; }
    BookView* CreateEditorView(BookDocument*) const override { return nullptr; }
    BookView* CreateOverviewView(BookDocument*) const override { return nullptr; }
    int GetNavigatorLayout(BookDocument*) const override { return 0; }
    PageNavigator* CreateNavigator(wxWindow*) const override { return nullptr; }
    PageNavigator* CreatePreviewNavigator(wxWindow*) const override { return nullptr; }
    RefPtr<Book> RunNewProductWizard(MainWindowInterface* mainWindow) const override;
    bool CheckBeforeOrder(Book*, wxWindow*) const override { return true; }

private:
    mutable RefPtr<Book> wizardBook_;
    mutable int wizardRuns_ = 0;
};
