/*
 * Gathers pictures, offers page counts for them and fills the wizard's book. OnEnter builds the
 * layout table from the book's format; UpdatePageCounts combines that table with the number of
 * pictures and the prices, and runs again after each import or removal. ImportFolder works with a
 * thread whose events OnImageLoaded and OnLoadFinished handle while its loop waits, with
 * loadProgress_ and refused_ as the shared state. OnNext checks the input and hands pictures,
 * title, page count and backgrounds to AutoBookFiller.
 */
#include "products/ContentSelectDialog.h"

#include "shell/Application.h"
#include "shell/ImageFileTypes.h"
#include "shell/MainDialog.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomText.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"
#include "document/ImageListBox.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/UserFolders.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "products/AutoBookFiller.h"
#include "products/PageCountList.h"
#include "products/PreloadThread.h"
#include "products/ProductSettings.h"
#include "products/WizardPageParts.h"
#include "resources/PageLayout.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplatePackage.h"
#include "shop/PriceModel.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {

wxString ChooseFolderWithDialog(wxWindow* parent, const wxString& start)
{
    wxDirDialog dialog(parent, L"Bitte wählen Sie das Verzeichnis aus",
                       start.empty() ? GetHomeFolder() : start, wxDD_DIR_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// One chooser shared by all instances of the page. As a function-local static it is constructed on
// first use, so SetFolderChooser may run before any page exists.
ContentSelectDialog::FolderChooser& FolderChooserSlot()
{
    static ContentSelectDialog::FolderChooser chooser;
    return chooser;
}

} // namespace

// Entries are tried from top to bottom, so the five picture buttons must stand before the wxID_ANY
// entry. Behind it, OnButton would take their clicks and treat them as page count choices.
wxBEGIN_EVENT_TABLE(ContentSelectDialog, MainDialogPlugin)
    EVT_BUTTON(ContentSelectDialog::kAddFolder, ContentSelectDialog::OnAddFolder)
    EVT_BUTTON(ContentSelectDialog::kRemoveSelected, ContentSelectDialog::OnRemoveSelected)
    EVT_BUTTON(ContentSelectDialog::kRemoveAll, ContentSelectDialog::OnRemoveAll)
    EVT_BUTTON(ContentSelectDialog::kSortByName, ContentSelectDialog::OnSortByName)
    EVT_BUTTON(ContentSelectDialog::kSortByDate, ContentSelectDialog::OnSortByDate)
    EVT_BUTTON(wxID_ANY, ContentSelectDialog::OnButton)
    EVT_COMMAND(wxID_ANY, EVT_TASK_PROGRESS, ContentSelectDialog::OnImageLoaded)
    EVT_COMMAND(wxID_ANY, EVT_TASK_FINISHED, ContentSelectDialog::OnLoadFinished)
wxEND_EVENT_TABLE()

void ContentSelectDialog::SetFolderChooser(FolderChooser chooser)
{
    FolderChooserSlot() = std::move(chooser);
}

ContentSelectDialog::ContentSelectDialog(ProductSettings* settings, GuiStyle* style,
                                         MainDialog* host)
    : MainDialogPlugin(style, host), settings_(settings)
{
    // The title.
    const WizardGroup titleGroup =
        MakeWizardGroup(style, this, L"Lassen Sie Ihre Bilder automatisch plazieren.");
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new CustomText(titleGroup.content, wxID_ANY, L"Buchtitel:"), 0,
                  wxALIGN_CENTER_VERTICAL);
    titleRow->AddSpacer(4);
    auto* title = new CustomTextCtrl(style, titleGroup.content, kTitle, wxString());
    title->SetMaxLength(kMaxTitleLength);
    title->SetMinSize(wxSize(400, title->GetMinSize().y));
    titleControl_ = title;
    titleRow->Add(title, 0, wxALIGN_CENTER_VERTICAL);
    titleRow->AddStretchSpacer(1);
    titleGroup.content->SetSizer(titleRow);

    // The pictures.
    const WizardGroup imageGroup = MakeWizardGroup(style, this, L"Wählen Sie Ihre Bilder");
    imageList_ = new ImageListBox(2, style, imageGroup.content, kImageList, wxDefaultPosition,
                                  wxDefaultSize, wxLB_MULTIPLE | wxLB_ALWAYS_SB, "ImageListBox");
    // Adds to the flags the list box already has instead of replacing them.
    imageList_->SetDisplayFlags(imageList_->GetDisplayFlags() | ImageListBox::kShowDetails);
    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        const wchar_t* label;
    } kImageButtons[] = {
        {kAddFolder, L"Bilder hinzufügen"},
        {kRemoveSelected, L"Markierte Bilder entfernen"},
        {kRemoveAll, L"Alle Bilder entfernen"},
        {kSortByName, L"Sortieren nach Name"},
        {kSortByDate, L"Sortieren nach Datum"},
    };
    for (const auto& button : kImageButtons) {
        buttonColumn->Add(style->CreateDialogButton(imageGroup.content, button.id, button.label),
                          0, wxEXPAND);
        // The wider gap after the last button sets the picture count apart from the buttons.
        buttonColumn->AddSpacer(button.id == kSortByDate ? 8 : 4);
    }
    imageCount_ = new CustomText(imageGroup.content, kImageCount, L"Bilder: 0",
                                 wxDefaultPosition, wxDefaultSize, 0, "staticText");
    buttonColumn->Add(imageCount_, 0, wxEXPAND);
    buttonColumn->AddSpacer(8);
    buttonColumn->AddStretchSpacer(1);
    auto* imageRow = new wxBoxSizer(wxHORIZONTAL);
    imageRow->Add(imageList_, 2, wxEXPAND);
    imageRow->AddSpacer(8);
    imageRow->Add(buttonColumn, 1, wxEXPAND);
    imageGroup.content->SetSizer(imageRow);

    // The page counts.
    const WizardGroup countGroup = MakeWizardGroup(style, this, L"Wählen Sie die Seitenzahl");
    pageCounts_ = new PageCountList(style, countGroup.content);
    auto* countSizer = new wxBoxSizer(wxVERTICAL);
    countSizer->Add(pageCounts_, 1, wxEXPAND);
    countGroup.content->SetSizer(countSizer);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    // The proportions share out what the gap leaves: of 720 pixels, 20 go to the gap, 500 to the
    // pictures and 200 to the page counts, as long as the minimum sizes permit.
    groups->Add(imageGroup.frame, 5, wxEXPAND);
    groups->AddSpacer(20);
    groups->Add(countGroup.frame, 2, wxEXPAND);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(titleGroup.frame, 0, wxEXPAND);
    body->AddSpacer(20);
    body->Add(groups, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, L"Automatisch gestalten", body,
                           {{wxID_CANCEL, L"Abbrechen"},
                            {wxID_BACKWARD, L"< Zurück"},
                            {wxID_OK, L"Buch gestalten"}});
}

// Runs on every entry, and the format may have changed since the last one, so the table and the
// offers are made anew. The pictures already in the list stay.
void ContentSelectDialog::OnEnter()
{
    if (!settings_->automatic) {
        EndModal(1);
        return;
    }
    BookRoot* root = settings_->book ? settings_->book->GetRoot() : nullptr;
    // Without a book or format an empty table replaces the old one, whose pointers lead into the
    // earlier format. Its maximum of 0 then brings up the notice in UpdatePageCounts.
    if (root && root->GetPageLayout())
        layoutTable_.Build(*root->GetPageLayout());
    else
        layoutTable_ = ContentLayoutTable();
    // Must come before UpdatePageCounts, which shows the notice and sets the flag again.
    noLayoutNoticeShown_ = false;
    UpdatePageCounts();
}

void ContentSelectDialog::Notify(const wxString& text)
{
    ShowMessageBox(text, wxString(), wxOK | wxICON_EXCLAMATION, this);
}

void ContentSelectDialog::UpdatePageCounts()
{
    const int n = imageList_->GetImageEntryCount();
    imageCount_->SetLabel(wxString::Format(L"Bilder: %u", unsigned(n)));
    // Hidden first, so that each early return below leaves no outdated offer on the page.
    pageCounts_->HideAll();
    if (layoutTable_.GetMaxBoxes() == 0) {
        // Nothing can be laid out: say so once, not after every change.
        if (!noLayoutNoticeShown_) {
            noLayoutNoticeShown_ = true;
            Notify(NoAutoLayoutMessage());
        }
        return;
    }
    if (n == 0)
        return;
    Application* app = GetApplication();
    PriceModel* model = app ? app->GetPriceModel() : nullptr;
    BookRoot* root = settings_->book ? settings_->book->GetRoot() : nullptr;
    if (!model || !root || !root->GetPageLayout() || !root->GetCover())
        return;
    const PageLayout& layout = *root->GetPageLayout();
    const Cover& cover = *root->GetCover();
    // The offer depends on the picture count, the smallest and largest number of boxes on a page,
    // and the page counts that have a price for this format and cover. Any change to one of these
    // needs a new call of UpdatePageCounts.
    const PageCountOffer offer = OfferAutoBookPageCounts(
        uint32_t(n), layoutTable_.GetMinBoxes(), layoutTable_.GetMaxBoxes(),
        root->CoverInPageCount(), model->GetPageCountTable(layout, cover, 1).GetCounts(),
        MakePriceText(*model, layout, cover));
    // The rows go up before the message, so the user sees the new offer behind the message box.
    pageCounts_->ShowRows(offer.rows, offer.defaultRow);
    if (!offer.message.empty())
        Notify(offer.message);
}

uint32_t ContentSelectDialog::GetChosenPageCount() const
{
    return pageCounts_->GetChosenPageCount();
}

void ContentSelectDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_CANCEL:
        Navigate(0);
        return;
    case wxID_OK:
        Navigate(1);
        return;
    case wxID_BACKWARD:
        Navigate(-1);
        return;
    // Whatever is not a navigation button is passed on by its object, not its id; the list finds
    // the row it belongs to.
    default:
        pageCounts_->Select(event.GetEventObject());
    }
}

void ContentSelectDialog::OnAddFolder(wxCommandEvent&)
{
    const FolderChooser& chooser = FolderChooserSlot();
    const wxString folder =
        chooser ? chooser(this, lastFolder_) : ChooseFolderWithDialog(this, lastFolder_);
    // A cancelled choice leaves lastFolder_ as it was, because only ImportFolder sets it.
    if (folder.empty())
        return;
    ImportFolder(folder);
}

// Lists the folder, starts the thread and then polls: each round delivers the thread's queued
// events to the handlers here on the GUI thread, until OnLoadFinished sets loadProgress_ to -1.
// The refused pictures are reported together at the end, and the page counts are refreshed once
// instead of per picture.
void ContentSelectDialog::ImportFolder(const wxString& folder)
{
    lastFolder_ = folder;
    PreloadThread thread(this);
    std::vector<FolderEntry> entries;
    // A folder that cannot be listed just leaves the path list empty. The thread runs even then,
    // so it has to send its finished event for zero pictures too, or the loop below would not end.
    if (ListFolder(ToUTF8(folder), &entries)) {
        for (const FolderEntry& entry : entries) {
            // Files only: no folders (links followed) and no dot-files; a
            // name that is no UTF-8 could not be shown.
            const wxString name = wxString::FromUTF8(entry.name);
            if (name.empty() || name[0] == '.' || !IsSupportedImageFile(name))
                continue;
            const wxString path = wxFileName(folder, name).GetFullPath();
            // A folder named "alt.jpg" passes the name test above, hence this check. It comes last
            // because it has to ask the file system.
            if (!IsFolder(ToUTF8(path)))
                thread.paths_.Add(path);
        }
    }
    // Both are reset before the thread starts, since the event handlers count and append from then
    // on.
    refused_.clear();
    loadProgress_ = 0;
    const int total = int(thread.paths_.size());
    {
        // The block ends the progress dialog before the message about refused pictures appears; an
        // application-modal dialog would otherwise still be open over it.
        Application* app = GetApplication();
        // The maximum is at least 1, so an empty folder does not give a dialog with the range 0.
        wxProgressDialog progress(app ? app->GetAppDisplayName() : wxString(),
                                  L"Bilder werden geladen", std::max(total, 1), nullptr,
                                  wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        const bool started = thread.Run() == wxTHREAD_NO_ERROR;
        // A thread that did not start sends no finished event; -1 skips the loop, and Wait is left
        // out below.
        if (!started)
            loadProgress_ = -1;
        while (loadProgress_ >= 0) {
            // Clamped because the dialog accepts no value above its maximum.
            progress.Update(std::min(loadProgress_, std::max(total, 1)));
            // Runs OnImageLoaded and OnLoadFinished, the only places that move loadProgress_
            // during the loop.
            wxTheApp->ProcessPendingEvents();
            // Leaves at once when the finished event has just come, saving one more sleep of up to
            // pollInterval_.
            if (loadProgress_ < 0)
                break;
            wxMilliSleep(pollInterval_);
        }
        progress.Update(std::max(total, 1));
        // The thread object is local, so the thread must have ended before this method returns.
        if (started)
            thread.Wait();
    }
    // Order 1 is by name, as in OnSortByName; an earlier sorting by date is given up with every
    // import.
    imageList_->Sort(1);
    if (!refused_.empty()) {
        const BookRoot* root = settings_->book ? settings_->book->GetRoot() : nullptr;
        const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
        const wxSize minimum = layout ? MinimumPrintSize(layout->GetMaxScaling(),
                                                         layout->GetPageWidth(),
                                                         layout->GetPageHeight())
                                      : wxSize();
        // Named in the order the list shows the pictures taken.
        std::stable_sort(refused_.begin(), refused_.end(),
                         [](const RefusedPicture& a, const RefusedPicture& b) {
                             return a.name.CmpNoCase(b.name) < 0;
                         });
        Notify(RefusedPicturesMessage(refused_, minimum));
        refused_.clear();
    }
    UpdatePageCounts();
}

// Takes over the reference that the event carries as a plain pointer. Clearing the event's pointer
// afterwards keeps it from being released twice.
void ContentSelectDialog::OnImageLoaded(wxCommandEvent& event)
{
    RefPtr<ImageProxy> proxy = RefPtr<ImageProxy>::Adopt(static_cast<ImageProxy*>(event.GetClientData()));
    event.SetClientData(nullptr);
    // Counts refused and duplicate pictures too, so that the bar reaches the total.
    ++loadProgress_;
    BookRoot* root = settings_->book ? settings_->book->GetRoot() : nullptr;
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    // A picture that gave no proxy counts as 0 x 0 and is to fail the resolution check; the code
    // after that check uses the proxy without testing it. Its path comes from the event's string
    // instead.
    const wxSize size = proxy ? proxy->GetSize() : wxSize(0, 0);
    if (!layout || !HasPrintResolution(size, layout->GetMaxScaling(), layout->GetPageWidth(),
                                       layout->GetPageHeight())) {
        const wxString path = proxy ? proxy->GetFileName() : event.GetString();
        refused_.push_back({wxFileName(path).GetFullName(), size});
        return;
    }
    const wxString path = proxy->GetFileName();
    // Compared by full path: importing a folder twice adds nothing, while files of the same name
    // from two folders both stay.
    if (imageList_->FindEntry(path) >= 0)
        return;
    imageList_->AddImage(proxy.get(), wxFileName(path).GetFullName(), path, 0);
}

void ContentSelectDialog::OnLoadFinished(wxCommandEvent&)
{
    // Overwrites the count with the end mark that the loop in ImportFolder tests for.
    loadProgress_ = -1;
}

void ContentSelectDialog::OnRemoveSelected(wxCommandEvent&)
{
    // The indices are collected before anything is removed, since removing during the walk would
    // shift the entries still to be visited. A selection of 2, 5 and 7 is removed as 7, 5, 2.
    std::vector<int> selected;
    unsigned long cookie = 0;
    for (int n = imageList_->GetFirstSelected(cookie); n != wxNOT_FOUND;
         n = imageList_->GetNextSelected(cookie))
        selected.push_back(n);
    if (selected.empty())
        return;
    std::sort(selected.begin(), selected.end());
    // From the highest down, so the lower indices stay valid.
    for (auto at = selected.rbegin(); at != selected.rend(); ++at)
        imageList_->RemoveEntry(*at);
    imageList_->DeselectAll();
    UpdatePageCounts();
}

void ContentSelectDialog::OnRemoveAll(wxCommandEvent&)
{
    imageList_->Clear();
    imageList_->Refresh();
    // With no pictures left this sets the count to 0 and hides the offers.
    UpdatePageCounts();
}

void ContentSelectDialog::OnSortByName(wxCommandEvent&)
{
    // Sorting changes neither the number of pictures nor the offers, so no refresh of the page
    // counts follows.
    imageList_->Sort(1);
}

void ContentSelectDialog::OnSortByDate(wxCommandEvent&)
{
    imageList_->Sort(2);
}

// Each false keeps the user on the page; the book is touched only after all checks have passed. An
// empty title is allowed once the user confirms it.
bool ContentSelectDialog::OnNext()
{
    const int n = imageList_->GetImageEntryCount();
    if (n == 0) {
        Notify(L"Bitte fügen Sie Bilder hinzu.");
        return false;
    }
    const uint32_t pageCount = GetChosenPageCount();
    if (pageCount == 0) {
        Notify(L"Bitte wählen Sie eine Seitenzahl aus.");
        return false;
    }
    const wxString title = titleControl_->GetValue();
    if (title.empty() &&
        ShowMessageBox(L"Sie haben keinen Buchtitel angegeben.\nMöchten Sie trotzdem fortfahren?",
                       wxString(), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    if (!settings_->book)
        return false;

    // Borrowed from the list box, which must keep its entries until Fill returns. They are taken
    // in list order, so the chosen sorting decides the order the filler receives.
    std::vector<ImageProxy*> images;
    for (int k = 0; k < n; ++k)
        images.push_back(imageList_->GetImage(k));

    // The design's backgrounds for this format, held until the fill is done.
    std::vector<RefPtr<ImageProxy>> held;
    Application* app = GetApplication();
    TemplateCatalogue* catalogue = app ? app->GetTemplateCatalogue() : nullptr;
    BookFactory* factory = app ? app->GetBookFactory() : nullptr;
    TemplatePackage* package =
        catalogue ? catalogue->FindPackage(settings_->book->GetRoot()->GetPackage()) : nullptr;
    // Backgrounds are optional: without a package or factory the list stays empty and the book is
    // filled all the same.
    if (package && factory) {
        const LayoutNameSet layouts = factory->FindCompatibleLayouts(settings_->layoutName);
        for (TemplateBackground* background : package->FindMatchingBackgrounds(layouts)) {
            RefPtr<ImageProxy> proxy =
                app->GetImageProxy(catalogue->GetObjectFilePath(*background), wxBITMAP_TYPE_ANY);
            if (proxy)
                held.push_back(std::move(proxy));
        }
    }
    // Plain pointers for the filler; `held` keeps the proxies alive and so must outlast the Fill
    // call.
    std::vector<ImageProxy*> backgrounds;
    for (const auto& proxy : held)
        backgrounds.push_back(proxy.get());

    AutoBookFiller filler(layoutTable_, std::move(images), randomDraw_);
    filler.Fill(*settings_->book, title, pageCount, backgrounds);
    return true;
}
