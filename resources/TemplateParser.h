// Reads a template-package list (root "Packages"): the list the template
// server offers and the list of installed packages share the format. Every
// package read starts with its invalid flag set; objects land in their
// package in name order.
//
// Silently skipped with everything inside: a "Package" without name,
// displayName or baseURL, or whose name is not one plain path component; an
// object element without one of its required attributes, or whose name or
// non-empty previewImage would leave the package folder (the names become
// local paths). A later "Package" of a name already read replaces the
// earlier one at its place. "lastMod", "size" and "pageCount" that are not
// numbers read as 0.
//
// Use (TemplateCatalogue::ReadPackages does this):
//     TemplateParser reader;
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) table = reader.TakePackages();
// The table is null when the root was not "Packages". What is not taken goes
// with the reader.
#pragma once

#include "foundation/ParserDelegate.h"

#include <cstdint>
#include <memory>

class TemplateObject;
class TemplatePackage;
class TemplatePackageTable;

class TemplateParser : public ParserDelegate {
public:
    TemplateParser();
    ~TemplateParser() override;
    TemplateParser(const TemplateParser&) = delete;
    TemplateParser& operator=(const TemplateParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The packages read, in order of first appearance; the reader keeps
    // nothing. Null when the root was not "Packages" (or on a second call).
    std::unique_ptr<TemplatePackageTable> TakePackages();

private:
    enum State : int32_t {
        kSkip = 0,
        kPackages = 1,
        kPackage = 2,
        kObject = 3,
        kDescription = 4,
    };

    int32_t StartPackage(const wxArrayString& attributes);
    int32_t StartObject(const wxString& name, const wxArrayString& attributes);

    std::unique_ptr<TemplatePackageTable> packages_;
    TemplatePackage* package_ = nullptr; // current package, owned by packages_
    TemplateObject* object_ = nullptr;   // current object, owned by package_
    wxString description_;
};
