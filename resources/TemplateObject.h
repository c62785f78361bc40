// One downloadable file of a design-template package: a book template, a
// background, an image, a content layout or a clip-art graphic (the five
// kinds derive from this class). The name is the file's name inside its
// package folder; the package list file and the catalogue create objects,
// the package owns them.
//
// Names come from the template server: the list reader admits only names
// that stay inside the package folder, and the catalogue checks them again
// whenever it forms a path.
#pragma once

#include "foundation/NamedObject.h"

#include <wx/string.h>

#include <cstdint>

class TemplatePackage;
class TemplateVisitor;

class TemplateObject : public NamedObject {
    wxDECLARE_ABSTRACT_CLASS(TemplateObject);

public:
    TemplateObject(const wxString& name, const wxString& displayName, const wxString& description,
                   const wxString& previewImage, uint32_t size, const wxString& hash);
    ~TemplateObject() override;
    TemplateObject(const TemplateObject&) = delete;
    TemplateObject& operator=(const TemplateObject&) = delete;

    // Calls the visitor's operation for this object's kind.
    virtual void Accept(TemplateVisitor& visitor) = 0;

    // The package that owns the object; null until it is added to one.
    TemplatePackage* GetPackage() const { return package_; }
    void SetPackage(TemplatePackage* package) { package_ = package; }

    const wxString& GetDescription() const { return description_; }
    void SetDescription(const wxString& description) { description_ = description; }
    // File name of the preview picture inside the package folder; may be empty.
    const wxString& GetPreviewImage() const { return previewImage_; }
    // Length of the object's file in bytes; 0 when the list gave none.
    uint32_t GetSize() const { return size_; }
    // MD5 of the object's file as 32 lower-case hexadecimal digits.
    const wxString& GetHash() const { return hash_; }

private:
    TemplatePackage* package_ = nullptr;
    wxString description_;
    wxString previewImage_;
    uint32_t size_;
    wxString hash_;
};
