// Collects an outline as integer points, each coordinate rounded half away
// from zero; the commands are dropped. The list stays the caller's.
#pragma once

#include "render/PointLists.h"
#include "render/VertexSink.h"

class PointSink : public VertexSink {
public:
    explicit PointSink(PointList* list) : list_(list) {}
    void AddVertex(double x, double y, unsigned command) override;

private:
    PointList* list_;
};
