// The editor view's context menus and numbered actions: what a right click
// offers and what the edit menu, the page browser's toolbar and the
// canvas's keys ask for, turned into book-editor operations and dialogs.
#include "editor/EditorView.h"

#include "app/shell/Application.h"
#include "dialogs/ColourPick.h"
#include "dialogs/SelectElementRangeDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/document/BookDocument.h"
#include "editor/document/BookEditor.h"
#include "foundation/MenuShortcuts.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"

#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

enum MenuItem : int {
    kItemProperties = 6099,
    kItemNewTextBox = 6100,
    kItemNewImageBox = 6101,
    kItemCopy = 6102,
    kItemCut = 6103,
    kItemPaste = 6104,
    kItemDelete = 6105,
    kItemCopyPageLayout = 6106,
    kItemPastePageLayout = 6107,
    kItemUndo = 6108,
    kItemRedo = 6109,
    kItemToFront = 6110,
    kItemToBack = 6111,
    kItemRemovePicture = 6112,
    kItemBackgroundColour = 6113,
    kItemTransferFrame = 6114,
    kItemTransferColour = 6115,
    kItemAlignTop = 6116,
    kItemAlignBottom = 6117,
    kItemAlignLeft = 6118,
    kItemAlignRight = 6119,
    kItemCentreHorizontally = 6120,
    kItemCentreVertically = 6121,
    kItemCentreLayout = 6122,
};

struct MenuEntry {
    int id; // wxID_SEPARATOR for a separator
    const char* text;
    int shortcut = 0; // the command whose key the item shows (MenuShortcuts.h)
};

constexpr MenuEntry kSeparator{wxID_SEPARATOR, ""};
constexpr MenuEntry kUndo{kItemUndo, "Rückgängig"};
constexpr MenuEntry kRedo{kItemRedo, "Wiederherstellen"};
constexpr MenuEntry kRemovePicture{kItemRemovePicture, "Bild entfernen"};
constexpr MenuEntry kBackgroundColour{kItemBackgroundColour, "Hintergrundfarbe..."};
constexpr MenuEntry kTransferColour{kItemTransferColour, "Farbe übertragen..."};
constexpr MenuEntry kProperties{kItemProperties, "Eigenschaften..."};
constexpr MenuEntry kToFront{kItemToFront, "Box in den Vordergrund"};
constexpr MenuEntry kToBack{kItemToBack, "Box in den Hintergrund"};
constexpr MenuEntry kCut{kItemCut, "Ausschneiden", wxID_CUT};
constexpr MenuEntry kCopy{kItemCopy, "Kopieren", wxID_COPY};
constexpr MenuEntry kDelete{kItemDelete, "Löschen", wxID_DELETE};
constexpr MenuEntry kTransferFrame{kItemTransferFrame, "Rahmen übertragen..."};

// In the order of EditorView::GetMenu.
const std::vector<MenuEntry> kMenus[EditorView::kMenuCount] = {
    {kUndo, kRedo, kSeparator, {kItemNewTextBox, "Neue Textbox"}, {kItemNewImageBox, "Neue Bildbox"},
     {kItemCentreLayout, "Layout zentrieren"}, kRemovePicture, kBackgroundColour, kTransferColour,
     kSeparator, {kItemPaste, "Einfügen", wxID_PASTE}, {kItemCopyPageLayout, "Seitenlayout kopieren"},
     {kItemPastePageLayout, "Seitenlayout einfügen"}, kSeparator, kProperties},
    {kUndo, kRedo, kSeparator, kRemovePicture, kBackgroundColour, kTransferColour, kSeparator,
     kProperties},
    {kUndo, kRedo, kSeparator, kToFront, kToBack, kRemovePicture, kSeparator, kCut, kCopy, kDelete,
     kTransferFrame, kSeparator, kProperties},
    {kUndo, kRedo, kSeparator, kToFront, kToBack, kSeparator, kCut, kCopy, kDelete, kTransferFrame,
     kSeparator, kProperties},
    {kUndo, kRedo, kSeparator, {kItemAlignLeft, "Linksbündig ausrichten"},
     {kItemAlignRight, "Rechtsbündig ausrichten"}, {kItemAlignTop, "Oben bündig ausrichten"},
     {kItemAlignBottom, "Unten bündig ausrichten"}, {kItemCentreHorizontally, "Horizontal zentrieren"},
     {kItemCentreVertically, "Vertikal zentrieren"}, kSeparator, kCut, kCopy, kDelete},
};

enum MenuIndex : size_t { kPageMenu, kSpineMenu, kImageMenu, kTextMenu, kGroupMenu };

void EnableIfPresent(wxMenu* menu, int id, bool enable)
{
    if (menu->FindItem(id))
        menu->Enable(id, enable);
}

bool HasBackgroundPicture(ElementContainer* container)
{
    ImageElement* background = container->GetBackgroundElement();
    return background && !background->IsEmpty();
}

EditorView::MenuPresenter& Presenter()
{
    static EditorView::MenuPresenter presenter = [](wxWindow* window, wxMenu* menu) {
        if (window)
            window->PopupMenu(menu);
    };
    return presenter;
}

} // namespace

void EditorView::BuildContextMenus()
{
    for (size_t which = 0; which < kMenuCount; ++which) {
        wxMenu* menu = menus_[which].get();
        for (const MenuEntry& entry : kMenus[which]) {
            if (entry.id == wxID_SEPARATOR) {
                menu->AppendSeparator();
                continue;
            }
            menu->Append(entry.id, WithShortcut(wxString::FromUTF8(entry.text), entry.shortcut));
            menu->Bind(wxEVT_MENU, &EditorView::OnContextMenu, this, entry.id);
        }
    }
}

EditorView::MenuPresenter EditorView::SetMenuPresenter(MenuPresenter presenter)
{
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
        const bool selected = box && std::find(selection.begin(), selection.end(), box) != selection.end();
        if (!selected) {
            selection.clear();
            if (box && !dynamic_cast<Spine*>(box->GetContainer()))
                selection.push_back(box);
            Refresh();
        }
    }
    if (!hit)
        return;
    wxMenu* menu = ChooseContextMenu(hit);
    if (!menu)
        return;
    contextNode_ = hit;
    contextPoint_ = event.GetPosition();
    wxWindow* parent = GetDialogParent();
    Presenter()(parent ? parent : GetCanvas(), menu);
}

wxMenu* EditorView::ChooseContextMenu(VisibleBookNode* node)
{
    const size_t selected = editor_ ? editor_->GetSelection().size() : 0;
    size_t which = kGroupMenu;
    bool removePicture = false;
    if (dynamic_cast<TextElement*>(node)) {
        which = selected < 2 ? kTextMenu : kGroupMenu;
    } else if (auto* image = dynamic_cast<ImageElement*>(node)) {
        which = selected < 2 ? kImageMenu : kGroupMenu;
        removePicture = which == kImageMenu && !image->IsEmpty();
    } else if (auto* container = dynamic_cast<ElementContainer*>(node)) {
        if (!container->IsEditable())
            return nullptr;
        which = dynamic_cast<Spine*>(container) ? kSpineMenu : kPageMenu;
        removePicture = HasBackgroundPicture(container);
    } else {
        return nullptr; // clip art and anything else: no menu
    }

    wxMenu* menu = menus_[which].get();
    BookDocument* document = editor_ ? editor_->GetDocument() : nullptr;
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (processor) {
        menu->SetLabel(kItemUndo, processor->GetUndoMenuLabel());
        menu->SetLabel(kItemRedo, processor->GetRedoMenuLabel());
    }
    menu->Enable(kItemUndo, processor && processor->CanUndo());
    menu->Enable(kItemRedo, processor && processor->CanRedo());
    EnableIfPresent(menu, kItemPaste, editor_ && editor_->CanPaste());
    EnableIfPresent(menu, kItemPastePageLayout, editor_ && editor_->CanPastePageLayout());
    EnableIfPresent(menu, kItemRemovePicture, removePicture);
    return menu;
}

void EditorView::OnContextMenu(wxCommandEvent& event)
{
    if (!editor_ || !contextNode_)
        return;
    BookDocument* document = editor_->GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    PrintableArea* node = GetCurrentNode();
    auto* box = dynamic_cast<Element*>(contextNode_);
    auto* container = dynamic_cast<ElementContainer*>(contextNode_);
    auto* page = dynamic_cast<Spine*>(container) ? nullptr : container;

    switch (event.GetId()) {
    case kItemUndo:
        if (processor)
            processor->Undo();
        break;
    case kItemRedo:
        if (processor)
            processor->Redo();
        break;
    case kItemNewTextBox:
        NewTextBoxAt(contextPoint_);
        break;
    case kItemNewImageBox:
        NewImageBoxAt(contextPoint_);
        break;
    case kItemCentreLayout:
        if (page && node) {
            ElementSelection boxes;
            const wxPoint origin = CollectPageElements(page, boxes);
            editor_->CenterLayout(node->GetContainer(), origin, boxes);
        }
        break;
    case kItemRemovePicture:
        if (auto* image = dynamic_cast<ImageElement*>(contextNode_))
            editor_->RemoveBoxImage(image);
        else if (container)
            editor_->RemoveBackgroundImage(container);
        break;
    case kItemBackgroundColour:
        if (container)
            EditBackgroundColour(container);
        break;
    case kItemTransferColour:
        OnTransferColour();
        break;
    case kItemPaste:
        if (page && node
            && editor_->Paste(node->GetContainer(), stack_->MapPoint(contextPoint_),
                              node->GetContainerExtent()))
            insertMode_ = 0;
        break;
    case kItemCopyPageLayout:
        if (page) {
            ElementSelection boxes;
            editor_->CopyPageLayout(boxes, PageLayoutOrigin(page, boxes));
        }
        break;
    case kItemPastePageLayout:
        if (page && node) {
            ElementSelection boxes;
            const wxPoint origin = PageLayoutOrigin(page, boxes);
            if (!boxes.empty()
                && ShowMessageBox(wxString::FromUTF8("Der aktuelle Inhalt dieser Seite wird vollständig "
                                                     "ersetzt. Möchten Sie das neue Layout trotzdem "
                                                     "anwenden?"),
                                  wxString(), wxYES_NO | wxICON_QUESTION, GetDialogParent())
                       != wxYES)
                break;
            if (editor_->PastePageLayout(node->GetContainer(), origin, boxes))
                insertMode_ = 0;
        }
        break;
    case kItemProperties:
        if (EditElement(contextNode_))
            hintsOn_ = false;
        break;
    case kItemToFront:
        if (box)
            editor_->BringToFront(box);
        break;
    case kItemToBack:
        if (box)
            editor_->SendToBack(box);
        break;
    case kItemCut:
        if (box && editor_->CopySelection())
            editor_->DeleteSelection();
        break;
    case kItemCopy:
        if (box)
            editor_->CopySelection();
        break;
    case kItemDelete:
        if (box)
            editor_->DeleteSelection();
        break;
    case kItemTransferFrame:
        OnTransferFrame();
        break;
    case kItemAlignLeft:
        editor_->AlignLeft();
        break;
    case kItemAlignRight:
        editor_->AlignRight();
        break;
    case kItemAlignTop:
        editor_->AlignTop();
        break;
    case kItemAlignBottom:
        editor_->AlignBottom();
        break;
    case kItemCentreHorizontally:
        editor_->CenterHorizontally();
        break;
    case kItemCentreVertically:
        editor_->CenterVertically();
        break;
    default:
        break;
    }
}

wxPoint EditorView::PageLayoutOrigin(ElementContainer* page, ElementSelection& boxes)
{
    wxPoint origin = CollectPageElements(page, boxes);
    const Margins margins = page->GetMargins();
    origin += wxPoint(margins.left, margins.top);
    return origin;
}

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

void EditorView::OnTransferColour()
{
    if (auto* container = dynamic_cast<ElementContainer*>(contextNode_); container && editor_)
        ApplyBackgroundRange(container, container->GetBackgroundColour());
}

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
    const bool sameKindOnly = dialog.GetElementKind() == 0;
    switch (dialog.GetRange()) {
    case 0:
        editor_->TransferFrameToPage(container, box, sameKindOnly);
        break;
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
    if (root->GetGridSpacing() > 0) {
        root->SetGridSpacing(0);
    } else {
        root->SetGridSpacing(10 / 25.4);
        root->SetGridSnapTolerance(5 / 25.4);
    }
    // The grid is not part of the book file: the document stays unmodified.
    if (BookDocument* document = editor_->GetDocument())
        document->UpdateAllViews(nullptr, nullptr);
}

void EditorView::OnEditorAction(wxCommandEvent& event)
{
    const int code = event.GetInt();
    if (!editor_ || dragMode_ != kIdle || !IsEditorAction(code))
        return;
    BookDocument* document = editor_->GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    ElementSelection& selection = editor_->GetSelection();
    Element* single = selection.size() == 1 ? selection.front() : nullptr;
    bool done = false;
    switch (code) {
    case kEditorNewImageBox:
        NewImageBox();
        break;
    case kEditorNewTextBox:
        NewTextBox();
        break;
    case kEditorSelectAll:
        SelectAll();
        break;
    case kEditorDuplicate:
        if (PrintableArea* node = GetCurrentNode())
            done = editor_->DuplicateSelection(node->GetContainerExtent(), 20 / 25.4, 20 / 25.4);
        break;
    case kEditorCopy:
        done = editor_->CopySelection();
        break;
    case kEditorCut:
        done = editor_->CopySelection() && editor_->DeleteSelection();
        break;
    case kEditorPaste:
        PasteBoxes();
        break;
    case kEditorUndo:
        if (processor)
            processor->Undo();
        break;
    case kEditorRedo:
        if (processor)
            processor->Redo();
        break;
    case kEditorDelete:
        done = editor_->DeleteSelection();
        break;
    case kEditorBringToFront:
        if (single)
            editor_->BringToFront(single);
        break;
    case kEditorSendToBack:
        if (single)
            editor_->SendToBack(single);
        break;
    case kEditorRemoveBackground:
        RemoveBackgroundPicture();
        break;
    case kEditorChooseBackgroundColour:
        ChooseBackgroundColour();
        break;
    case kEditorRemoveImage:
        if (auto* image = dynamic_cast<ImageElement*>(single))
            editor_->RemoveBoxImage(image);
        break;
    case kEditorEditSelection:
        if (single && EditElement(single))
            hintsOn_ = false;
        break;
    case kEditorToggleSnapping:
        snapToBoxes_ = !snapToBoxes_;
        break;
    case kEditorAlignLeft:
        editor_->AlignLeft();
        break;
    case kEditorAlignRight:
        editor_->AlignRight();
        break;
    case kEditorCentreHorizontally:
        editor_->CenterHorizontally();
        break;
    case kEditorAlignTop:
        editor_->AlignTop();
        break;
    case kEditorAlignBottom:
        editor_->AlignBottom();
        break;
    case kEditorCentreVertically:
        editor_->CenterVertically();
        break;
    case kEditorNudgeLeft:
        NudgeSelection(-1, 0);
        break;
    case kEditorNudgeRight:
        NudgeSelection(1, 0);
        break;
    case kEditorNudgeDown:
        NudgeSelection(0, 1);
        break;
    case kEditorNudgeUp:
        NudgeSelection(0, -1);
        break;
    case kEditorToggleGrid:
        ToggleGrid();
        break;
    default:
        break;
    }
    if (done)
        insertMode_ = 0;
}
