// Feeds an outline into an AGG vertex generator, commands included, so a
// drawing context can take a shape's outline as a path or clip path. Used with
// agg::vcgen_vertex_sequence; the generator stays the caller's.
#pragma once

#include "render/VertexSink.h"

template <class Generator>
class AGGSink : public VertexSink {
public:
    explicit AGGSink(Generator* generator) : generator_(generator) {}
    void AddVertex(double x, double y, unsigned command) override
    {
        generator_->add_vertex(x, y, command);
    }

private:
    Generator* generator_;
};
