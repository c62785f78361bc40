// The properties dialog of a clip-art box: its opacity and its border
// (colour and width in millimetres). No preview; the dialog never changes
// the book.
//
// Use: the editor's edit handler makes one for a box that shows a graphic
// (title "Clipart bearbeiten", the application's skin, the main window as
// parent), shows it modally and, only after OK, takes CreateCommand once.
// An untouched border field keeps the box's exact border width: the field
// shows whole millimetres, which would change the border on every OK.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

#include <memory>

class BookDocument;
class Command;
class CustomButton1;
class CustomSpinCtrl;
class GraphicsElement;
class GuiStyle;

class GraphicDialog : public wxDialog {
public:
    enum {
        kOpacityId = 6000,
        kBorderWidthId = 6001,
        kBorderColourId = 6002,
        kMirrorHorizontalId = 6003,
        kMirrorVerticalId = 6004,
    };

    // Titled "<title> - <display name of the graphic>", client size
    // 960 x 700, centred; not shown.
    GraphicDialog(GraphicsElement* element, GuiStyle* style, wxWindow* parent,
                  const wxString& title);

    // A PropertiesCommand whose copy of the box carries the border width and
    // colour and the opacity; owned by the caller.
    std::unique_ptr<Command> CreateCommand(BookDocument* document);

private:
    void BuildControls(const wxString& title);
    void OnChooseColour(wxCommandEvent& event);
    void OnMirrorH(wxCommandEvent& event);
    void OnMirrorV(wxCommandEvent& event);

    wxColour borderColour_;
    GraphicsElement* element_;
    CustomSpinCtrl* opacity_ = nullptr;
    CustomSpinCtrl* borderWidth_ = nullptr;
    // A clip-art box has no mirror attribute: the buttons exist hidden.
    CustomButton1* mirrorH_ = nullptr;
    CustomButton1* mirrorV_ = nullptr;
    GuiStyle* style_;
    int dpi_ = 0;
    // What the border field showed when the dialog opened.
    int shownBorder_ = 0;

    wxDECLARE_EVENT_TABLE();
};
