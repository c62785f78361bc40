/*
 * Builds a table of template packages from the start, end and text events of an XML list. The
 * state returned for a start tag comes back with the events inside that element, so it alone
 * decides what a nested tag or text means. StartPackage and StartObject create the model and leave
 * package_ and object_ borrowing what is being filled. Description text gathers in description_
 * until its end tag, where EndElement hands it to the latest object, or to the package while that
 * has none. TakePackages gives the table away once parsing is over.
 */
#include "resources/TemplateParser.h"

#include "foundation/SafePath.h"
#include "foundation/XMLValues.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateGraphic.h"
#include "resources/TemplateImage.h"
#include "resources/TemplateLayout.h"
#include "resources/TemplatePackageTable.h"

#include <cwchar>

namespace {

// The attributes of one start tag, picked out of the flat name/value list in
// one pass. A null pointer means the attribute was absent.
struct ObjectAttributes {
    // These point into the caller's attribute list, so they hold only as long as that list does.
    const wxString* name = nullptr;
    const wxString* displayName = nullptr;
    const wxString* previewImage = nullptr;
    const wxString* hash = nullptr;
    const wxString* layout = nullptr;
    const wxString* cover = nullptr;
    const wxString* detailURL = nullptr;
    const wxString* size = nullptr;
    const wxString* pageCount = nullptr;

    // Entries 0 and 1 are the first name and value, 2 and 3 the next; a last name without a value
    // is left out.
    explicit ObjectAttributes(const wxArrayString& attributes)
    {
        // Lists of thousands of objects: tell the names apart by length first.
        for (size_t i = 0; i + 1 < attributes.size(); i += 2) {
            const wxString& key = attributes[i];
            const wxString* value = &attributes[i + 1];
            switch (key.length()) {
            case 4:
                if (Is(key, L"name"))
                    name = value;
                else if (Is(key, L"hash"))
                    hash = value;
                else if (Is(key, L"size"))
                    size = value;
                break;
            case 5:
                if (Is(key, L"cover"))
                    cover = value;
                break;
            case 6:
                if (Is(key, L"layout"))
                    layout = value;
                break;
            case 9:
                if (Is(key, L"detailURL"))
                    detailURL = value;
                else if (Is(key, L"pageCount"))
                    pageCount = value;
                break;
            case 11:
                if (Is(key, L"displayName"))
                    displayName = value;
                break;
            case 12:
                if (Is(key, L"previewImage"))
                    previewImage = value;
                break;
            default:
                break;
            }
        }
    }

    // `key` has the length of `literal`.
    template <size_t N>
    static bool Is(const wxString& key, const wchar_t (&literal)[N])
    {
        // N counts the closing null: for L"name" it is 5 and four characters are compared. A
        // literal placed under the wrong length in the switch would match a longer key by its
        // beginning, or read past a shorter one.
        return std::wmemcmp(key.wc_str(), literal, N - 1) == 0;
    }

    // An absent size gives 0, just like one that is not a number.
    uint32_t Size() const { return size != nullptr ? ParseULong(*size) : 0; }
};

} // namespace

TemplateParser::TemplateParser() = default;

TemplateParser::~TemplateParser() = default;

int32_t TemplateParser::StartElement(int32_t state, const wxString& name,
                                     const wxArrayString& attributes, ParserDelegate*& /*child*/)
{
    // `state` belongs to the enclosing element, not to the one starting: a "Package" counts only
    // directly inside "Packages", an object only directly inside a package.
    switch (state) {
    case kSkip:
        if (name != L"Packages")
            return kSkip;
        packages_ = std::make_unique<TemplatePackageTable>();
        return kPackages;
    case kPackages:
        return name == L"Package" ? StartPackage(attributes) : kSkip;
    case kPackage:
        if (name == L"Description") {
            description_.clear();
            return kDescription;
        }
        return StartObject(name, attributes);
    case kObject:
        if (name == L"Description") {
            description_.clear();
            return kDescription;
        }
        // Objects do not nest; an object's only child that matters is its description.
        return kSkip;
    default:
        // Reached for elements inside a description: their text arrives under kSkip, so Characters
        // leaves it out, while the description's own text after them is still added.
        return kSkip;
    }
}

int32_t TemplateParser::StartPackage(const wxArrayString& attributes)
{
    const wxString* name = FindAttributeValue(attributes, L"name");
    const wxString* displayName = FindAttributeValue(attributes, L"displayName");
    const wxString* baseURL = FindAttributeValue(attributes, L"baseURL");
    // The name becomes a folder below the template folder.
    if (name == nullptr || displayName == nullptr || baseURL == nullptr
        || !TemplatePackage::IsSafeName(*name))
        return kSkip;
    auto package = std::make_unique<TemplatePackage>(*name, *displayName, wxString(), true,
                                                     *baseURL);
    // Unlike the three attributes above, this one may be missing without costing the package.
    if (const wxString* lastMod = FindAttributeValue(attributes, L"lastMod"))
        package->SetLastMod(ParseLong(*lastMod));
    // The table owns the package from here on. The pointer stays good while the table grows,
    // because its list moves the owning pointers and not the packages.
    package_ = &packages_->Put(std::move(package));
    // With no object yet, a description that comes next belongs to the package.
    object_ = nullptr;
    return kPackage;
}

int32_t TemplateParser::StartObject(const wxString& name, const wxArrayString& attributes)
{
    // Every check comes before anything is created, so a refused element leaves the package and
    // object_ as they were. It returns kSkip, which also keeps a description inside it from
    // reaching the object read before.
    const ObjectAttributes a(attributes);
    // Only absence is refused here: previewImage="" passes, an element without the attribute does
    // not.
    if (a.name == nullptr || a.displayName == nullptr || a.previewImage == nullptr
        || a.hash == nullptr)
        return kSkip;
    // Both names become paths inside the package folder.
    if (!IsSafeRelativeName(*a.name)
        || (!a.previewImage->empty() && !IsSafeRelativeName(*a.previewImage)))
        return kSkip;

    if (name == L"Book") {
        if (a.layout == nullptr || a.cover == nullptr || a.detailURL == nullptr)
            return kSkip;
        // A missing pageCount gives 0 pages; the three attributes checked above are required.
        auto book = std::make_unique<TemplateBook>(
            *a.name, *a.displayName, wxString(), *a.previewImage, a.Size(), *a.hash, *a.layout,
            *a.cover, a.pageCount != nullptr ? ParseULong(*a.pageCount) : 0, *a.detailURL);
        // Taken before the move, which leaves `book` null; the other kinds below do the same.
        object_ = book.get();
        package_->AddBook(std::move(book));
    } else if (name == L"Background") {
        if (a.layout == nullptr)
            return kSkip;
        auto background = std::make_unique<TemplateBackground>(
            *a.name, *a.displayName, wxString(), *a.previewImage, a.Size(), *a.hash, *a.layout);
        object_ = background.get();
        package_->AddBackground(std::move(background));
    } else if (name == L"Layout") {
        if (a.layout == nullptr)
            return kSkip;
        auto layout = std::make_unique<TemplateLayout>(*a.name, *a.displayName, wxString(),
                                                       *a.previewImage, a.Size(), *a.hash,
                                                       *a.layout);
        object_ = layout.get();
        package_->AddLayout(std::move(layout));
    } else if (name == L"Image") {
        // Images and graphics need only the common attributes; a `layout` given for one is
        // ignored.
        auto image = std::make_unique<TemplateImage>(*a.name, *a.displayName, wxString(),
                                                     *a.previewImage, a.Size(), *a.hash);
        object_ = image.get();
        package_->AddImage(std::move(image));
    } else if (name == L"Graphic") {
        auto graphic = std::make_unique<TemplateGraphic>(*a.name, *a.displayName, wxString(),
                                                         *a.previewImage, a.Size(), *a.hash);
        object_ = graphic.get();
        package_->AddGraphic(std::move(graphic));
    } else {
        return kSkip;
    }
    return kObject;
}

void TemplateParser::EndElement(int32_t state, const wxString& /*name*/)
{
    // Here `state` is that of the element ending, so it equals what StartElement returned for it.
    if (state == kDescription) {
        if (object_ != nullptr)
            object_->SetDescription(description_);
        else if (package_ != nullptr)
            package_->SetDescription(description_);
        description_.clear();
    } else if (state == kPackage) {
        // The borrowed pointers must not outlast the element: a later package of the same name
        // destroys this one and its objects.
        package_ = nullptr;
        object_ = nullptr;
    }
}

void TemplateParser::Characters(int32_t state, const wxString& text)
{
    // Appends, so a text delivered in pieces comes out whole; text outside descriptions, such as
    // the line breaks between elements, is dropped.
    if (state == kDescription)
        description_ += text;
}

std::unique_ptr<TemplatePackageTable> TemplateParser::TakePackages()
{
    // Both point into the table that is about to leave.
    package_ = nullptr;
    object_ = nullptr;
    return std::move(packages_);
}
