// Every design-template package the designer knows: the packages the
// template server offers (the downloaded list, "vellora-tcache.xml") and the
// packages installed here (the local list, "vellora-templates.xml"), merged
// by name. It answers the template and background choosers and the template
// downloads, forms the local paths of package folders, object files and
// previews, caches preview bitmaps and writes the local list after an
// installation. The application makes one at start-up (CreateDefault), calls
// Reload at once and again after each download of the template list, and
// keeps it for the run. GUI thread only.
//
// A package counts as installed when its invalid flag is false. Package,
// object and preview names come from the template server: every path is
// formed through SafeJoinPath, and an unsafe name gives the empty path.
//
// Lists returned are the caller's; their entries stay owned by the catalogue
// and live until the next Reload.
#pragma once

#include "resources/TemplateLists.h"
#include "resources/TemplatePackageTable.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <ctime>
#include <map>
#include <memory>

class TemplateObject;
class TemplatePackage;
class TemplateVisitor;

class TemplateCatalogue {
public:
    // Seconds since 1970 (UTC); tests pass their own.
    using Clock = time_t (*)();
    static time_t ReadSystemClock();

    // Stores the three paths; the template folder gets a '/' appended unless
    // it ends with '/' or '\'. The table stays empty until Reload.
    TemplateCatalogue(const wxString& packagesFile, const wxString& cacheFile,
                      const wxString& templateFolder, Clock clock = &ReadSystemClock);
    ~TemplateCatalogue();
    TemplateCatalogue(const TemplateCatalogue&) = delete;
    TemplateCatalogue& operator=(const TemplateCatalogue&) = delete;

    // A catalogue over the per-user folder (GetUserDataFolder):
    // "vellora-templates.xml", "vellora-tcache.xml" and "Vellora-Vorlagen/".
    static std::unique_ptr<TemplateCatalogue> CreateDefault();

    const wxString& GetPackagesFile() const { return packagesFile_; }
    const wxString& GetCacheFile() const { return cacheFile_; }
    const wxString& GetTemplateFolder() const { return templateFolder_; }

    // Rebuilds the table: the offered packages of the cache file as not
    // installed, then the packages of the local list as installed unless the
    // table holds a strictly newer (greater lastMod) package of that name.
    // A missing or broken file contributes nothing. The preview cache stays.
    // Always true.
    bool Reload();
    // Writes the installed packages, in table order, as the new local list
    // through a safe save: on false the old list is unchanged.
    bool Save();

    // TemplatePackage::Accept for every package in table order.
    void Accept(TemplateVisitor& visitor);
    const TemplatePackageTable& GetPackages() const { return packages_; }
    TemplatePackage* FindPackage(const wxString& name) const;

    // Book templates of every package made for this page layout and cover
    // (the names of a book's page layout and cover), sorted by display name
    // without regard to case.
    TemplateBookList FindMatchingBooks(const wxString& layoutName, const wxString& coverName);
    // For every package without book templates, its first background made
    // for one of `layouts`; sorted by the package's display name, then the
    // background's, without regard to case.
    TemplateBackgroundList FindPackageBackgrounds(const LayoutNameSet& layouts);
    // The entries, in the given order, with a preview name whose picture is
    // not on disk yet (their package folders are created).
    TemplateObjectList FindRemoteBooks(const TemplateBookList& books);
    TemplateObjectList FindRemoteBackgrounds(const TemplateBackgroundList& backgrounds);
    // The object whose file is `path`: the package named like the path's
    // last folder, the object named like its file name. Null when there is
    // no such package or object, or the path has no folder.
    TemplateObject* FindObjectByPath(const wxString& path) const;

    // The package folder, ending with '/'; created (with missing parents,
    // 0777 less the umask) when missing, and returned whether or not that
    // worked. "" for a package name that is not one plain path component;
    // nothing is then created.
    wxString GetPackageDirectory(const TemplatePackage& package);
    // Package folder + object name / previewImage; nothing is created. "" for
    // an object without package, an unsafe name or an empty previewImage.
    wxString GetObjectFilePath(const TemplateObject& object) const;
    wxString GetObjectPreviewPath(const TemplateObject& object) const;
    // The preview picture as a bitmap, cached by path and owned here; null
    // when it is missing or does not decode (tried again on the next call).
    const wxBitmap* GetPreviewBitmap(const TemplateObject& object);

    // The table's package of that name becomes installed, its lastMod the
    // current time (-1 from 2^31 - 1 seconds on). Nothing for an unknown name.
    void MarkPackageChecked(const TemplatePackage& package);
    // Whether every object file of the table's package of that name exists;
    // a missing file sets its invalid flag (a pass never clears it). False
    // for an unknown name.
    bool ValidatePackage(const TemplatePackage& package);

private:
    void ReadPackages(const wxString& path, bool installed);
    wxString GetPackagePath(const wxString& packageName) const;

    wxString packagesFile_;
    wxString cacheFile_;
    wxString templateFolder_;
    Clock clock_;
    TemplatePackageTable packages_;
    std::map<wxString, std::unique_ptr<wxBitmap>> previews_;
};
