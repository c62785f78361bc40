// A clip-art graphic (SVG) of a template package.
#pragma once

#include "resources/TemplateObject.h"

class TemplateGraphic : public TemplateObject {
    wxDECLARE_CLASS(TemplateGraphic);

public:
    TemplateGraphic(const wxString& name, const wxString& displayName, const wxString& description,
                    const wxString& previewImage, uint32_t size, const wxString& hash);

    void Accept(TemplateVisitor& visitor) override;
};
