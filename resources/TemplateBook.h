// A book template of a template package: a complete book file made for one page layout and one of its covers.
#pragma once

#include "resources/TemplateObject.h"

class TemplateBook : public TemplateObject {
    wxDECLARE_CLASS(TemplateBook);

public:
    TemplateBook(const wxString& name, const wxString& displayName, const wxString& description,
                 const wxString& previewImage, uint32_t size, const wxString& hash,
                 const wxString& layout, const wxString& cover, uint32_t pageCount,
                 const wxString& detailURL);

    void Accept(TemplateVisitor& visitor) override;

    // Names of the page layout and of its cover the book is made for.
    const wxString& GetLayout() const { return layout_; }
    const wxString& GetCover() const { return cover_; }
    // Pages of the template; 0 when the list gave none. Not used for matching.
    uint32_t GetPageCount() const { return pageCount_; }
    // Address of a page that describes the template.
    const wxString& GetDetailURL() const { return detailURL_; }

private:
    wxString layout_;
    wxString cover_;
    uint32_t pageCount_;
    wxString detailURL_;
};
