// The panel that shows one book view and lets the user work on it: the page
// canvas over a bottom row with the current work mode's page navigator and,
// in the editing variant, two groups of toolbar buttons. The main window
// makes one with toolbar for its design pages, the preview window one
// without around the read-only preview.
//
// Use: make the current work mode the product's first (the constructor takes
// the navigator from it), then SetView with the view to show, and
// SetView(nullptr) before the view goes. The browser does not own the view.
// It is also the Navigation of the view: paging the browser keeps the
// navigator's controls current and posts no navigation event.
//
// The toolbar edits nothing itself: each button hands its editor action to
// the shown view at once; only the page-count button calls the document.
// Without a view every button does nothing.
#pragma once

#include "controls/CustomPanel.h"
#include "editor/NavigationRelay.h"

#include <vector>

class BookView;
class PageEditor;
class PageNavigator;
class wxBoxSizer;

class PageBrowser : public CustomPanel, public NavigationRelay {
public:
    PageBrowser(bool withToolbar, GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxString& name = "PageBrowser");
    ~PageBrowser() override;

    // The window ids of the toolbar buttons; the page-count button's is
    // kPageCountId.
    enum ToolId : int {
        kNewImageBoxTool = 6599,
        kNewTextBoxTool = 6600,
        kPropertiesTool = 6601,
        kDuplicateTool = 6602,
        kUndoTool = 6603,
        kRedoTool = 6604,
        kDeleteTool = 6605,
        kBringToFrontTool = 6606,
        kSendToBackTool = 6607,
        kPageCountId = 6608,
        kRemoveBackgroundTool = 6609,
        kBackgroundColourTool = 6610,
        kSnappingTool = 6611,
        kGridTool = 6612,
        kFirstToolId = kNewImageBoxTool,
        kLastToolId = kGridTool,
    };

    // One toolbar button: its window id, tooltip, image word
    // ("button-act-<word>" at rest, "button-<word>" pressed) and the editor
    // action it sends (kNoEditorAction: the page count, which goes to the
    // document).
    struct ToolButton {
        int id;
        const wchar_t* tooltip;
        const char* word;
        int action;
    };
    // The buttons in the order they stand: the first seven left of the
    // navigator (the boxes), the last seven right of it (the page).
    static const std::vector<ToolButton>& GetToolButtons();

    // A full refresh (no rectangle) repaints the canvas at once, shows the
    // page-count button exactly when the current work mode can change the
    // page count and a view is shown, and lays the panel out again.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // Shows `view` on canvas and navigator (null: none), then refreshes.
    void SetView(BookView* view);
    BookView* GetView() const;
    PageEditor* GetCanvas() const { return canvas_; }
    PageNavigator* GetNavigator() const { return navigator_; }

    // Navigation goes to the navigator, which keeps its controls current.
    using NavigationRelay::SetView;

    // Colours the canvas too.
    bool SetBackgroundColour(const wxColour& colour) override;
    // Lays out twice: the flowing button groups settle their height only in
    // the second pass.
    bool Layout() override;

    // Hands the editor action `code` to the shown view now; nothing without
    // one.
    void SendEditorAction(int code);

protected:
    Navigation* GetNavigationTarget() override;

private:
    void AddToolButtons(wxSizer* group, size_t first, size_t count);
    void OnToolButton(wxCommandEvent& event);
    void OnChangePageCount(wxCommandEvent& event);

    PageEditor* canvas_ = nullptr;
    PageNavigator* navigator_ = nullptr;
    wxBoxSizer* bottomRow_ = nullptr;

    wxDECLARE_CLASS(PageBrowser);
    wxDECLARE_EVENT_TABLE();
};
