// The work mode of flipcharts.
#pragma once

#include "products/KindWorkMode.h"

class FlipchartWorkMode : public KindWorkMode {
protected:
    const ProductKind& Kind() const override;

private:
    wxDECLARE_ABSTRACT_CLASS(FlipchartWorkMode);
};
