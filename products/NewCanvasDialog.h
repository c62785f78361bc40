// The first form page of the canvas wizard: a canvas format and a frame
// thickness from two lists, a preview of the format over the background
// picture and the price of one canvas. Moving on writes the choice into the
// record and creates its book; without a priced choice or a book the page
// stays with a message.
#pragma once

#include "shell/MainDialogPlugin.h"

#include <vector>

class OverlayPanel;
class PageLayout;
class ProductSettings;
class wxComboBox;
class wxStaticText;

class NewCanvasDialog : public MainDialogPlugin {
public:
    // Window ids of the page's controls.
    static constexpr int kFormatListId = 6000;
    static constexpr int kFrameListId = 6001;
    static constexpr int kPriceTextId = 6002;

    // `headline` is shown above the choice group.
    NewCanvasDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                    const wxString& headline);

    bool OnNext() override;

    void OnButton(wxCommandEvent& event);
    void OnFormatSelected(wxCommandEvent& event);
    void OnFrameSelected(wxCommandEvent& event);

    // The canvas formats of the layouts, by outer width, then outer height;
    // equal sizes keep their file order.
    static std::vector<const PageLayout*> SortedCanvasFormats();

private:
    ProductSettings* settings_;
    wxString formatKey_;
    wxString frameKey_;
    OverlayPanel* preview_ = nullptr;
    wxComboBox* formatList_ = nullptr;
    wxComboBox* frameList_ = nullptr;
    wxStaticText* priceText_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
