// A picture of a template package, for the user's pages.
#pragma once

#include "resources/TemplateObject.h"

class TemplateImage : public TemplateObject {
    wxDECLARE_CLASS(TemplateImage);

public:
    TemplateImage(const wxString& name, const wxString& displayName, const wxString& description,
                  const wxString& previewImage, uint32_t size, const wxString& hash);

    void Accept(TemplateVisitor& visitor) override;
};
