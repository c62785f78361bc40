// Walks the packages and objects of the template model. A package visits in
// a fixed order (TemplatePackage::Accept): VisitPackageBegin, its books,
// backgrounds, images, graphics, content layouts (each kind in name order),
// VisitPackageEnd. Every operation does nothing unless overridden; the
// finders, the list writer and the catalogue's queries are visitors.
#pragma once

class TemplateBackground;
class TemplateBook;
class TemplateGraphic;
class TemplateImage;
class TemplateLayout;
class TemplatePackage;

class TemplateVisitor {
public:
    virtual ~TemplateVisitor() = default;

    virtual void VisitPackageBegin(TemplatePackage& /*package*/) {}
    virtual void VisitPackageEnd(TemplatePackage& /*package*/) {}
    virtual void VisitBackground(TemplateBackground& /*background*/) {}
    virtual void VisitBook(TemplateBook& /*book*/) {}
    virtual void VisitImage(TemplateImage& /*image*/) {}
    virtual void VisitLayout(TemplateLayout& /*layout*/) {}
    virtual void VisitGraphic(TemplateGraphic& /*graphic*/) {}
};
