// The work mode of calendars.
#pragma once

#include "products/KindWorkMode.h"

// Supplies the three views of a calendar and its product kind; being declared abstract, it cannot
// be created by name through wxWidgets' class information.
class CalendarWorkMode : public KindWorkMode {
public:
    BookView* CreatePreviewView(BookDocument* document) const override;
    BookView* CreateEditorView(BookDocument* document) const override;
    BookView* CreateOverviewView(BookDocument* document) const override;

protected:
    const ProductKind& Kind() const override;

private:
    wxDECLARE_ABSTRACT_CLASS(CalendarWorkMode);
};
