// A template catalogue of the test's own, made in a fresh folder and put in
// place of the application's for the life of the fixture: packages with
// book templates saved from the demo formats, backgrounds and preview
// pictures, installed (the local list) or only offered (the server's list).
#pragma once

#include "tests/support/ScopedTempDir.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class TemplateBook;
class TemplateCatalogue;
class TemplateObject;

// Text of the test's UTF-8 literals (the C locale would not convert them).
inline wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

class TemplateFixture {
public:
    struct Book {
        std::string name;        // file name in the package folder
        std::string displayName;
        std::string layout;
        std::string cover;
        unsigned pages = 0;      // content pages of the saved book
        std::string detailURL;
        // The preview's size; (0, 0): a preview named but not on disk.
        wxSize preview{60, 40};
    };
    struct Package {
        std::string name;
        bool installed = true;
        std::vector<Book> books;
        // Background layouts, one background each; no books then.
        std::vector<std::string> backgrounds;
    };

    TemplateFixture();
    ~TemplateFixture();

    // Writes both lists and every file, then makes the catalogue current.
    void Install(const std::vector<Package>& packages);

    TemplateCatalogue& Catalogue() { return *catalogue_; }
    // The catalogue's book of that file name; null when unknown.
    TemplateBook* FindBook(const std::string& package, const std::string& name) const;
    // The template page count the list gives: the saved book's total.
    unsigned TemplatePages(const std::string& package, const std::string& name) const;
    // Overwrites an installed file of a package.
    void Damage(const std::string& package, const std::string& name) const;

private:
    std::string WriteBookFile(const std::string& package, const Book& book) const;

    ScopedTempDir dir_;
    TemplateCatalogue* catalogue_ = nullptr;
    std::unique_ptr<TemplateCatalogue> previous_;
};
