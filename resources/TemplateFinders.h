// The finders of the template model: small visitors that collect or test
// objects. Each is made on its caller's stack with its parameters and the
// list to fill, run over one package with TemplatePackage::Accept (or over
// all of them by the catalogue), then read. The lists they fill belong to
// the caller and do not own their entries; a layout-name set is borrowed and
// must outlive the finder. Comparisons are exact.
#pragma once

#include "resources/TemplateLists.h"
#include "resources/TemplateObjectVisitor.h"

#include <wx/string.h>

#include <cstdint>

class TemplateCatalogue;

// Books made for one page layout and one of its covers; the page count is
// not compared.
class MatchingBookFinder : public TemplateVisitor {
public:
    MatchingBookFinder(const wxString& layout, const wxString& cover, TemplateBookList& result)
        : layout_(layout), cover_(cover), result_(result)
    {
    }
    void VisitBook(TemplateBook& book) override;

private:
    const wxString layout_;
    const wxString cover_;
    TemplateBookList& result_;
};

// Backgrounds made for one of a set of page layouts.
class MatchingBackgroundFinder : public TemplateVisitor {
public:
    MatchingBackgroundFinder(const LayoutNameSet& layouts, TemplateBackgroundList& result)
        : layouts_(layouts), result_(result)
    {
    }
    void VisitBackground(TemplateBackground& background) override;

private:
    const LayoutNameSet& layouts_;
    TemplateBackgroundList& result_;
};

// Content layouts made for one page layout.
class MatchingLayoutFinder : public TemplateVisitor {
public:
    MatchingLayoutFinder(const wxString& layout, TemplateLayoutList& result)
        : layout_(layout), result_(result)
    {
    }
    void VisitLayout(TemplateLayout& layout) override;

private:
    const wxString layout_;
    TemplateLayoutList& result_;
};

// Packages installed here (invalid flag false).
class LocalPackageFinder : public TemplateVisitor {
public:
    explicit LocalPackageFinder(TemplatePackageList& result) : result_(result) {}
    void VisitPackageBegin(TemplatePackage& package) override;

private:
    TemplatePackageList& result_;
};

// Books and backgrounds whose preview picture is named but not on disk yet:
// the choosers download these first. Forming the preview path creates the
// package folder when it is missing. An object whose preview name cannot be
// joined safely to its package folder is never collected.
class RemoteObjectFinder : public TemplateVisitor {
public:
    RemoteObjectFinder(TemplateCatalogue& catalogue, TemplateObjectList& result)
        : catalogue_(catalogue), result_(result)
    {
    }
    void VisitBackground(TemplateBackground& background) override;
    void VisitBook(TemplateBook& book) override;

private:
    void Check(TemplateObject& object);

    TemplateCatalogue& catalogue_;
    TemplateObjectList& result_;
};

// Per package, the first background (in name order) made for one of the
// layouts, appended at the package's end only when the package has no book
// template: packages with books are design sets, not background packages.
class BackgroundPackageFinder : public TemplateVisitor {
public:
    BackgroundPackageFinder(const LayoutNameSet& layouts, TemplateBackgroundList& result)
        : layouts_(layouts), result_(result)
    {
    }
    void VisitPackageBegin(TemplatePackage& package) override;
    void VisitBackground(TemplateBackground& background) override;
    void VisitBook(TemplateBook& book) override;
    void VisitPackageEnd(TemplatePackage& package) override;

private:
    const LayoutNameSet& layouts_;
    TemplateBackgroundList& result_;
    uint32_t bookCount_ = 0;
    TemplateBackground* candidate_ = nullptr;
};

// The last object visited whose name equals the given one, or null.
class ObjectFinder : public TemplateObjectVisitor {
public:
    explicit ObjectFinder(const wxString& name) : name_(name) {}
    void VisitObject(TemplateObject& object) override;
    TemplateObject* GetResult() const { return result_; }

private:
    const wxString name_;
    TemplateObject* result_ = nullptr;
};

// Every object, in visiting order.
class AllObjectsFinder : public TemplateObjectVisitor {
public:
    explicit AllObjectsFinder(TemplateObjectList& result) : result_(result) {}
    void VisitObject(TemplateObject& object) override;

private:
    TemplateObjectList& result_;
};

// The sum of the objects' sizes, in 64 bits (each size is 32-bit, the sum of
// a large package is not).
class TotalSizeFinder : public TemplateObjectVisitor {
public:
    void VisitObject(TemplateObject& object) override;
    uint64_t GetTotal() const { return total_; }

private:
    uint64_t total_ = 0;
};

// Whether every object's file exists in the catalogue's package folder. The
// walk goes on to the end; a name that cannot be joined safely counts as a
// missing file.
class TemplateFileValidator : public TemplateObjectVisitor {
public:
    explicit TemplateFileValidator(TemplateCatalogue& catalogue) : catalogue_(catalogue) {}
    void VisitObject(TemplateObject& object) override;
    bool IsValid() const { return valid_; }

private:
    TemplateCatalogue& catalogue_;
    bool valid_ = true;
};
