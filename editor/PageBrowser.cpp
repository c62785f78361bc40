/*
 * Builds a panel from a page canvas, a navigator and, if asked for, tool buttons, and keeps canvas
 * and navigator on the same view. The canvas is where the shown view is looked up, while page
 * moves go to the navigator. A click on a tool button is matched to its table entry by window id
 * and ends as an editor action on the view; the page count takes a path of its own to the
 * document.
 */
#include "editor/PageBrowser.h"

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/CustomButton1.h"
#include "controls/FlowSizer.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "editor/PageEditor.h"
#include "editor/PageNavigator.h"
#include "document/BookDocument.h"
#include "document/EditorActions.h"

#include <wx/sizer.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(PageBrowser, CustomPanel);

// kPageCountId (6608) lies inside the tool range 6599 to 6612. Its own entry has to stand first:
// entries are tried in order, and a handler that does not skip the event ends the search.
wxBEGIN_EVENT_TABLE(PageBrowser, CustomPanel)
    EVT_BUTTON(PageBrowser::kPageCountId, PageBrowser::OnChangePageCount)
    EVT_COMMAND_RANGE(PageBrowser::kFirstToolId, PageBrowser::kLastToolId, wxEVT_BUTTON,
                      PageBrowser::OnToolButton)
wxEND_EVENT_TABLE()

namespace {

// The buttons left of the navigator.
constexpr size_t kBoxButtons = 7;
constexpr int kToolGap = 4;
constexpr int kGroupSpacing = 12;

} // namespace

const std::vector<PageBrowser::ToolButton>& PageBrowser::GetToolButtons()
{
    // The position in this table decides the side: AddToolButtons splits it by index at
    // kBoxButtons. Another button among the first seven would push the delete button to the right
    // of the navigator unless that constant grows too. A new id must also lie between kFirstToolId
    // and kLastToolId, or its clicks reach no handler.
    static const std::vector<ToolButton> buttons = {
        {kNewTextBoxTool, L"Textbox einfügen", "newtext", kEditorNewTextBox},
        {kNewImageBoxTool, L"Bildbox einfügen", "newimage", kEditorNewImageBox},
        {kPropertiesTool, L"Box-Eigenschaften\r\n(vorab Box markieren)", "properties",
         kEditorEditSelection},
        {kDuplicateTool, L"Box duplizieren\r\n(vorab Box markieren)", "copy", kEditorDuplicate},
        {kUndoTool, L"Rückgängig", "undo", kEditorUndo},
        {kRedoTool, L"Wiederholen", "redo", kEditorRedo},
        {kDeleteTool, L"Box löschen\r\n(vorab Box markieren)", "delete", kEditorDelete},
        {kPageCountId, L"Seitenanzahl ändern", "pages", kNoEditorAction},
        {kRemoveBackgroundTool, L"Hintergrundbild entfernen", "erase", kEditorRemoveBackground},
        {kBackgroundColourTool, L"Hintergrundfarbe einstellen", "props",
         kEditorChooseBackgroundColour},
        {kGridTool, L"Hilfsgitter ein-/ausschalten", "grid", kEditorToggleGrid},
        {kSnappingTool, L"Ausrichten beim Verschieben ein-/ausschalten", "align",
         kEditorToggleSnapping},
        {kBringToFrontTool, L"Box in den Vordergrund\r\n(vorab Box markieren)", "front",
         kEditorBringToFront},
        {kSendToBackTool, L"Box in den Hintergrund\r\n(vorab Box markieren)", "back",
         kEditorSendToBack},
    };
    return buttons;
}

PageBrowser::PageBrowser(bool withToolbar, GuiStyle* style, wxWindow* parent, int id,
                         const wxPoint& pos, const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    WorkMode* mode = GetApplication()->GetWorkMode();
    bottomRow_ = new wxBoxSizer(wxHORIZONTAL);
    if (withToolbar) {
        navigator_ = mode->CreateNavigator(this);
        auto* boxGroup = new FlowSizer(kToolGap, kToolGap, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
        AddToolButtons(boxGroup, 0, kBoxButtons);
        // Both button groups have proportion 1, as have the two stretch spacers of the variant
        // without toolbar. Each side thus gets the same share of the row and the navigator stands
        // in the middle, as long as neither side needs more than its share.
        bottomRow_->Add(boxGroup, 1, wxEXPAND);
        bottomRow_->AddSpacer(kGroupSpacing);
    } else {
        navigator_ = mode->CreatePreviewNavigator(this);
        bottomRow_->AddStretchSpacer(1);
    }
    // Expanding fills the row's height, which also centres the groups' rows
    // (the toolkit refuses a vertical alignment beside wxEXPAND here).
    bottomRow_->Add(navigator_, 0, wxEXPAND);
    if (withToolbar) {
        auto* pageGroup = new FlowSizer(kToolGap, kToolGap, wxALIGN_CENTRE_VERTICAL);
        // With 14 buttons in the table this adds the 14 - 7 = 7 entries from index 7 to 13.
        AddToolButtons(pageGroup, kBoxButtons, GetToolButtons().size() - kBoxButtons);
        bottomRow_->AddSpacer(kGroupSpacing);
        bottomRow_->Add(pageGroup, 1, wxEXPAND);
    } else {
        bottomRow_->AddStretchSpacer(1);
    }
    // Where pages are edited the scroll bars stay, so that the customer sees
    // at once whether a page reaches past the canvas (the wheel does not
    // scroll there).
    const long canvasStyle =
        wxTAB_TRAVERSAL | (withToolbar ? wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB : 0);
    // Without a toolbar the style names no scroll bars; PageEditor then turns on both directions
    // itself, but not the flag that keeps the bars in sight.
    canvas_ = new PageEditor(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, canvasStyle,
                             "PageEditor");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(canvas_, 1, wxEXPAND);
    column->AddSpacer(kToolGap);
    column->Add(bottomRow_, 0, wxEXPAND);
    SetSizer(column);
    // Has to come last: a full refresh uses the canvas without testing for null and lays out the
    // sizer set just above.
    Refresh();
}

// Canvas and navigator go first, while the panel they report to still stands.
PageBrowser::~PageBrowser()
{
    // A canvas that still has a view calls SetCanvas(nullptr) on it while being destroyed, so the
    // view must be alive here or have been taken away before. Deleted child windows leave their
    // parent's list, so the base destructor does not delete them a second time.
    delete canvas_;
    delete navigator_;
}

void PageBrowser::AddToolButtons(wxSizer* group, size_t first, size_t count)
{
    for (size_t i = first; i < first + count; ++i) {
        const ToolButton& tool = GetToolButtons()[i];
        const wxString word = wxString::FromAscii(tool.word);
        // The word "undo" gives the images "button-act-undo" and "button-undo".
        group->Add(style_->CreateBitmapButton(this, tool.id, tool.tooltip, "button-act-" + word,
                                              "button-" + word, wxString()),
                   0, wxALIGN_CENTRE_VERTICAL);
    }
}

void PageBrowser::Refresh(bool eraseBackground, const wxRect* rect)
{
    CustomPanel::Refresh(eraseBackground, rect);
    // A rectangle asks for a partial repaint, which ends with the base class: canvas, page-count
    // button and layout stay as they are.
    if (rect)
        return;
    // Shown until the method returns, and so during the painting that Update carries out before it
    // comes back.
    wxBusyCursor busy;
    canvas_->Refresh(true);
    canvas_->Update();
    // Null in the variant without toolbar, which creates no such button.
    if (wxWindow* pageCount = FindWindow(kPageCountId)) {
        if (GetView()) {
            WorkMode* mode = GetApplication()->GetWorkMode();
            pageCount->Show(mode && mode->CanChangePageCount());
        }
    }
    // After Show, because a hidden or returning button changes the room its group needs.
    Layout();
}

void PageBrowser::SetView(BookView* view)
{
    // The canvas detaches itself from the view it had before it attaches to the new one. Both
    // children must have the view before Refresh, which paints the canvas at once.
    canvas_->SetView(view);
    navigator_->SetView(view);
    Refresh();
}

BookView* PageBrowser::GetView() const
{
    // The canvas is null until the constructor has made it; a call before that gets null.
    return canvas_ ? canvas_->GetView() : nullptr;
}

Navigation* PageBrowser::GetNavigationTarget()
{
    // AfterNavigation is not overridden here, so a move through the browser ends with the
    // navigator.
    return navigator_;
}

bool PageBrowser::SetBackgroundColour(const wxColour& colour)
{
    const bool changed = CustomPanel::SetBackgroundColour(colour);
    if (canvas_)
        canvas_->SetBackgroundColour(colour);
    // Tells about the panel alone; the canvas's own result is dropped.
    return changed;
}

bool PageBrowser::Layout()
{
    CustomPanel::Layout();
    return CustomPanel::Layout();
}

void PageBrowser::SendEditorAction(int code)
{
    // The call needs its leading `::`, since inside the class the plain name finds this method and
    // hides the free function.
    if (BookView* view = GetView())
        ::SendEditorAction(*view, code);
}

void PageBrowser::OnToolButton(wxCommandEvent& event)
{
    // The ids do not follow the order of the table (6600 stands before 6599), so the entry is
    // searched for and not computed from the id.
    for (const ToolButton& tool : GetToolButtons()) {
        if (tool.id == event.GetId() && IsEditorAction(tool.action)) {
            SendEditorAction(tool.action);
            return;
        }
    }
}

void PageBrowser::OnChangePageCount(wxCommandEvent&)
{
    BookView* view = GetView();
    // No view, no document and a document of another class all give null here, and the click then
    // does nothing.
    if (auto* document = view ? wxDynamicCast(view->GetDocument(), BookDocument) : nullptr)
        document->ChangePageCount();
}
