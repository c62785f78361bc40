// A template visitor that treats the five object kinds alike: every object
// visit goes to VisitObject. Package begin and end still do nothing.
#pragma once

#include "resources/TemplateVisitor.h"

class TemplateObject;

class TemplateObjectVisitor : public TemplateVisitor {
public:
    void VisitBackground(TemplateBackground& background) override;
    void VisitBook(TemplateBook& book) override;
    void VisitImage(TemplateImage& image) override;
    void VisitLayout(TemplateLayout& layout) override;
    void VisitGraphic(TemplateGraphic& graphic) override;

    virtual void VisitObject(TemplateObject& /*object*/) {}
};
