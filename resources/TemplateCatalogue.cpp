/*
 * Keeps the template packages named by two list files, searches them and maps them to paths below
 * the template folder. Reload fills the table from the cache file and then from the installed
 * list; Save writes the packages that are not marked invalid. The searches feed the table's
 * objects to finder visitors and return lists of pointers to them, so such a list must not be kept
 * across a Reload. Preview bitmaps are cached by path, apart from the table.
 */
#include "resources/TemplateCatalogue.h"

#include "foundation/SafeFileWriter.h"
#include "foundation/SafePath.h"
#include "foundation/StatefulParser.h"
#include "foundation/TextHelpers.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/UserFolders.h"
#include "render/ImageLoading.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateFinders.h"
#include "resources/TemplateObject.h"
#include "resources/TemplateParser.h"
#include "resources/TemplateXMLExport.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Sorts `list` by keys made once per entry (lower-cased display names, by
// the locale-free mapping of ToLower), then by the character codes of the
// keys; entries of equal keys keep their order.
template <typename T, typename MakeKey>
void SortByKey(std::vector<T*>& list, MakeKey makeKey)
{
    using Keyed = std::pair<wxString, T*>;
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (T* entry : list)
        keyed.emplace_back(makeKey(*entry), entry);
    // Only the keys are compared: comparing whole pairs would order equal names by address, which
    // can differ from run to run.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.first.compare(b.first) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].second;
}

} // namespace

TemplateCatalogue::TemplateCatalogue(const wxString& packagesFile, const wxString& cacheFile,
                                     const wxString& templateFolder, Clock clock)
    : packagesFile_(packagesFile), cacheFile_(cacheFile), templateFolder_(templateFolder),
      clock_(clock)
{
    // The empty test comes first because Last() needs at least one character. "C:\data" becomes
    // "C:\data/", while a folder that ends in either separator stays as it is.
    if (templateFolder_.empty() || (templateFolder_.Last() != '/' && templateFolder_.Last() != '\\'))
        templateFolder_ += '/';
}

TemplateCatalogue::~TemplateCatalogue() = default;

time_t TemplateCatalogue::ReadSystemClock()
{
    return std::time(nullptr);
}

std::unique_ptr<TemplateCatalogue> TemplateCatalogue::CreateDefault()
{
    // The names are appended directly, so this folder has to end with a separator.
    const wxString folder = GetUserDataFolder();
    return std::make_unique<TemplateCatalogue>(
        folder + ResourceStore::GetFileName(ResourceStore::kTemplateListFile),
        folder + ResourceStore::GetFileName(ResourceStore::kTemplateCacheFile),
        folder + ResourceStore::GetFileName(ResourceStore::kTemplateFolder) + "/");
}

bool TemplateCatalogue::Reload()
{
    // The cache goes first so that the installed list wins at equal times. A missing or unreadable
    // file counts as an empty list, hence the constant result.
    packages_.Clear();
    ReadPackages(cacheFile_, false);
    ReadPackages(packagesFile_, true);
    return true;
}

void TemplateCatalogue::ReadPackages(const wxString& path, bool installed)
{
    // A missing list is an ordinary case; this object mutes the wxWidgets log until the method
    // returns.
    wxLogNull quiet;
    if (!IsRegularFile(ToUTF8(path)))
        return;
    // The parser reads in blocks of 64 KiB itself: no buffer in between.
    wxFileInputStream in(path);
    if (!in.IsOk())
        return;
    TemplateParser reader;
    StatefulParser parser(&reader);
    // Merging starts only after the whole file was parsed, so a file that breaks off halfway
    // changes nothing in the table.
    if (!parser.Parse(in))
        return;
    std::unique_ptr<TemplatePackageTable> read = reader.TakePackages();
    if (!read)
        return;
    for (auto& package : read->Release()) {
        const TemplatePackage* known = packages_.Find(package->GetName());
        // Only a strictly newer entry keeps its place: a known 200 beats a read 100, but at 200
        // against 200 the entry read later goes in.
        if (known != nullptr && known->GetLastMod() > package->GetLastMod())
            continue;
        if (installed)
            package->SetInvalid(false);
        packages_.Put(std::move(package));
    }
}

bool TemplateCatalogue::Save()
{
    SafeFileWriter file(packagesFile_);
    if (!file.IsOk())
        return false;
    XMLWriter writer(file.GetStream());
    // The exporter shares this writer, so the root has to be opened before the loop and closed
    // after it. Commit comes last and decides the result.
    TemplateXMLExport::WriteRootStart(writer);
    TemplateXMLExport exporter(writer);
    for (size_t i = 0; i < packages_.GetCount(); ++i) {
        if (!packages_[i].IsInvalid())
            packages_[i].Accept(exporter);
    }
    TemplateXMLExport::WriteRootEnd(writer);
    return file.Commit();
}

void TemplateCatalogue::Accept(TemplateVisitor& visitor)
{
    for (size_t i = 0; i < packages_.GetCount(); ++i)
        packages_[i].Accept(visitor);
}

TemplatePackage* TemplateCatalogue::FindPackage(const wxString& name) const
{
    return packages_.Find(name);
}

TemplateBookList TemplateCatalogue::FindMatchingBooks(const wxString& layoutName,
                                                      const wxString& coverName)
{
    TemplateBookList books;
    MatchingBookFinder finder(layoutName, coverName, books);
    // The choosers ask on every page entry: only books can match, so walk the
    // book lists rather than every object.
    for (size_t i = 0; i < packages_.GetCount(); ++i) {
        for (const auto& book : packages_[i].GetBooks())
            finder.VisitBook(*book);
    }
    // "beta" and "Alpha" are compared as "beta" and "alpha", so Alpha comes first; books of equal
    // names stay in package order.
    SortByKey(books, [](const TemplateBook& book) { return ToLower(book.GetDisplayName()); });
    return books;
}

TemplateBackgroundList TemplateCatalogue::FindPackageBackgrounds(const LayoutNameSet& layouts)
{
    TemplateBackgroundList backgrounds;
    BackgroundPackageFinder finder(layouts, backgrounds);
    // The finder's visits in package order, backgrounds only: a package with
    // books gives nothing, and the other kinds do not concern it.
    for (size_t i = 0; i < packages_.GetCount(); ++i) {
        TemplatePackage& package = packages_[i];
        if (!package.GetBooks().empty())
            continue;
        finder.VisitPackageBegin(package);
        for (const auto& background : package.GetBackgrounds())
            finder.VisitBackground(*background);
        finder.VisitPackageEnd(package);
    }
    // Package name, then background name, as one key: a character below every
    // printable one separates them, so "ab"+"c" and "a"+"bc" stay apart.
    SortByKey(backgrounds, [](const TemplateBackground& background) {
        // Relies on each background in a package's list pointing back to its package.
        wxString key = ToLower(background.GetPackage()->GetDisplayName());
        // Package "a" sorts with all its backgrounds before "ab", because at the second character
        // 1 is compared with "b".
        key += wxUniChar(1);
        key += ToLower(background.GetDisplayName());
        return key;
    });
    return backgrounds;
}

TemplateObjectList TemplateCatalogue::FindRemoteBooks(const TemplateBookList& books)
{
    TemplateObjectList remote;
    RemoteObjectFinder finder(*this, remote);
    // The books reach the finder in the order given, without package begin or end calls; the
    // finder decides which of them go into the result.
    for (TemplateBook* book : books)
        book->Accept(finder);
    return remote;
}

TemplateObjectList TemplateCatalogue::FindRemoteBackgrounds(
    const TemplateBackgroundList& backgrounds)
{
    TemplateObjectList remote;
    RemoteObjectFinder finder(*this, remote);
    for (TemplateBackground* background : backgrounds)
        background->Accept(finder);
    return remote;
}

TemplateObject* TemplateCatalogue::FindObjectByPath(const wxString& path) const
{
    // Both separators, as paths may come from a drop of any origin.
    const size_t fileStart = path.find_last_of(L"/\\");
    // A folder must precede the file name: "a.xml" has no separator and "/a.xml" has it at 0, so
    // both give null. This also keeps fileStart - 1 below from wrapping around.
    if (fileStart == wxString::npos || fileStart == 0)
        return nullptr;
    // In "/data/pack/a.xml" the separators found are at 10 and 5, which gives the four characters
    // "pack"; "pack/a.xml" has no earlier one and gives "pack" too. Folders further up are not
    // compared with the template folder.
    const size_t folderStart = path.find_last_of(L"/\\", fileStart - 1);
    const wxString folder = folderStart == wxString::npos
        ? path.substr(0, fileStart)
        : path.substr(folderStart + 1, fileStart - folderStart - 1);
    TemplatePackage* package = packages_.Find(folder);
    return package != nullptr ? package->FindObject(path.substr(fileStart + 1)) : nullptr;
}

wxString TemplateCatalogue::GetPackagePath(const wxString& packageName) const
{
    // The name becomes part of a path, so it is checked before the join. The empty text is the
    // refusal that the methods below test for.
    if (!TemplatePackage::IsSafeName(packageName))
        return wxString();
    return SafeJoinPath(templateFolder_, packageName + "/");
}

wxString TemplateCatalogue::GetPackageDirectory(const TemplatePackage& package)
{
    const wxString folder = GetPackagePath(package.GetName());
    // A refused name creates nothing. Otherwise the path is returned whether or not the folder
    // could be made, so a caller notices a failure only on using it.
    if (!folder.empty() && !IsFolder(ToUTF8(folder)))
        MakeFolders(ToUTF8(folder), 0777);
    return folder;
}

wxString TemplateCatalogue::GetObjectFilePath(const TemplateObject& object) const
{
    // Without a package there is no folder to look in. A path that does come back does not mean
    // that the file exists.
    if (object.GetPackage() == nullptr)
        return wxString();
    const wxString folder = GetPackagePath(object.GetPackage()->GetName());
    return folder.empty() ? wxString() : SafeJoinPath(folder, object.GetName());
}

wxString TemplateCatalogue::GetObjectPreviewPath(const TemplateObject& object) const
{
    if (object.GetPackage() == nullptr || object.GetPreviewImage().empty())
        return wxString();
    const wxString folder = GetPackagePath(object.GetPackage()->GetName());
    return folder.empty() ? wxString() : SafeJoinPath(folder, object.GetPreviewImage());
}

// The cache owns the bitmap, so the caller must not delete it. Objects with the same preview path
// share one, and a file that changes after its first successful load is not read again while its
// entry is cached. Creating a wxBitmap ties this to the GUI thread.
const wxBitmap* TemplateCatalogue::GetPreviewBitmap(const TemplateObject& object)
{
    const wxString path = GetObjectPreviewPath(object);
    if (path.empty())
        return nullptr;
    const auto cached = previews_.find(path);
    if (cached != previews_.end())
        return cached->second.get();
    wxLogNull quiet;
    wxImage image;
    // Decoded under the pixel cap; a broken or missing picture leaves the
    // image invalid and is tried again next time.
    if (!DecodeImageFile(image, std::string(path.utf8_str()), wxBITMAP_TYPE_ANY) || !image.IsOk())
        return nullptr;
    auto bitmap = std::make_unique<wxBitmap>(image);
    if (!bitmap->IsOk())
        return nullptr;
    // The pointer is taken from the map entry, as the local one was moved from.
    return previews_.emplace(path, std::move(bitmap)).first->second.get();
}

void TemplateCatalogue::MarkPackageChecked(const TemplatePackage& package)
{
    // The argument serves only for its name: the change goes to the table's own entry, which may
    // be another object, and reaches the disk only with the next Save.
    TemplatePackage* known = packages_.Find(package.GetName());
    if (known == nullptr)
        return;
    known->SetInvalid(false);
    // lastMod is 32-bit in the list format; from 2038 on it reads -1.
    const time_t now = clock_();
    // The upper bound is exclusive: 2147483646 is stored as it is, 2147483647 already becomes -1.
    // In ReadPackages an entry with -1 gives way to one of the same name with a time of 0 or
    // later.
    const bool fits = now >= std::numeric_limits<int32_t>::min()
        && now < std::numeric_limits<int32_t>::max();
    known->SetLastMod(fits ? static_cast<int32_t>(now) : -1);
}

bool TemplateCatalogue::ValidatePackage(const TemplatePackage& package)
{
    TemplatePackage* known = packages_.Find(package.GetName());
    if (known == nullptr)
        return false;
    TemplateFileValidator validator(*this);
    known->Accept(validator);
    // A failed check marks the table's entry, and Save then leaves the package out. A passed check
    // does not lift an earlier mark; MarkPackageChecked does that.
    if (!validator.IsValid())
        known->SetInvalid(true);
    return validator.IsValid();
}
