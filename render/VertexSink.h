// Receives the vertices of an outline one by one. Commands are AGG's path
// codes: 1 move-to, 2 line-to.
#pragma once

class VertexSink {
public:
    enum : unsigned { kMoveTo = 1, kLineTo = 2 };

    virtual ~VertexSink() = default;
    virtual void AddVertex(double x, double y, unsigned command) = 0;
};
