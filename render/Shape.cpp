/*
 * Gives shapes that do not paint themselves empty defaults for masking, filling and stroking, and
 * collects what GenerateOutline emits into a new point list through a sink.
 */
#include "render/Shape.h"

#include "render/PointSink.h"
#include "render/RealPointSink.h"

wxIMPLEMENT_ABSTRACT_CLASS(Shape, NamedObject);

void Shape::RenderMask(wxImage& /*image*/, const wxRect& /*rect*/) {}

void Shape::Fill(wxImage& /*image*/, const wxRect& /*rect*/, double /*penWidth*/,
                 const wxColour& /*colour*/, int /*alpha*/, ShapeMatrix /*matrix*/)
{
}

void Shape::DrawBorder(wxImage& /*image*/, const wxRect& /*rect*/, double /*penWidth*/,
                       const wxColour& /*colour*/, int /*alpha*/, ShapeMatrix /*matrix*/)
{
}

std::unique_ptr<PointList> Shape::GetOutline(const wxRect& rect) const
{
    auto list = std::make_unique<PointList>();
    // Set before the first point goes in, so the points are freed with the list even if
    // GenerateOutline throws halfway.
    list->DeleteContents(true);
    PointSink sink(list.get());
    GenerateOutline(sink, rect);
    return list;
}

std::unique_ptr<RealPointList> Shape::GetRealOutline(const wxRect& rect) const
{
    auto list = std::make_unique<RealPointList>();
    list->DeleteContents(true);
    RealPointSink sink(list.get());
    GenerateOutline(sink, rect);
    return list;
}
