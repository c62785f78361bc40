// Writes packages in the "Packages" list format. The caller writes the root
// element (TemplateXMLExport::WriteRootStart / WriteRootEnd), runs
// TemplatePackage::Accept with this visitor for every package it wants in
// the file, and checks its stream afterwards. Per package: the "Package"
// start tag, its "Description", its objects (books, backgrounds, images,
// graphics, layouts, each kind in name order), the end tag. Every
// "Description" is written, empty ones as an empty element; the invalid
// flag is never written.
#pragma once

#include "resources/TemplateVisitor.h"

#include <wx/string.h>

class TemplateObject;
class XMLWriter;

class TemplateXMLExport : public TemplateVisitor {
public:
    explicit TemplateXMLExport(XMLWriter& writer) : writer_(writer) {} // not owned

    // The root start tag with the template-list namespace, and its end tag.
    static void WriteRootStart(XMLWriter& writer);
    static void WriteRootEnd(XMLWriter& writer);

    void VisitPackageBegin(TemplatePackage& package) override;
    void VisitPackageEnd(TemplatePackage& package) override;
    void VisitBackground(TemplateBackground& background) override;
    void VisitBook(TemplateBook& book) override;
    void VisitImage(TemplateImage& image) override;
    void VisitLayout(TemplateLayout& layout) override;
    void VisitGraphic(TemplateGraphic& graphic) override;

private:
    // The element `name` with the common attributes, then `layout` when not
    // null and the book's attributes when `book` is not null.
    void WriteObject(const wchar_t* name, const TemplateObject& object, const wxString* layout,
                     const TemplateBook* book);

    XMLWriter& writer_;
};
