// The first page of the photo-book wizard: the binding, the size and the way
// of making the book side by side. Self design comes with a page count from
// a priced list; the automatic fill leaves the page count to the pictures
// chosen later. "Weiter >" writes the choices into the wizard's record and
// creates the book; the page is left only when a book was made.
//
// The offer comes from data: the photo-book formats of the layout file with
// their covers, the button pictures "button-<name>" / "button-act-<name>" of
// the resources, the prices of the current price list.
#pragma once

#include "shell/MainDialogPlugin.h"
#include "controls/CustomButtonList.h"

#include <wx/string.h>

#include <cstdint>

class CustomButton;
class MainDialog;
class PageCountList;
class ProductSettings;
class wxBoxSizer;
class wxScrolledWindow;

class NewBookDialog : public MainDialogPlugin {
public:
    enum {
        kAutomatic = 6000,
        kSelfDesign = 6001,
    };
    // How far the choice has come.
    enum Mode {
        kNothingChosen = 0,
        kSizeChosen = 1, // the two ways of making the book are offered
        kAutomaticChosen = 2,
        kSelfDesignChosen = 3, // the page counts are offered
    };

    NewBookDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                  const wxString& headline);
    ~NewBookDialog() override;

    bool OnNext() override;
    void OnButton(wxCommandEvent& event);

    // Shows the page-count list in self design, the two buttons after a size.
    void UpdateCreationGroup();
    // The name of the active binding's cover / size's format; empty when none.
    wxString GetSelectedCoverName() const;
    wxString GetSelectedLayoutName() const;
    // The active page-count button's count, 0 when none.
    uint32_t GetSelectedPageCount() const;

    int GetMode() const { return mode_; }
    const CustomButtonList& GetBindingButtons() const { return bindingButtons_; }
    const CustomButtonList& GetSizeButtons() const { return sizeButtons_; }
    PageCountList* GetPageCountList() const { return pageCounts_; }
    CustomButton* GetAutomaticButton() const { return automaticButton_; }
    CustomButton* GetSelfDesignButton() const { return selfDesignButton_; }

private:
    void ChooseBinding(CustomButton* button);
    void ChooseSize(CustomButton* button);
    static void RefitWindow(wxScrolledWindow* window);

    ProductSettings* settings_;
    CustomButtonList bindingButtons_;
    CustomButtonList sizeButtons_;
    wxScrolledWindow* bindingWindow_ = nullptr;
    wxScrolledWindow* sizeWindow_ = nullptr;
    PageCountList* pageCounts_ = nullptr;
    CustomButton* automaticButton_ = nullptr;
    CustomButton* selfDesignButton_ = nullptr;
    wxBoxSizer* creationSizer_ = nullptr;
    int mode_ = kNothingChosen;

    wxDECLARE_EVENT_TABLE();
};
