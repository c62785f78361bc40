// Collects an outline as double points; the commands are dropped. The list
// stays the caller's.
#pragma once

#include "render/PointLists.h"
#include "render/VertexSink.h"

class RealPointSink : public VertexSink {
public:
    explicit RealPointSink(RealPointList* list) : list_(list) {}
    void AddVertex(double x, double y, unsigned command) override;

private:
    RealPointList* list_;
};
