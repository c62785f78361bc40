// The work mode of flipcharts.
#pragma once

#include "products/KindWorkMode.h"

// Supplies the flipchart's record and its two views; labels, texts and the order check come from
// the base class.
class FlipchartWorkMode : public KindWorkMode {
public:
    BookView* CreatePreviewView(BookDocument* document) const override;
    BookView* CreateEditorView(BookDocument* document) const override;

protected:
    const ProductKind& Kind() const override;

private:
    wxDECLARE_ABSTRACT_CLASS(FlipchartWorkMode);
};
