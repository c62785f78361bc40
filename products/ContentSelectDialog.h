// The last page of the photo-book wizard when the user chose the automatic
// fill: a title, the pictures gathered by importing whole folders (removable
// and sortable), and the page counts that suit them, each with its price and
// pictures per page. "Buch gestalten" fills the wizard's book (AutoBookFiller).
// Without the automatic choice the page ends the wizard on entry.
//
// An import lists the folder's picture files, reads their sizes on a
// PreloadThread and keeps only pictures large enough for the pages, naming
// each one it leaves out with its size; it is modal, shows its progress and
// looks for arrived pictures every 500 ms.
#pragma once

#include "shell/MainDialogPlugin.h"
#include "products/AutoBookHelpers.h"
#include "products/ContentLayoutTable.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class CustomText;
class ImageListBox;
class MainDialog;
class PageCountList;
class ProductSettings;
class wxTextCtrl;

class ContentSelectDialog : public MainDialogPlugin {
public:
    enum {
        kImageList = 6000,
        kAddFolder = 6001,
        kRemoveSelected = 6002,
        kRemoveAll = 6003,
        kSortByName = 6004,
        kSortByDate = 6005,
        kImageCount = 6007,
        kTitle = 6008,
    };
    // The longest title.
    static constexpr unsigned long kMaxTitleLength = 50;

    // Asks for a folder, starting at `start` (empty: the home folder);
    // answers the folder, or empty when the user cancelled.
    using FolderChooser = std::function<wxString(wxWindow* parent, const wxString& start)>;
    // Replaces the chooser (tests); an empty one brings the folder dialog back.
    static void SetFolderChooser(FolderChooser chooser);

    ContentSelectDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host);

    void OnEnter() override;
    bool OnNext() override;

    // Refreshes the picture count and the offered page counts.
    void UpdatePageCounts();
    // The page count of the active button, 0 when none is active.
    uint32_t GetChosenPageCount() const;
    // Imports the picture files of `folder` (what "Bilder hinzufügen" does
    // after the chooser).
    void ImportFolder(const wxString& folder);
    // The fill's chance (tests pass constant draws).
    void SetRandomDraw(RandomDraw draw) { randomDraw_ = std::move(draw); }
    // How long the import sleeps between looks at the arrived pictures;
    // 500 ms. Kept for the automatic-book benchmark only: the import's time
    // is mostly these sleeps, and no other way takes them out to time the
    // work alone.
    void SetImportPollInterval(unsigned long milliseconds) { pollInterval_ = milliseconds; }

    ImageListBox* GetImageList() const { return imageList_; }
    PageCountList* GetPageCountList() const { return pageCounts_; }
    wxTextCtrl* GetTitleControl() const { return titleControl_; }
    const ContentLayoutTable& GetLayoutTable() const { return layoutTable_; }
    const wxString& GetLastFolder() const { return lastFolder_; }

    void OnAddFolder(wxCommandEvent& event);
    void OnRemoveSelected(wxCommandEvent& event);
    void OnRemoveAll(wxCommandEvent& event);
    void OnSortByName(wxCommandEvent& event);
    void OnSortByDate(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnImageLoaded(wxCommandEvent& event);
    void OnLoadFinished(wxCommandEvent& event);

private:
    void Notify(const wxString& text);

    ProductSettings* settings_;
    ImageListBox* imageList_ = nullptr;
    PageCountList* pageCounts_ = nullptr;
    CustomText* imageCount_ = nullptr;
    wxTextCtrl* titleControl_ = nullptr;
    wxString lastFolder_;
    ContentLayoutTable layoutTable_;
    // The notice of a format without picture layouts goes out once per entry.
    bool noLayoutNoticeShown_ = false;
    int loadProgress_ = 0;
    // The pictures the running import left out, in the order they came.
    std::vector<RefusedPicture> refused_;
    unsigned long pollInterval_ = 500;
    RandomDraw randomDraw_ = DefaultRandomDraw();

    wxDECLARE_EVENT_TABLE();
};
