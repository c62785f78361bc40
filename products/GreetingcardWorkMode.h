// The work mode of greeting cards.
#pragma once

#include "products/KindWorkMode.h"

// Names the greeting card's record and builds its views; the remaining operations follow from that
// record in the base class.
class GreetingcardWorkMode : public KindWorkMode {
public:
    BookView* CreatePreviewView(BookDocument* document) const override;
    BookView* CreateEditorView(BookDocument* document) const override;

protected:
    const ProductKind& Kind() const override;

private:
    wxDECLARE_ABSTRACT_CLASS(GreetingcardWorkMode);
};
