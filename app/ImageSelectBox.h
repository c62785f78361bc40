// The panel around an ImageListBox for the choosers that browse locations:
// a location choice with a folder-up button on top, the two sort buttons
// "nach Name" and "nach Datum" below, and the list filling the rest.
// Subclasses decide what a location is and what the list shows; pictures
// leave a chooser only by being dragged out of its list.
#pragma once

#include "controls/CustomPanel.h"

#include <wx/arrstr.h>

class CustomButton1;
class CustomButton2;
class ImageListBox;
class wxChoice;

class ImageSelectBox : public CustomPanel {
public:
    // Child window ids.
    enum {
        kLocationChoiceId = 6299,
        kFolderUpId = 6300,
        kSortByNameId = 6301,
        kSortByDateId = 6302,
        kListId = 6303,
    };

    ImageSelectBox(int dragKind, GuiStyle* style, wxWindow* parent, wxWindowID id,
                   const wxPoint& pos, const wxSize& size, const wxString& name);

    // Goes to the location at `index` of the location choice.
    virtual void GoToLevel(int index) = 0;
    // The user double-clicked entry n of the list.
    virtual void ActivateEntry(int n) = 0;
    // Shows this location; posts no folder event.
    virtual void SetFolder(const wxString& folder) = 0;
    virtual wxString GetFolder() const = 0;

    // Queues EVT_IMAGE_FOLDER_CHANGED with the chooser's id to the chooser.
    void NotifyFolderChanged();
    // Sorts the list by date when that button is active, else by name.
    void ApplySort();
    // Passed on to the list; not owned.
    void SetUsedImages(const wxArrayString* list);
    bool SetBackgroundColour(const wxColour& colour) override;

    ImageListBox* GetList() const { return list_; }
    wxChoice* GetLocationChoice() const { return locationChoice_; }
    bool IsSortedByDate() const { return sortByDate_; }

protected:
    wxChoice* locationChoice_ = nullptr;
    ImageListBox* list_ = nullptr;
    bool sortByDate_ = false;

private:
    CustomButton1* folderUpButton_ = nullptr;
    CustomButton2* nameButton_ = nullptr;
    CustomButton2* dateButton_ = nullptr;

    void SetSortByDate(bool byDate);
    void OnFolderUp(wxCommandEvent& event);
    void OnSortByName(wxCommandEvent& event);
    void OnSortByDate(wxCommandEvent& event);
    void OnLocationChoice(wxCommandEvent& event);
    void OnEntryDoubleClick(wxCommandEvent& event);

    wxDECLARE_ABSTRACT_CLASS(ImageSelectBox);
    wxDECLARE_EVENT_TABLE();
};
