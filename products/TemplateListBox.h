// The scrolling picture list of the framed template page: seven tiles to a
// row, the empty entry first, then one tile per template object (a book
// template, or a background standing for its design package). A tile shows
// the preview picture, the name and, for book templates, a "Vorschau..."
// button that opens the template's web page. A click on a picture selects
// that tile alone.
//
// Tiles are made once and reused: Clear only hides them, AddTemplate shows
// and refills them in order before it makes new ones. The objects belong to
// the template catalogue. GUI thread only.
#pragma once

#include <wx/scrolwin.h>

#include <vector>

class CustomPanel;
class CustomButton2;
class GuiStyle;
class InfoPanel;
class LargeCustomButton;
class TemplateObject;

class TemplateListBox : public wxScrolledWindow {
public:
    // Window ids inside tile k: base + 5k.
    enum {
        kTextId = 7000,
        kPreviewButtonId = 7001,
        kBlankId = 7002,
        kPictureId = 7003,
        kIdsPerTile = 5,
    };
    // Previews larger than this on either side are scaled down to fit.
    static constexpr int kPictureSide = 100;

    // Named "panel"; takes the parent's font and colours. With
    // `showPageLimit` book tiles show their page count.
    TemplateListBox(const wxString& emptyLabel, const wxString& emptyImageKey, bool showPageLimit,
                    GuiStyle* style, wxWindow* parent, int id,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~TemplateListBox() override;

    // Appends an entry; null is the empty entry. The first entry is selected.
    void AddTemplate(TemplateObject* object);
    // Hides every tile; the tiles stay for the next filling.
    void Clear();
    // The empty entry's text from the next filling on.
    void SetEmptyLabel(const wxString& label) { emptyLabel_ = label; }
    // The object of the selected tile; null for the empty entry or none.
    TemplateObject* GetSelection() const;

    // A tile's picture of a preview: one larger than kPictureSide on either
    // side shrinks to fit, keeping its aspect ratio; smaller ones stay. On a
    // screen of device scale `scale` a preview with the pixels for it
    // shrinks to the device pixels instead and carries the scale, so that
    // its detail is not lost and enlarged again (render/DeviceBitmap.h).
    static wxBitmap FitPreview(const wxBitmap& preview, double scale = 1.0);

    unsigned GetTilesCreated() const { return tilesCreated_; }
    unsigned GetTilesUsed() const { return tilesUsed_; }

    // Selects on a picture click, opens the preview page on a preview click.
    void OnButton(wxCommandEvent& event);

private:
    struct Tile {
        CustomPanel* panel = nullptr;
        InfoPanel* text = nullptr;
        CustomButton2* preview = nullptr;
        CustomPanel* blank = nullptr;
        LargeCustomButton* picture = nullptr;
    };

    void CreateTile(unsigned k, TemplateObject* object);
    void SetTile(unsigned k, TemplateObject* object);
    void ShowPreview(unsigned k);

    wxString emptyLabel_;
    wxString emptyImageKey_;
    bool showPageLimit_;
    unsigned tilesCreated_ = 0;
    unsigned tilesUsed_ = 0;
    GuiStyle* style_;
    std::vector<Tile> tiles_;

    wxDECLARE_CLASS(TemplateListBox);
    wxDECLARE_EVENT_TABLE();
};
