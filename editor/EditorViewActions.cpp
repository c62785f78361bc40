// The editor view's context menus and numbered actions: the five menus,
// built from the editor's command table and the few items only a menu has,
// the right press that picks and prepares one, and the way from a menu item
// or an action code of the edit menu, the page browser's toolbar or the
// canvas's keys to its command; the colour and frame transfers.
#include "editor/EditorView.h"

#include "dialogs/SelectElementRangeDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "editor/EditorCommand.h"
#include "editor/EditorDecoratorStack.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/MenuShortcuts.h"
#include "foundation/MessageBox.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"

#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

// The items only a context menu offers: they act on the node under the
// pointer. Every other item is a command of the editor's command table.
struct ContextItemText {
    int id;
    const char* text;
};

// MenuItemText reads this table only for ids that have no entry in the command table. The texts
// are UTF-8, so BuildContextMenus converts them with FromUTF8 before they reach a menu.
const ContextItemText kContextItems[] = {
    {kMenuCopyPageLayout, "Seitenlayout kopieren"},
    {kMenuPastePageLayout, "Seitenlayout einfügen"},
    {kMenuTransferFrame, "Rahmen übertragen..."},
    {kMenuTransferColour, "Farbe übertragen..."},
    {kMenuCentreLayout, "Layout zentrieren"},
};

// Marks a divider inside the id lists. BuildContextMenus tests for it, but ChooseContextMenu
// passes it to FindMenuCommand like any other id, so no command may use this value.
constexpr int kSeparator = wxID_SEPARATOR;

// The items of the five menus, in the order of EditorView::GetMenu.
const std::vector<int> kMenus[EditorView::kMenuCount] = {
    // the page
    {kMenuUndo, kMenuRedo, kSeparator, kMenuNewTextBox, kMenuNewImageBox, kMenuCentreLayout,
     kMenuRemovePicture, kMenuBackgroundColour, kMenuTransferColour, kSeparator, kMenuPaste,
     kMenuCopyPageLayout, kMenuPastePageLayout, kSeparator, kMenuProperties},
    // the spine
    {kMenuUndo, kMenuRedo, kSeparator, kMenuRemovePicture, kMenuBackgroundColour, kMenuTransferColour,
     kSeparator, kMenuProperties},
    // an image box
    {kMenuUndo, kMenuRedo, kSeparator, kMenuToFront, kMenuToBack, kMenuRemovePicture, kSeparator,
     kMenuCut, kMenuCopy, kMenuDelete, kMenuTransferFrame, kSeparator, kMenuProperties},
    // a text box
    {kMenuUndo, kMenuRedo, kSeparator, kMenuToFront, kMenuToBack, kSeparator, kMenuCut, kMenuCopy,
     kMenuDelete, kMenuTransferFrame, kSeparator, kMenuProperties},
    // a group
    {kMenuUndo, kMenuRedo, kSeparator, kMenuAlignLeft, kMenuAlignRight, kMenuAlignTop, kMenuAlignBottom,
     kMenuCentreHorizontally, kMenuCentreVertically, kSeparator, kMenuCut, kMenuCopy, kMenuDelete},
};

// The text of a menu item: the command's, or that of an item of the menus'
// own.
const char* MenuItemText(int id)
{
    // The command table is asked first, so an id listed in both places would show the command's
    // text.
    if (const EditorCommand* command = FindMenuCommand(id))
        return command->text;
    for (const ContextItemText& item : kContextItems) {
        if (item.id == id)
            return item.text;
    }
    return "";
}

// Indexes both kMenus and menus_, so the order here must stay that of the lists above.
enum MenuIndex : size_t { kPageMenu, kSpineMenu, kImageMenu, kTextMenu, kGroupMenu };

// One presenter shared by all views, created on first use. It is returned by reference because
// SetMenuPresenter assigns through it.
EditorView::MenuPresenter& Presenter()
{
    static EditorView::MenuPresenter presenter = [](wxWindow* window, wxMenu* menu) {
        if (window)
            window->PopupMenu(menu);
    };
    return presenter;
}

} // namespace

// Fills the menus from kMenus. menus_ must already hold kMenuCount menus, as each is dereferenced
// unchecked, and a second call would append every item again.
void EditorView::BuildContextMenus()
{
    for (size_t which = 0; which < kMenuCount; ++which) {
        wxMenu* menu = menus_[which].get();
        for (int id : kMenus[which]) {
            if (id == kSeparator) {
                menu->AppendSeparator();
                continue;
            }
            // A command's item shows the key that sends its action code.
            const EditorCommand* command = FindMenuCommand(id);
            const wxString text = wxString::FromUTF8(MenuItemText(id));
            menu->Append(id, command ? WithActionShortcut(text, command->action) : text);
            // Each item is bound to this view by pointer, so a menu must not be shown once its
            // view is gone.
            menu->Bind(wxEVT_MENU, &EditorView::OnContextMenu, this, id);
        }
    }
}

EditorView::MenuPresenter EditorView::SetMenuPresenter(MenuPresenter presenter)
{
    // Copied before the assignment overwrites it, so a caller can put the old presenter back
    // afterwards.
    MenuPresenter previous = Presenter();
    Presenter() = std::move(presenter);
    return previous;
}

void EditorView::OnRightDown(wxMouseEvent& event)
{
    if (!editor_ || !GetCurrentNode())
        return;
    VisibleBookNode* hit = HitTest(stack_->MapPoint(event.GetPosition()));
    auto* box = dynamic_cast<Element*>(hit);
    if (dragMode_ == kIdle) {
        ElementSelection& selection = editor_->GetSelection();
        // A press on a box that is already selected keeps the whole selection. With three boxes
        // selected, a right press on one of them therefore still opens the group menu for all
        // three.
        const bool selected = box && std::find(selection.begin(), selection.end(), box) != selection.end();
        if (!selected) {
            selection.clear();
            // A box lying on a spine is not selected; the press leaves the selection empty but can
            // still open that box's menu.
            if (box && !dynamic_cast<Spine*>(box->GetContainer()))
                selection.push_back(box);
            Refresh();
        }
    }
    // Tested only after the selection was updated: a press beside everything still empties the
    // selection, it just opens no menu.
    if (!hit)
        return;
    wxMenu* menu = ChooseContextMenu(hit);
    if (!menu)
        return;
    // Both fields must be set before the menu is shown, because an item can fire while the
    // presenter is still running and OnContextMenu reads them. The point is kept as the canvas
    // point, not mapped through the stack.
    contextNode_ = hit;
    contextPoint_ = event.GetPosition();
    wxWindow* parent = GetDialogParent();
    Presenter()(parent ? parent : GetCanvas(), menu);
}

// Picks the menu by the node's type and the size of the selection, then brings labels and enabled
// states up to date, since the same menu objects are reused for each press.
wxMenu* EditorView::ChooseContextMenu(VisibleBookNode* node)
{
    const size_t selected = editor_ ? editor_->GetSelection().size() : 0;
    size_t which = kGroupMenu;
    if (dynamic_cast<TextElement*>(node) || dynamic_cast<ImageElement*>(node)) {
        const bool image = dynamic_cast<ImageElement*>(node) != nullptr;
        // The size of the selection outweighs the kind of box: a text box gets the text menu with
        // one box selected, but the group menu with two. Pages and spines ignore the selection.
        which = selected >= 2 ? kGroupMenu : image ? kImageMenu : kTextMenu;
    } else if (auto* container = dynamic_cast<ElementContainer*>(node)) {
        if (!container->IsEditable())
            return nullptr;
        which = dynamic_cast<Spine*>(container) ? kSpineMenu : kPageMenu;
    } else {
        return nullptr; // clip art and anything else: no menu
    }

    wxMenu* menu = menus_[which].get();
    BookDocument* document = editor_ ? editor_->GetDocument() : nullptr;
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    // The labels depend on the current undo history, so they are set anew each time. This relies
    // on every list in kMenus containing both undo and redo.
    if (processor) {
        menu->SetLabel(kMenuUndo, processor->GetUndoMenuLabel());
        menu->SetLabel(kMenuRedo, processor->GetRedoMenuLabel());
    }
    // The rules are asked without a point here; OnContextMenu supplies the point when the command
    // runs, and RunCommand then asks the rule again.
    const CommandTarget target{node, std::nullopt};
    for (int id : kMenus[which]) {
        if (const EditorCommand* command = FindMenuCommand(id))
            menu->Enable(id, editor_ && command->isEnabled(*this, target));
    }
    // This item has no entry in the command table, so the loop above does not reach it. Only the
    // page menu contains it, hence the lookup first.
    if (menu->FindItem(kMenuPastePageLayout))
        menu->Enable(kMenuPastePageLayout, editor_ && editor_->CanPastePageLayout());
    return menu;
}

// Handles the items that only the menus have and hands every other id to the command table.
void EditorView::OnContextMenu(wxCommandEvent& event)
{
    if (!editor_ || !contextNode_)
        return;
    PrintableArea* node = GetCurrentNode();
    auto* container = dynamic_cast<ElementContainer*>(contextNode_);
    // Null for a spine and for a box, which makes the page layout items below do nothing there.
    auto* page = dynamic_cast<Spine*>(container) ? nullptr : container;

    switch (event.GetId()) {
    case kMenuCentreLayout:
        if (page && node) {
            ElementSelection boxes;
            // Centring starts from the page's bare offset, while copying and pasting a layout add
            // the margins through PageLayoutOrigin.
            const wxPoint origin = CollectPageElements(page, boxes);
            editor_->CenterLayout(node->GetContainer(), origin, boxes);
        }
        return;
    case kMenuTransferColour:
        OnTransferColour();
        return;
    case kMenuCopyPageLayout:
        if (page) {
            ElementSelection boxes;
            editor_->CopyPageLayout(boxes, PageLayoutOrigin(page, boxes));
        }
        return;
    case kMenuPastePageLayout:
        if (page && node) {
            ElementSelection boxes;
            const wxPoint origin = PageLayoutOrigin(page, boxes);
            // The question comes only when the page holds boxes that would be replaced; any answer
            // but Yes leaves the page as it is.
            if (!boxes.empty()
                && ShowMessageBox(wxString::FromUTF8("Der aktuelle Inhalt dieser Seite wird vollständig "
                                                     "ersetzt. Möchten Sie das neue Layout trotzdem "
                                                     "anwenden?"),
                                  wxString(), wxYES_NO | wxICON_QUESTION, GetDialogParent())
                       != wxYES)
                return;
            // The insert mode ends only when the paste succeeded.
            if (editor_->PastePageLayout(node->GetContainer(), origin, boxes))
                insertMode_ = 0;
        }
        return;
    case kMenuTransferFrame:
        OnTransferFrame();
        return;
    default:
        break;
    }
    if (const EditorCommand* command = FindMenuCommand(event.GetId()))
        RunCommand(*command, CommandTarget{contextNode_, contextPoint_});
}

// Fills `boxes` as a side effect. With a page offset of (100, 0) and margins of 20 left and 30
// top, the origin is (120, 30). Copy and paste must both measure from this point, or a layout
// would land shifted by the margins.
wxPoint EditorView::PageLayoutOrigin(ElementContainer* page, ElementSelection& boxes)
{
    wxPoint origin = CollectPageElements(page, boxes);
    const Margins margins = page->GetMargins();
    origin += wxPoint(margins.left, margins.top);
    return origin;
}

// Uses editor_ unchecked, so callers must make sure there is one. A container without a root is
// allowed: the choices for the whole book then skip their book step.
void EditorView::ApplyBackgroundRange(ElementContainer* container, const wxColour& colour)
{
    BookRoot* root = container->GetRoot();
    SelectPageRangeDialog dialog(root && root->HasFacingPages(), GetDialogStyle(), GetDialogParent(),
                                 "Hintergrundfarbe");
    if (dialog.ShowModal() != wxID_OK)
        return;
    switch (dialog.GetRange()) {
    case 0:
        editor_->SetBackground(container, colour);
        break;
    case 1:
        // A page outside any spread is its own spread.
        if (container->GetSpread())
            editor_->SetSpreadBackground(container->GetSpread(), colour);
        else
            editor_->SetBackground(container, colour);
        break;
    // The container gets the colour in a step of its own, whatever the book-wide step did with it
    // and even without a root.
    case 2:
        if (root)
            editor_->SetBackgroundForAll(root, colour, true);
        editor_->SetBackground(container, colour);
        break;
    case 3:
        if (root)
            editor_->SetBackgroundForAll(root, colour, false);
        break;
    default:
        break;
    }
}

// Works on the node of the last right press, not on the selection; a box there or no node at all
// changes nothing.
void EditorView::OnTransferColour()
{
    if (auto* container = dynamic_cast<ElementContainer*>(contextNode_); container && editor_)
        ApplyBackgroundRange(container, container->GetBackgroundColour());
}

// The context box is the source of the frame. It needs a container, because the page and spread
// ranges are taken from that.
void EditorView::OnTransferFrame()
{
    auto* box = dynamic_cast<Element*>(contextNode_);
    auto* container = box ? dynamic_cast<ElementContainer*>(box->GetContainer()) : nullptr;
    if (!container || !editor_)
        return;
    BookRoot* root = box->GetRoot();
    SelectElementRangeDialog dialog(root && root->HasFacingPages(), dynamic_cast<ImageElement*>(box) != nullptr,
                                    GetDialogStyle(), GetDialogParent(), "Rahmen");
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Kind 0 limits the transfer to boxes of the source's kind; any other choice includes the
    // other kinds too.
    const bool sameKindOnly = dialog.GetElementKind() == 0;
    switch (dialog.GetRange()) {
    case 0:
        editor_->TransferFrameToPage(container, box, sameKindOnly);
        break;
    // A page outside any spread is treated as its own spread, as for the background colour.
    case 1:
        if (container->GetSpread())
            editor_->TransferFrameToSpread(container->GetSpread(), box, sameKindOnly);
        else
            editor_->TransferFrameToPage(container, box, sameKindOnly);
        break;
    case 2:
        if (root)
            editor_->TransferFrameToBook(root, box, sameKindOnly);
        break;
    default:
        break;
    }
}

void EditorView::ToggleGrid()
{
    BookRoot* root = editor_ ? editor_->GetBookRoot() : nullptr;
    if (!root)
        return;
    // A spacing of 0 means the grid is off. The snap tolerance is left alone then and set again
    // when the grid returns.
    if (root->GetGridSpacing() > 0) {
        root->SetGridSpacing(0);
    } else {
        // Millimetres divided by 25.4 give inches: 10 mm is about 0.394 and 5 mm about 0.197.
        root->SetGridSpacing(10 / 25.4);
        root->SetGridSnapTolerance(5 / 25.4);
    }
    // The grid is not part of the book file: the document stays unmodified.
    if (BookDocument* document = editor_->GetDocument())
        document->UpdateAllViews(nullptr, nullptr);
}

void EditorView::OnEditorAction(wxCommandEvent& event)
{
    if (dragMode_ != kIdle)
        return;
    RunAction(event.GetInt());
}

// Finds the command for the code and works out its target from the command's subject. The target
// carries no point, unlike one from a context menu.
void EditorView::RunAction(int code)
{
    const EditorCommand* command = editor_ ? FindActionCommand(code) : nullptr;
    if (!command)
        return;
    CommandTarget target;
    if (command->subject == CommandSubject::kSelectedBox) {
        const ElementSelection& selection = editor_->GetSelection();
        // With no box or with several selected the node is null, and the command's rule decides
        // what that means.
        target.node = selection.size() == 1 ? selection.front() : nullptr;
    } else if (command->subject == CommandSubject::kViewPage) {
        // This may ask the user for a page, and it happens before the command's rule is checked. A
        // cancelled choice arrives as a null node.
        target.node = ChooseActionPage(code);
    }
    RunCommand(*command, target);
}

// Menu items and action codes both end here. The rule is asked again right before running, so an
// enabled state shown earlier is not relied on.
void EditorView::RunCommand(const EditorCommand& command, const CommandTarget& target)
{
    if (editor_ && command.isEnabled(*this, target))
        command.run(*this, target);
}

// Takes the same way as the action code, so the page comes from ChooseActionPage and not from the
// last right press.
void EditorView::RemoveBackgroundPicture()
{
    RunAction(kEditorRemoveBackground);
}

void EditorView::ChooseBackgroundColour()
{
    RunAction(kEditorChooseBackgroundColour);
}

// Goes straight to RunAction, so the drag test in OnEditorAction does not apply; the paste
// command's own rule still does.
void EditorView::PasteBoxes()
{
    RunAction(kEditorPaste);
}
