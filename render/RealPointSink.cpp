/*
 * Appends each vertex to the caller's list as a heap-allocated point.
 */
#include "render/RealPointSink.h"

void RealPointSink::AddVertex(double x, double y, unsigned /*command*/)
{
    list_->Append(new wxRealPoint(x, y));
}
