// Builders of template packages and objects for the template tests.
#pragma once

#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateGraphic.h"
#include "resources/TemplateImage.h"
#include "resources/TemplateLayout.h"
#include "resources/TemplatePackage.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace templatetest {

// Takes every text a caller gives the builders below, so tests can write UTF-8 literals with
// umlauts; bytes that are not valid UTF-8 give an empty string.
inline wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

inline std::unique_ptr<TemplatePackage> Package(const char* name, const char* displayName = nullptr)
{
    // Only a null displayName falls back to the name: Package("a") has "a" as both, while
    // Package("a", "") keeps an empty display name.
    return std::make_unique<TemplatePackage>(U(name), U(displayName ? displayName : name),
                                             wxString(), true, L"http://127.0.0.1:18080/t/");
}

// pageCount stands before displayName, so a book with a display name of its own has to give a page
// count too, if only 0.
inline std::unique_ptr<TemplateBook> Book(const char* name, const char* layout, const char* cover,
                                          uint32_t pageCount = 0, const char* displayName = nullptr,
                                          const char* preview = "")
{
    return std::make_unique<TemplateBook>(U(name), U(displayName ? displayName : name), wxString(),
                                          U(preview), 100, L"", U(layout), U(cover), pageCount,
                                          L"http://127.0.0.1:18080/detail");
}

inline std::unique_ptr<TemplateBackground> BackgroundObject(const char* name, const char* layout,
                                                      const char* displayName = nullptr,
                                                      const char* preview = "",
                                                      uint32_t size = 100)
{
    return std::make_unique<TemplateBackground>(U(name), U(displayName ? displayName : name),
                                                wxString(), U(preview), size, L"", U(layout));
}

// size comes before preview here, the reverse of BackgroundObject, so a preview needs a size in
// front of it: Image("a", 100, "p").
inline std::unique_ptr<TemplateImage> Image(const char* name, uint32_t size = 100,
                                            const char* preview = "")
{
    return std::make_unique<TemplateImage>(U(name), U(name), wxString(), U(preview), size, L"");
}

// Only the name varies: the size is fixed at 100 and the preview empty, the values Image has as
// defaults.
inline std::unique_ptr<TemplateGraphic> GraphicObject(const char* name)
{
    return std::make_unique<TemplateGraphic>(U(name), U(name), wxString(), L"", 100, L"");
}

// The name doubles as display name; layout goes last, as in BackgroundObject.
inline std::unique_ptr<TemplateLayout> Layout(const char* name, const char* layout)
{
    return std::make_unique<TemplateLayout>(U(name), U(name), wxString(), L"", 100, L"",
                                            U(layout));
}

} // namespace templatetest
