// The choice controls of the format, cover, page-count and quantity pages,
// on the picture page's background (BuildPicturePage): the skin's item
// chooser or a list box of counts, both with window id kPictureChoiceId,
// and the record's format and cover they are filled from.
//
// A click on a chooser slot or a change of the list's selection by the
// user (mouse or arrow keys) reaches the page as the control's event; a
// programmatic SetSelection of the list sends none.
#pragma once

#include <wx/string.h>

#include <vector>

class BitmapPanel;
class Cover;
class GuiStyle;
class ItemChooser;
class PageLayout;
class ProductSettings;
class wxListBox;

constexpr int kPictureChoiceId = 6000;

// The skin's item chooser at the control's place, at its best size.
ItemChooser* AddPictureChooser(GuiStyle* style, BitmapPanel* background);
// An empty list box ("listBox") at the control's place.
wxListBox* AddPictureList(BitmapPanel* background);

// One row of a count list: its text and the count it stands for.
struct CountRow {
    wxString text;
    unsigned count;
};

// Refills the list with the rows and selects the one whose count is
// `preselect`, or the first when none is; sends no selection event.
void FillCountList(wxListBox* list, const std::vector<CountRow>& rows, unsigned preselect);
// The count of the selected row; false when no row is selected.
bool GetSelectedCount(const wxListBox* list, unsigned& count);

// The record's format in the book factory's map, and that format's cover
// named by the record; null when the map or the format has none.
const PageLayout* FindChosenLayout(const ProductSettings& settings);
const Cover* FindChosenCover(const ProductSettings& settings);
