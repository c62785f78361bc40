/*
 * Gathers or tests template objects while a package walk calls the visit methods below. Each
 * finder keeps its parameters and appends to the caller's list or updates its own result, which is
 * complete once the walk has ended. The stored pointers are plain, so a result is usable only
 * while the packages still hold those objects.
 */
#include "resources/TemplateFinders.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateLayout.h"
#include "resources/TemplatePackage.h"

#include <wx/filefn.h>

void MatchingBookFinder::VisitBook(TemplateBook& book)
{
    if (book.GetLayout() == layout_ && book.GetCover() == cover_)
        result_.push_back(&book);
}

void MatchingBackgroundFinder::VisitBackground(TemplateBackground& background)
{
    if (layouts_.count(background.GetLayout()) != 0)
        result_.push_back(&background);
}

void MatchingLayoutFinder::VisitLayout(TemplateLayout& layout)
{
    if (layout.GetLayout() == layout_)
        result_.push_back(&layout);
}

void LocalPackageFinder::VisitPackageBegin(TemplatePackage& package)
{
    if (!package.IsInvalid())
        result_.push_back(&package);
}

void RemoteObjectFinder::VisitBackground(TemplateBackground& background)
{
    Check(background);
}

void RemoteObjectFinder::VisitBook(TemplateBook& book)
{
    Check(book);
}

void RemoteObjectFinder::Check(TemplateObject& object)
{
    // The package is dereferenced below, so an object not yet added to one must leave here.
    if (object.GetPreviewImage().empty() || object.GetPackage() == nullptr)
        return;
    // Creates the package folder, the download's destination.
    catalogue_.GetPackageDirectory(*object.GetPackage());
    const wxString path = catalogue_.GetObjectPreviewPath(object);
    // An empty path means no path could be formed, so the object is skipped; TemplateFileValidator
    // counts the same case as missing.
    if (!path.empty() && !IsRegularFile(ToUTF8(path)))
        result_.push_back(&object);
}

void BackgroundPackageFinder::VisitPackageBegin(TemplatePackage& /*package*/)
{
    // One finder may walk many packages; without this reset, one package with a book would
    // suppress the packages after it.
    bookCount_ = 0;
    candidate_ = nullptr;
}

void BackgroundPackageFinder::VisitBackground(TemplateBackground& background)
{
    // The first match stays; whether it counts is decided at the package's end.
    if (candidate_ == nullptr && layouts_.count(background.GetLayout()) != 0)
        candidate_ = &background;
}

void BackgroundPackageFinder::VisitBook(TemplateBook& /*book*/)
{
    ++bookCount_;
}

void BackgroundPackageFinder::VisitPackageEnd(TemplatePackage& /*package*/)
{
    if (candidate_ != nullptr && bookCount_ == 0)
        result_.push_back(candidate_);
}

void ObjectFinder::VisitObject(TemplateObject& object)
{
    // The walk has no early stop, so a later object of the same name replaces an earlier one.
    if (object.GetName() == name_)
        result_ = &object;
}

void AllObjectsFinder::VisitObject(TemplateObject& object)
{
    result_.push_back(&object);
}

void TotalSizeFinder::VisitObject(TemplateObject& object)
{
    total_ += object.GetSize();
}

void TemplateFileValidator::VisitObject(TemplateObject& object)
{
    const wxString path = catalogue_.GetObjectFilePath(object);
    if (path.empty() || !IsRegularFile(ToUTF8(path)))
        valid_ = false;
}
