// A content layout (a file of box arrangements) of a template package, made for one page layout.
#pragma once

#include "resources/TemplateObject.h"

class TemplateLayout : public TemplateObject {
    wxDECLARE_CLASS(TemplateLayout);

public:
    TemplateLayout(const wxString& name, const wxString& displayName, const wxString& description,
                   const wxString& previewImage, uint32_t size, const wxString& hash,
                   const wxString& layout);

    void Accept(TemplateVisitor& visitor) override;

    // Name of the page layout the content layout is made for.
    const wxString& GetLayout() const { return layout_; }

private:
    wxString layout_;
};
