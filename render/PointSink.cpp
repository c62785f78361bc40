/*
 * Turns vertices into heap-allocated points, whose deletion is left to the list or its owner.
 */
#include "render/PointSink.h"

#include "render/PixelRounding.h"

void PointSink::AddVertex(double x, double y, unsigned /*command*/)
{
    list_->Append(new wxPoint(RoundToPixel(x), RoundToPixel(y)));
}
