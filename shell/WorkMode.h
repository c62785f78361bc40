// Everything in the designer that differs by product kind is asked of the
// kind's work mode: one object per product type (0 photo book, 1 calendar,
// 2 postcard, 3 greeting card, 4 folding card, 5 flipchart, 6 canvas),
// created at start-up, registered in the object directory under the category
// "workmode" and the product type's keyword, and never freed. The
// Application keeps one of them as the current work mode.
//
// The operations are stateless queries and factories; views, navigators and
// books they return are new and belong to the caller. GUI thread only.
#pragma once

#include "foundation/RefPtr.h"

#include <wx/object.h>
#include <wx/string.h>

class Book;
class BookDocument;
class BookView;
class MainWindowInterface;
class PageNavigator;
class wxWindow;

class WorkMode : public wxObject {
public:
    ~WorkMode() override = default;

    virtual bool CanChangePageCount() const = 0;
    virtual bool HasQuantityList() const = 0;
    virtual wxString GetSaveLabel() const = 0;
    virtual wxString GetSaveAsLabel() const = 0;
    virtual wxString GetOrderLabel() const = 0;
    virtual wxString GetOpenLabel() const = 0;
    virtual wxString GetNewLabel() const = 0;
    virtual wxString GetQuantityText(unsigned count) const = 0;
    virtual wxString GetProductDetails(Book* book) const = 0;
    virtual wxString GetProductTitle(Book* book) const = 0;
    virtual BookView* CreatePreviewView(BookDocument* document) const = 0;
    virtual BookView* CreateEditorView(BookDocument* document) const = 0;
    // Null for the kinds without a page overview.
    virtual BookView* CreateOverviewView(BookDocument* document) const = 0;
    // 0..4; the page overview is offered only for 0.
    virtual int GetNavigatorLayout(BookDocument* document) const = 0;
    virtual PageNavigator* CreateNavigator(wxWindow* parent) const = 0;
    virtual PageNavigator* CreatePreviewNavigator(wxWindow* parent) const = 0;
    // The new product's book with one reference for the caller, or null
    // when the user cancelled.
    virtual RefPtr<Book> RunNewProductWizard(MainWindowInterface* mainWindow) const = 0;
    // Whether an order may go ahead with the book's empty pages, asking the
    // user when there are any.
    virtual bool CheckBeforeOrder(Book* book, wxWindow* parent) const = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(WorkMode);
};

// The work mode registered for the product type, or null (also for a type
// outside 0..6).
WorkMode* FindWorkMode(int productType);
