/*
 * Shows templates as a scrolling grid of tiles and keeps track of the selected one. AddTemplate
 * fills the tiles in order; Clear only hides them, so later calls reuse them and CreateTile runs
 * only when none is left. A tile's index is its place in `tiles_` and in the sizer and, times
 * kIdsPerTile, the offset of its child window ids, from which OnButton finds the tile again. The
 * selection lives in the picture buttons: the active flag marks the tile, the client data holds
 * its template.
 */
#include "products/TemplateListBox.h"

#include "shell/BrowserLaunch.h"
#include "shell/Application.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/InfoPanel.h"
#include "controls/LargeCustomButton.h"
#include "foundation/MessageBox.h"
#include "foundation/platform/DisplayScale.h"
#include "render/DeviceBitmap.h"
#include "render/RectHelpers.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackage.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_CLASS(TemplateListBox, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(TemplateListBox, wxScrolledWindow)
    EVT_BUTTON(wxID_ANY, TemplateListBox::OnButton)
wxEND_EVENT_TABLE()

namespace {

// Turns "a_b" into "a b" for display; the parameter is a copy, so the caller's name stays
// unchanged.
wxString Unscored(wxString name)
{
    name.Replace(L"_", L" ");
    return name;
}

} // namespace

// Returns a preview that fits the picture square as it is, without enlarging it, and scales a
// larger one down to fit.
wxBitmap TemplateListBox::FitPreview(const wxBitmap& source, double scale)
{
    const int side = TemplateListBox::kPictureSide;
    if (source.GetWidth() <= side && source.GetHeight() <= side)
        return source;
    wxRect fitted;
    FitRect(wxRect(source.GetSize()), wxRect(0, 0, side, side), &fitted, 0);
    // The short side of a very long, narrow picture could shrink to 0, so each side is kept at 1
    // or more.
    const wxSize logical(std::max(fitted.width, 1), std::max(fitted.height, 1));
    const wxSize device = ToDevicePixels(logical, scale);
    // Full device resolution is used only when the source has enough pixels both ways. A logical
    // size of 200x100 at scale 2 needs 400x200; a source of 300x150 is made at scale 1.0 instead.
    const bool enough = source.GetWidth() >= device.x && source.GetHeight() >= device.y;
    return MakeDeviceBitmap(source.ConvertToImage(), logical, enough ? scale : 1.0,
                            wxIMAGE_QUALITY_NORMAL);
}

TemplateListBox::TemplateListBox(const wxString& emptyLabel, const wxString& emptyImageKey,
                                 bool showPageLimit, GuiStyle* style, wxWindow* parent, int id,
                                 const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, id, pos, size, wxHSCROLL | wxVSCROLL, L"panel"),
      emptyLabel_(emptyLabel), emptyImageKey_(emptyImageKey), showPageLimit_(showPageLimit),
      style_(style)
{
    if (parent != nullptr) {
        SetFont(parent->GetFont());
        SetForegroundColour(parent->GetForegroundColour());
        SetBackgroundColour(parent->GetBackgroundColour());
    }
    // Seven columns, with 12 pixels between rows and 4 between columns: the eighth tile starts the
    // second row.
    SetSizer(new wxGridSizer(7, 12, 4));
    // A horizontal rate of 0 rules out sideways scrolling; vertically one step is 10 pixels.
    SetScrollRate(0, 10);
}

// The child windows are destroyed by wxWidgets along with this window, so the plain pointers in
// `tiles_` need no cleanup.
TemplateListBox::~TemplateListBox() = default;

// The first `tilesUsed_` tiles are showing, and those up to `tilesCreated_` are hidden spares.
// After five templates and a Clear, the next five calls reuse tiles 0 to 4 and the sixth creates
// tile 5. Only the pointer is kept, so the object must live as long as its tile is in use; null
// makes the entry with the empty label.
void TemplateListBox::AddTemplate(TemplateObject* object)
{
    if (tilesUsed_ == tilesCreated_) {
        CreateTile(tilesUsed_, object);
    } else {
        GetSizer()->Show(tilesUsed_, true);
        SetTile(tilesUsed_, object);
    }
    CustomPanel* tile = tiles_[tilesUsed_].panel;
    ++tilesUsed_;
    // Updates the scrollable area, so that a tile in a new row can be reached.
    FitInside();
    GetSizer()->Layout();
    // The tile lays its own children out once it knows its size.
    tile->PostSizeEvent();
}

void TemplateListBox::CreateTile(unsigned k, TemplateObject* object)
{
    // Each child's id is its role's id plus this offset, so the picture of tile 2 has kPictureId +
    // 2 * kIdsPerTile.
    const int base = int(k) * kIdsPerTile;
    Tile tile;
    tile.panel = new CustomPanel(style_, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 L"CustomPanel");
    tile.picture = new LargeCustomButton(style_, tile.panel, kPictureId + base, wxString(),
                                         wxNullBitmap, wxNullBitmap);
    tile.picture->SetContentSize(wxSize(kPictureSide, kPictureSide));
    tile.text = new InfoPanel(style_, tile.panel, kTextId + base);
    tile.text->margin = 4;
    tile.text->minLines = 3;
    tile.text->SetMinSize(wxSize(100, -1));
    tile.preview = new CustomButton2(style_, tile.panel, kPreviewButtonId + base, L"Vorschau...");
    tile.preview->alwaysActive = false;
    // Stands in for the preview button, so every tile has the same height.
    tile.blank = new CustomPanel(style_, tile.panel, kBlankId + base);
    tile.blank->SetMinSize(tile.preview->GetBestSize());

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(tile.picture, 0, wxEXPAND);
    column->Add(tile.text, 0, wxEXPAND);
    column->Add(tile.preview);
    column->Add(tile.blank);
    tile.panel->SetSizer(column);

    // Must come before SetTile, which looks the tile up in `tiles_` by its index.
    tiles_.push_back(tile);
    SetTile(k, object);
    GetSizer()->Add(tile.panel);
    ++tilesCreated_;
}

// Fills a new or reused tile from its object. Everything an earlier object left in it is set
// again: picture, text, button, client data and active flag.
void TemplateListBox::SetTile(unsigned k, TemplateObject* object)
{
    Tile& tile = tiles_[k];
    wxBitmap picture;
    if (object == nullptr) {
        picture = ResourceStore::GetBitmap(emptyImageKey_);
    } else {
        TemplateCatalogue* catalogue = GetApplication()->GetTemplateCatalogue();
        const wxBitmap* preview = catalogue ? catalogue->GetPreviewBitmap(*object) : nullptr;
        picture = FitPreview(preview != nullptr && preview->IsOk()
                                 ? *preview
                                 : ResourceStore::GetBitmap(L"template-none"),
                             GetDeviceScale(this));
    }
    tile.picture->SetBitmaps(picture, picture);

    bool previewButton = false;
    // The cast of a null object gives null, so the empty entry passes both tests and reaches the
    // last branch.
    if (auto* book = dynamic_cast<TemplateBook*>(object)) {
        tile.text->SetText(showPageLimit_ ? wxString::Format(L"%s\r\n(bis zu %u Seiten)",
                                                             book->GetDisplayName(),
                                                             unsigned(book->GetPageCount()))
                                          : Unscored(book->GetDisplayName()));
        previewButton = true;
    } else if (object != nullptr) {
        TemplatePackage* package = object->GetPackage();
        tile.text->SetText(package ? Unscored(package->GetDisplayName()) : wxString());
    } else {
        // The extra line break stands where the page limit follows in the other tiles' texts.
        tile.text->SetText(showPageLimit_ ? emptyLabel_ + L"\r\n" : emptyLabel_);
    }
    tile.preview->Show(previewButton);
    tile.blank->Show(!previewButton);

    tile.picture->SetClientData(object);
    // Preselects the first entry and clears a flag left over from the tile's earlier use.
    tile.picture->SetActive(k == 0);
    tile.panel->Layout();
    tile.panel->Refresh();
}

void TemplateListBox::Clear()
{
    // Hidden tiles keep their active flags and client data, but GetSelection and OnButton stop at
    // `tilesUsed_` and do not read them.
    for (unsigned k = 0; k < tilesUsed_; ++k)
        GetSizer()->Show(k, false);
    tilesUsed_ = 0;
    Layout();
}

// Null has two meanings: no tile in use is active, or the selected tile is the empty entry, whose
// object is null.
TemplateObject* TemplateListBox::GetSelection() const
{
    for (unsigned k = 0; k < tilesUsed_; ++k) {
        if (tiles_[k].picture->IsActive())
            return static_cast<TemplateObject*>(tiles_[k].picture->GetClientData());
    }
    return nullptr;
}

void TemplateListBox::OnButton(wxCommandEvent& event)
{
    // Reverses the id arithmetic of CreateTile: for kPictureId + 2 * kIdsPerTile the division
    // gives tile 2 and the remainder leads back to kPictureId. This needs kTextId to be the lowest
    // child id and the others less than kIdsPerTile above it.
    const int offset = event.GetId() - kTextId;
    // The event table passes on buttons of any id, so foreign ids are dropped here. The sign is
    // tested first because a small negative offset would divide to 0 and pass for tile 0.
    if (offset < 0 || unsigned(offset / kIdsPerTile) >= tilesUsed_)
        return;
    const unsigned k = unsigned(offset / kIdsPerTile);
    switch (offset % kIdsPerTile + kTextId) {
    case kPictureId:
        // Sets the flag on every tile in use, so exactly the clicked one ends up active, as in a
        // radio group.
        for (unsigned i = 0; i < tilesUsed_; ++i) {
            tiles_[i].picture->SetActive(i == k);
            tiles_[i].picture->Refresh();
        }
        break;
    case kPreviewButtonId:
        ShowPreview(k);
        break;
    default:
        break;
    }
}

void TemplateListBox::ShowPreview(unsigned k)
{
    // The client data was stored as a TemplateObject pointer and must be cast back to that type
    // before dynamic_cast can tell whether it is a book.
    auto* object = static_cast<TemplateObject*>(tiles_[k].picture->GetClientData());
    auto* book = dynamic_cast<TemplateBook*>(object);
    if (book == nullptr)
        return;
    // Only web pages go to the browser: an address from the template server
    // must not open a local file or another scheme's handler.
    const wxString& address = book->GetDetailURL();
    if (!IsBrowserAddress(address)) {
        ShowMessageBox(L"Für diese Vorlage ist leider keine Vorschau verfügbar.", wxString(),
                       wxOK | wxICON_INFORMATION, this);
        return;
    }
    OpenInBrowser(address, this);
}
