/*
 * Lets the user browse template backgrounds at two levels, first the packages and then one
 * package's contents. Which level shows depends only on currentPackage_, empty meaning the top;
 * changing the book or the folder ends in Rebuild, which fills the location choice and the list
 * anew. The catalogue is looked up through the application each time and may be absent, which
 * leaves the list empty.
 */
#include "app/TemplateObjectSelectBox.h"

#include "shell/Application.h"
#include "shell/PreviewDownloadDialog.h"
#include "document/ImageListBox.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplatePackage.h"

#include <wx/choice.h>
#include <wx/filefn.h>

wxIMPLEMENT_CLASS(TemplateObjectSelectBox, ImageSelectBox);

namespace {

TemplateCatalogue* Catalogue()
{
    Application* app = GetApplication();
    return app ? app->GetTemplateCatalogue() : nullptr;
}

} // namespace

TemplateObjectSelectBox::TemplateObjectSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size,
                                                 const wxString& name)
    : ImageSelectBox(6, style, parent, id, pos, size, name)
{
    // A virtual call made here runs this class's own version; as no book is set yet, it just
    // clears both controls.
    SetFolder(wxString());
}

void TemplateObjectSelectBox::SetBook(Book* newBook)
{
    book_ = newBook;
    Rebuild();
}

void TemplateObjectSelectBox::GoToLevel(int index)
{
    if (index == 0)
        SetFolder(wxString());
}

void TemplateObjectSelectBox::ActivateEntry(int n)
{
    if (n >= 0 && list_->IsFileEntry(n))
        SetFolder(list_->GetEntryName(n));
}

void TemplateObjectSelectBox::SetFolder(const wxString& packageName)
{
    currentPackage_ = packageName;
    // The name is kept only if the catalogue knows it and the package holds backgrounds, so a
    // stale or misspelt name falls back to the package level.
    if (!packageName.empty()) {
        TemplateCatalogue* catalogue = Catalogue();
        TemplatePackage* package = catalogue ? catalogue->FindPackage(packageName) : nullptr;
        if (!package || package->GetBackgrounds().empty())
            currentPackage_.clear();
    }
    Rebuild();
}

void TemplateObjectSelectBox::Rebuild()
{
    // Cleared before the book is tested, so that taking the book away also removes what was listed
    // for it.
    list_->Clear();
    locationChoice_->Clear();
    if (!book_)
        return;
    locationChoice_->Append("Kategorien");
    if (!currentPackage_.empty()) {
        locationChoice_->Append(currentPackage_);
        locationChoice_->SetSelection(1);
        ListPackageBackgrounds();
    } else {
        locationChoice_->SetSelection(0);
        if (TemplateCatalogue* catalogue = Catalogue()) {
            const TemplatePackageTable& packages = catalogue->GetPackages();
            for (size_t i = 0; i < packages.GetCount(); ++i)
                if (!packages[i].GetBackgrounds().empty())
                    list_->AddFolderEntry(packages[i].GetName(), packages[i].GetName(), 0);
        }
    }
    list_->Sort(0);
}

void TemplateObjectSelectBox::ListPackageBackgrounds()
{
    TemplateCatalogue* catalogue = Catalogue();
    TemplatePackage* package = catalogue ? catalogue->FindPackage(currentPackage_) : nullptr;
    if (!package)
        return;
    // Borrowed pointers: the package keeps owning its backgrounds while this list is used.
    TemplateBackgroundList backgrounds;
    for (const auto& background : package->GetBackgrounds())
        backgrounds.push_back(background.get());
    // Missing previews are fetched before the list is filled; the modal dialog returns first, so
    // the loop below already finds the new files.
    TemplateObjectList missing = catalogue->FindRemoteBackgrounds(backgrounds);
    if (!missing.empty()) {
        PreviewDownloadDialog dialog(&missing, nullptr, "Vorschaubilder werden heruntergeladen");
        dialog.ShowModal();
    }
    // Previews that failed to arrive stay out of the list.
    for (const TemplateBackground* background : backgrounds) {
        const wxString preview = catalogue->GetObjectPreviewPath(*background);
        if (!preview.empty() && IsRegularFile(ToUTF8(preview)))
            list_->AddImageFile(preview, background->GetDisplayName(),
                               catalogue->GetObjectFilePath(*background), 0);
    }
}
