// The lists of the template model. The package's own lists (Owned...) own
// their objects and are kept in name order; the lists that finders and the
// catalogue's queries return only point at objects and packages that stay
// owned by their package or by the catalogue.
#pragma once

#include <wx/string.h>

#include <memory>
#include <set>
#include <vector>

class TemplateBackground;
class TemplateBook;
class TemplateGraphic;
class TemplateImage;
class TemplateLayout;
class TemplateObject;
class TemplatePackage;

template <typename T>
using OwnedTemplateList = std::vector<std::unique_ptr<T>>;

using TemplateObjectList = std::vector<TemplateObject*>;
using TemplateBookList = std::vector<TemplateBook*>;
using TemplateBackgroundList = std::vector<TemplateBackground*>;
using TemplateImageList = std::vector<TemplateImage*>;
using TemplateLayoutList = std::vector<TemplateLayout*>;
using TemplateGraphicList = std::vector<TemplateGraphic*>;
using TemplatePackageList = std::vector<TemplatePackage*>;

// Names of page layouts, compared exactly (BookFactory::FindCompatibleLayouts
// answers one).
using LayoutNameSet = std::set<wxString>;
