// A design-template package as the template server offers it: a named group
// of book templates, backgrounds, images, content layouts and graphics that
// is downloaded and installed as one folder. The package owns its objects;
// each kind is kept in name order (exact comparison of character codes, so
// "D" comes before "a").
//
// Use: construct, add objects with AddBook and its siblings (the package
// takes them over), then query or walk it with Accept. The invalid flag means
// "not installed here"; the catalogue sets and clears it.
#pragma once

#include "foundation/NamedObject.h"
#include "resources/TemplateLists.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class TemplateVisitor;

class TemplatePackage : public NamedObject {
    wxDECLARE_ABSTRACT_CLASS(TemplatePackage);

public:
    // Five empty lists, lastMod 0.
    TemplatePackage(const wxString& name, const wxString& displayName, const wxString& description,
                    bool invalid, const wxString& baseURL);
    ~TemplatePackage() override;
    TemplatePackage(const TemplatePackage&) = delete;
    TemplatePackage& operator=(const TemplatePackage&) = delete;

    // True when `name` can name the package's folder: one plain path
    // component, not empty, not "." or "..", without '/', '\', NUL or a drive
    // prefix. The name comes from the template server.
    static bool IsSafeName(const wxString& name);

    const wxString& GetDescription() const { return description_; }
    void SetDescription(const wxString& description) { description_ = description; }
    bool IsInvalid() const { return invalid_; }
    void SetInvalid(bool invalid) { invalid_ = invalid; }
    const wxString& GetBaseURL() const { return baseURL_; }
    // Seconds since 1970-01-01 of the package's last change; 0 when unknown.
    int32_t GetLastMod() const { return lastMod_; }
    void SetLastMod(int32_t lastMod) { lastMod_ = lastMod; }

    // Each takes the object over (not null), sets its package and puts it
    // into its list in name order, after objects of the same name.
    void AddBook(std::unique_ptr<TemplateBook> book);
    void AddImage(std::unique_ptr<TemplateImage> image);
    void AddBackground(std::unique_ptr<TemplateBackground> background);
    void AddLayout(std::unique_ptr<TemplateLayout> layout);
    void AddGraphic(std::unique_ptr<TemplateGraphic> graphic);

    const OwnedTemplateList<TemplateBook>& GetBooks() const { return books_; }
    const OwnedTemplateList<TemplateImage>& GetImages() const { return images_; }
    const OwnedTemplateList<TemplateBackground>& GetBackgrounds() const { return backgrounds_; }
    const OwnedTemplateList<TemplateLayout>& GetLayouts() const { return layouts_; }
    const OwnedTemplateList<TemplateGraphic>& GetGraphics() const { return graphics_; }

    // VisitPackageBegin, books, backgrounds, images, graphics, content
    // layouts, VisitPackageEnd.
    void Accept(TemplateVisitor& visitor);

    // Sum of the objects' sizes. 64-bit: a package may hold more than 4 GiB.
    uint64_t GetTotalSize();
    // The object of exactly that name, or null; of several objects of one
    // name the one visited last (a content layout before a book).
    TemplateObject* FindObject(const wxString& name);
    // Every object in visiting order.
    TemplateObjectList GetAllObjects();
    // The backgrounds whose layout is one of `layouts`, in list order.
    TemplateBackgroundList FindMatchingBackgrounds(const LayoutNameSet& layouts);
    // Deletes the first object of exactly that name, searching books,
    // backgrounds, images, layouts and graphics in this order; false when
    // there is none.
    bool RemoveObject(const wxString& name);

private:
    wxString description_;
    bool invalid_;
    wxString baseURL_;
    int32_t lastMod_ = 0;
    OwnedTemplateList<TemplateBook> books_;
    OwnedTemplateList<TemplateImage> images_;
    OwnedTemplateList<TemplateBackground> backgrounds_;
    OwnedTemplateList<TemplateLayout> layouts_;
    OwnedTemplateList<TemplateGraphic> graphics_;
};
