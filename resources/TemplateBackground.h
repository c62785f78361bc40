// A page background of a template package, made for one page layout.
#pragma once

#include "resources/TemplateObject.h"

class TemplateBackground : public TemplateObject {
    wxDECLARE_CLASS(TemplateBackground);

public:
    TemplateBackground(const wxString& name, const wxString& displayName, const wxString& description,
                       const wxString& previewImage, uint32_t size, const wxString& hash,
                       const wxString& layout);

    void Accept(TemplateVisitor& visitor) override;

    // Name of the page layout the background is made for.
    const wxString& GetLayout() const { return layout_; }

private:
    wxString layout_;
};
