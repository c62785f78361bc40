/*
 * Keeps a package's objects in five lists sorted by name and answers questions about them. The Add
 * methods share InsertByName, which keeps the order, and most queries build a finder on the stack,
 * pass it to Accept and read its result. RemoveObject works on the lists directly instead, because
 * it has to destroy the entry.
 */
#include "resources/TemplatePackage.h"

#include "foundation/SafePath.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateFinders.h"
#include "resources/TemplateGraphic.h"
#include "resources/TemplateImage.h"
#include "resources/TemplateLayout.h"
#include "resources/TemplateVisitor.h"

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(TemplatePackage, NamedObject);

namespace {

// Inserts after the entries of equal name, so duplicates stay in the order they were added. With
// "a", "c" in the list, another "c" is appended at once, while "b" fails the end test and goes to
// index 1.
template <typename T>
void InsertByName(OwnedTemplateList<T>& list, std::unique_ptr<T> object, TemplatePackage* package)
{
    // Must come before the moves below, which leave the pointer null.
    object->SetPackage(package);
    // Lists arrive mostly sorted from the server, so look at the end first.
    if (list.empty() || list.back()->GetName().compare(object->GetName()) <= 0) {
        list.push_back(std::move(object));
        return;
    }
    // Finds the first entry whose name is greater; this relies on the list being sorted already.
    // The search only borrows the object, which is moved afterwards.
    const auto at = std::upper_bound(list.begin(), list.end(), object,
                                     [](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                                         return a->GetName().compare(b->GetName()) < 0;
                                     });
    list.insert(at, std::move(object));
}

template <typename T>
void VisitAll(const OwnedTemplateList<T>& list, TemplateVisitor& visitor)
{
    // A visitor must not add or remove objects of this list during the walk, as that would
    // invalidate the loop's iterators.
    for (const auto& object : list)
        object->Accept(visitor);
}

template <typename T>
bool RemoveFirst(OwnedTemplateList<T>& list, const wxString& name)
{
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&name](const std::unique_ptr<T>& o) { return o->GetName() == name; });
    if (at == list.end())
        return false;
    // Destroys the object, so pointers to it in lists returned earlier dangle from here on.
    list.erase(at);
    return true;
}

} // namespace

TemplatePackage::TemplatePackage(const wxString& name, const wxString& displayName,
                                 const wxString& description, bool invalid,
                                 const wxString& baseURL)
    : NamedObject(name, displayName), description_(description), invalid_(invalid),
      baseURL_(baseURL)
{
}

// Defined here, where the object classes are complete, as the owning pointers need that to delete
// their objects.
TemplatePackage::~TemplatePackage() = default;

bool TemplatePackage::IsSafeName(const wxString& name)
{
    // The second test narrows a relative name to a single component: "a/b" is refused whatever the
    // first test answers.
    return IsSafeRelativeName(name) && name.find_first_of(L"/\\") == wxString::npos;
}

void TemplatePackage::AddBook(std::unique_ptr<TemplateBook> book)
{
    InsertByName(books_, std::move(book), this);
}

void TemplatePackage::AddImage(std::unique_ptr<TemplateImage> image)
{
    InsertByName(images_, std::move(image), this);
}

void TemplatePackage::AddBackground(std::unique_ptr<TemplateBackground> background)
{
    InsertByName(backgrounds_, std::move(background), this);
}

void TemplatePackage::AddLayout(std::unique_ptr<TemplateLayout> layout)
{
    InsertByName(layouts_, std::move(layout), this);
}

void TemplatePackage::AddGraphic(std::unique_ptr<TemplateGraphic> graphic)
{
    InsertByName(graphics_, std::move(graphic), this);
}

void TemplatePackage::Accept(TemplateVisitor& visitor)
{
    // Finders depend on this order: BackgroundPackageFinder resets at the begin and decides at the
    // end, and FindObject returns the last match.
    visitor.VisitPackageBegin(*this);
    VisitAll(books_, visitor);
    VisitAll(backgrounds_, visitor);
    VisitAll(images_, visitor);
    VisitAll(graphics_, visitor);
    VisitAll(layouts_, visitor);
    visitor.VisitPackageEnd(*this);
}

uint64_t TemplatePackage::GetTotalSize()
{
    TotalSizeFinder finder;
    Accept(finder);
    return finder.GetTotal();
}

TemplateObject* TemplatePackage::FindObject(const wxString& name)
{
    ObjectFinder finder(name);
    Accept(finder);
    return finder.GetResult();
}

TemplateObjectList TemplatePackage::GetAllObjects()
{
    TemplateObjectList objects;
    AllObjectsFinder finder(objects);
    Accept(finder);
    return objects;
}

TemplateBackgroundList TemplatePackage::FindMatchingBackgrounds(const LayoutNameSet& layouts)
{
    TemplateBackgroundList backgrounds;
    MatchingBackgroundFinder finder(layouts, backgrounds);
    Accept(finder);
    return backgrounds;
}

bool TemplatePackage::RemoveObject(const wxString& name)
{
    // Stops at the first list that had the name, so one call deletes at most one object. If a book
    // and a content layout share a name, the book goes, although FindObject would return the
    // layout.
    return RemoveFirst(books_, name) || RemoveFirst(backgrounds_, name)
        || RemoveFirst(images_, name) || RemoveFirst(layouts_, name)
        || RemoveFirst(graphics_, name);
}
