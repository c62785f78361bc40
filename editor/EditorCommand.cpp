// The table of the editor's commands: for each, when it is enabled and
// what it does, with its one call on the book editor (or the view or the
// command processor).
#include "editor/EditorCommand.h"

#include "editor/EditorDecoratorStack.h"
#include "editor/EditorView.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/MenuShortcuts.h"
#include "model/BookRoot.h"
#include "model/Element.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"

#include <wx/cmdproc.h>
#include <wx/defs.h>

// The rules and actions live in a namespace of their own: their short names
// must not meet the helpers of the other sources built with this one.
namespace editor_commands {

// --- what the rules read

BookEditor& EditorOf(EditorView& view)
{
    // Dereferences without a test: the rules and actions below need a view that has an editor.
    return *view.GetEditor();
}

// Null when the editor has no document. CanUndo and CanRedo test for that; Undo and Redo do not.
wxCommandProcessor* ProcessorOf(EditorView& view)
{
    BookDocument* document = view.GetEditor()->GetDocument();
    return document ? document->GetCommandProcessor() : nullptr;
}

size_t SelectedCount(EditorView& view)
{
    return view.GetEditor()->GetSelection().size();
}

// The container new and pasted boxes go into: that of the node shown.
ElementContainer* BoxContainerOf(EditorView& view)
{
    PrintableArea* node = view.GetCurrentNode();
    return node ? node->GetContainer() : nullptr;
}

Element* BoxOf(const CommandTarget& target)
{
    // Null for a missing node as well as for one that is no box, which lets IsBox serve as the
    // test for both.
    return dynamic_cast<Element*>(target.node);
}

ElementContainer* PageOf(const CommandTarget& target)
{
    return dynamic_cast<ElementContainer*>(target.node);
}

// An image box showing a picture, or a page or the spine with a background
// picture of its own or of a spread whose picture spans its pages.
bool ShowsPicture(const CommandTarget& target)
{
    // For an image box its own picture settles the answer; the page test below is not tried.
    if (auto* image = dynamic_cast<ImageElement*>(target.node))
        return !image->IsEmpty();
    ElementContainer* page = PageOf(target);
    if (!page)
        return false;
    ImageElement* background = page->GetBackgroundElement();
    FacingPages* spread = page->GetSpread();
    // A page without a picture of its own still counts when the spread's picture covers it, so
    // that the picture can be removed from either page.
    return (background && !background->IsEmpty()) || (spread && spread->GetSpreadBackground());
}

// --- the rules

bool Always(EditorView&, const CommandTarget&)
{
    return true;
}

bool CanUndo(EditorView& view, const CommandTarget&)
{
    wxCommandProcessor* processor = ProcessorOf(view);
    // The null test has to come first, as a view without a document has no processor to ask.
    return processor && processor->CanUndo();
}

bool CanRedo(EditorView& view, const CommandTarget&)
{
    wxCommandProcessor* processor = ProcessorOf(view);
    return processor && processor->CanRedo();
}

bool HasBoxContainer(EditorView& view, const CommandTarget&)
{
    return BoxContainerOf(view) != nullptr;
}

bool HasSelection(EditorView& view, const CommandTarget&)
{
    return SelectedCount(view) > 0;
}

bool HasSelectionAndNode(EditorView& view, const CommandTarget& target)
{
    // Duplicate dereferences the node shown, so a selection alone is not enough to enable it.
    return HasSelection(view, target) && view.GetCurrentNode();
}

bool HasGroup(EditorView& view, const CommandTarget&)
{
    // Aligning and centring work on boxes relative to each other, so a single box does not enable
    // them.
    return SelectedCount(view) >= 2;
}

bool CanPaste(EditorView& view, const CommandTarget& target)
{
    // A box container implies a node shown, which Paste dereferences without a test of its own.
    return EditorOf(view).CanPaste() && HasBoxContainer(view, target);
}

bool IsBox(EditorView&, const CommandTarget& target)
{
    return BoxOf(target) != nullptr;
}

bool IsPage(EditorView&, const CommandTarget& target)
{
    return PageOf(target) != nullptr;
}

bool HasTarget(EditorView&, const CommandTarget& target)
{
    // Weaker than IsBox: any node will do, since EditProperties passes it on without casting it.
    return target.node != nullptr;
}

bool HasPicture(EditorView&, const CommandTarget& target)
{
    // Shared by the two removal commands, one aimed at a page and the other at the selected box;
    // ShowsPicture tells the two kinds of node apart.
    return ShowsPicture(target);
}

bool HasBook(EditorView& view, const CommandTarget&)
{
    return view.GetEditor()->GetBookRoot() != nullptr;
}

// --- what the commands do

void NewImageBox(EditorView& view, const CommandTarget& target)
{
    // Without a point the view chooses the place itself. The point is passed on as it came,
    // whereas Paste maps its point first.
    if (target.at)
        view.NewImageBoxAt(*target.at);
    else
        view.NewImageBox();
}

void NewTextBox(EditorView& view, const CommandTarget& target)
{
    if (target.at)
        view.NewTextBoxAt(*target.at);
    else
        view.NewTextBox();
}

void SelectAll(EditorView& view, const CommandTarget&)
{
    view.SelectAll();
}

// A successful change of the selection's boxes or of the copy list ends an
// insert mode the detail panel started.
void EndInsertModeIf(EditorView& view, bool done)
{
    // A failed change leaves the insert mode as it was, so the user can carry on with it.
    if (done)
        view.SetInsertMode(0);
}

// The offsets are passed in inches: 20 / 25.4 is about 0.787. The extent is read from the node
// shown without a null test, which is why the rule is HasSelectionAndNode.
void Duplicate(EditorView& view, const CommandTarget&)
{
    // 20 mm right and down.
    EndInsertModeIf(view, EditorOf(view).DuplicateSelection(view.GetCurrentNode()->GetContainerExtent(),
                                                            20 / 25.4, 20 / 25.4));
}

void Copy(EditorView& view, const CommandTarget&)
{
    // Copying ends the insert mode too, although it changes no box.
    EndInsertModeIf(view, EditorOf(view).CopySelection());
}

void Cut(EditorView& view, const CommandTarget&)
{
    BookEditor& editor = EditorOf(view);
    // The order matters: && deletes only after a successful copy, so a failed copy leaves the
    // boxes in place. The insert mode ends only when both steps succeed.
    EndInsertModeIf(view, editor.CopySelection() && editor.DeleteSelection());
}

// At the right press the clones' top-left corner comes under the pointer;
// elsewhere they keep the copied positions.
void Paste(EditorView& view, const CommandTarget& target)
{
    PrintableArea* node = view.GetCurrentNode();
    // (-1, -1) stands for no point given and makes the clones keep their copied positions. A given
    // point is in the view's coordinates and goes through the decorator stack first.
    const wxPoint at = target.at ? view.GetDecoratorStack()->MapPoint(*target.at) : wxPoint(-1, -1);
    EndInsertModeIf(view, EditorOf(view).Paste(node->GetContainer(), at, node->GetContainerExtent()));
}

void Undo(EditorView& view, const CommandTarget&)
{
    // Relies on CanUndo having been asked just before, as that rule is what makes sure of the
    // processor.
    ProcessorOf(view)->Undo();
}

void Redo(EditorView& view, const CommandTarget&)
{
    ProcessorOf(view)->Redo();
}

void Delete(EditorView& view, const CommandTarget&)
{
    EndInsertModeIf(view, EditorOf(view).DeleteSelection());
}

void BringToFront(EditorView& view, const CommandTarget& target)
{
    // BoxOf gives null for a target that is no box; IsBox in the table keeps such a target from
    // getting here.
    EditorOf(view).BringToFront(BoxOf(target));
}

void SendToBack(EditorView& view, const CommandTarget& target)
{
    EditorOf(view).SendToBack(BoxOf(target));
}

// "Bild entfernen": the picture of an image box, or the background picture
// of a page or the spine (of the whole spread when it spans).
void RemovePicture(EditorView& view, const CommandTarget& target)
{
    // Takes the image box before the page, in the same order as ShowsPicture, so that the picture
    // removed is the one the rule found. A target that is neither is ignored.
    if (auto* image = dynamic_cast<ImageElement*>(target.node))
        EditorOf(view).RemoveBoxImage(image);
    else if (ElementContainer* page = PageOf(target))
        EditorOf(view).RemoveBackgroundImage(page);
}

void ChooseBackgroundColour(EditorView& view, const CommandTarget& target)
{
    // The target may be a page or the spine; IsPage has made sure that the cast gives a container.
    view.EditBackgroundColour(PageOf(target));
}

void EditProperties(EditorView& view, const CommandTarget& target)
{
    // The hints go off only when EditElement reports success; otherwise they stay as they are.
    if (view.EditElement(target.node))
        view.SetHintsOn(false);
}

void ToggleSnapping(EditorView& view, const CommandTarget&)
{
    // Flips the view's present setting, so running the command twice restores it.
    view.SetSnapToBoxes(!view.GetSnapToBoxes());
}

void AlignLeft(EditorView& view, const CommandTarget&)
{
    // This and the five commands after it hand the whole selection to the editor; HasGroup has
    // made sure of two boxes or more.
    EditorOf(view).AlignLeft();
}

void AlignRight(EditorView& view, const CommandTarget&)
{
    EditorOf(view).AlignRight();
}

void CentreHorizontally(EditorView& view, const CommandTarget&)
{
    EditorOf(view).CenterHorizontally();
}

void AlignTop(EditorView& view, const CommandTarget&)
{
    EditorOf(view).AlignTop();
}

void AlignBottom(EditorView& view, const CommandTarget&)
{
    EditorOf(view).AlignBottom();
}

void CentreVertically(EditorView& view, const CommandTarget&)
{
    EditorOf(view).CenterVertically();
}

void NudgeLeft(EditorView& view, const CommandTarget&)
{
    // The nudges pass a direction of one step, and the view decides how far a step goes. They need
    // only one selected box, unlike the alignments.
    view.NudgeSelection(-1, 0);
}

void NudgeRight(EditorView& view, const CommandTarget&)
{
    view.NudgeSelection(1, 0);
}

void NudgeDown(EditorView& view, const CommandTarget&)
{
    // y grows downwards, so down is +1 and up is -1.
    view.NudgeSelection(0, 1);
}

void NudgeUp(EditorView& view, const CommandTarget&)
{
    view.NudgeSelection(0, -1);
}

void ToggleGrid(EditorView& view, const CommandTarget&)
{
    view.ToggleGrid();
}

// Short names for the table's subject column. The actions in the kNone rows never read
// target.node; those in the kBox and kPage rows work on it, so a row's subject has to suit its
// rule and action.
constexpr CommandSubject kNone = CommandSubject::kNone;
constexpr CommandSubject kBox = CommandSubject::kSelectedBox;
constexpr CommandSubject kPage = CommandSubject::kViewPage;

// Context-menu ids, action codes and texts are those the program has always
// had.
const std::vector<EditorCommand> kCommands = {
    {kMenuNewImageBox, kEditorNewImageBox, "Neue Bildbox", kNone, HasBoxContainer, NewImageBox},
    {kMenuNewTextBox, kEditorNewTextBox, "Neue Textbox", kNone, HasBoxContainer, NewTextBox},
    {0, kEditorSelectAll, nullptr, kNone, Always, SelectAll},
    {0, kEditorDuplicate, nullptr, kNone, HasSelectionAndNode, Duplicate},
    {kMenuCopy, kEditorCopy, "Kopieren", kNone, HasSelection, Copy},
    {kMenuCut, kEditorCut, "Ausschneiden", kNone, HasSelection, Cut},
    {kMenuPaste, kEditorPaste, "Einfügen", kNone, CanPaste, Paste},
    {kMenuUndo, kEditorUndo, "Rückgängig", kNone, CanUndo, Undo},
    {kMenuRedo, kEditorRedo, "Wiederherstellen", kNone, CanRedo, Redo},
    {kMenuDelete, kEditorDelete, "Löschen", kNone, HasSelection, Delete},
    {kMenuToFront, kEditorBringToFront, "Box in den Vordergrund", kBox, IsBox, BringToFront},
    {kMenuToBack, kEditorSendToBack, "Box in den Hintergrund", kBox, IsBox, SendToBack},
    {0, kEditorRemoveBackground, nullptr, kPage, HasPicture, RemovePicture},
    {kMenuBackgroundColour, kEditorChooseBackgroundColour, "Hintergrundfarbe...", kPage, IsPage, ChooseBackgroundColour},
    {kMenuRemovePicture, kEditorRemoveImage, "Bild entfernen", kBox, HasPicture, RemovePicture},
    {kMenuProperties, kEditorEditSelection, "Eigenschaften...", kBox, HasTarget, EditProperties},
    {0, kEditorToggleSnapping, nullptr, kNone, Always, ToggleSnapping},
    {kMenuAlignLeft, kEditorAlignLeft, "Linksbündig ausrichten", kNone, HasGroup, AlignLeft},
    {kMenuAlignRight, kEditorAlignRight, "Rechtsbündig ausrichten", kNone, HasGroup, AlignRight},
    {kMenuCentreHorizontally, kEditorCentreHorizontally, "Horizontal zentrieren", kNone, HasGroup, CentreHorizontally},
    {kMenuAlignTop, kEditorAlignTop, "Oben bündig ausrichten", kNone, HasGroup, AlignTop},
    {kMenuAlignBottom, kEditorAlignBottom, "Unten bündig ausrichten", kNone, HasGroup, AlignBottom},
    {kMenuCentreVertically, kEditorCentreVertically, "Vertikal zentrieren", kNone, HasGroup, CentreVertically},
    {0, kEditorNudgeLeft, nullptr, kNone, HasSelection, NudgeLeft},
    {0, kEditorNudgeRight, nullptr, kNone, HasSelection, NudgeRight},
    {0, kEditorNudgeDown, nullptr, kNone, HasSelection, NudgeDown},
    {0, kEditorNudgeUp, nullptr, kNone, HasSelection, NudgeUp},
    {0, kEditorToggleGrid, nullptr, kNone, HasBook, ToggleGrid},
};

} // namespace editor_commands

// The table is built during static initialisation, so initialisers of globals in other sources
// must not call this. Once built it never changes, and pointers to its rows stay valid while the
// program runs.
const std::vector<EditorCommand>& GetEditorCommands()
{
    return editor_commands::kCommands;
}

const EditorCommand* FindMenuCommand(int menuId)
{
    // 0 marks the rows that have no context-menu entry. Without this test a menu id of 0 would
    // find the first of them, Select All.
    if (menuId == 0)
        return nullptr;
    for (const EditorCommand& command : GetEditorCommands()) {
        if (command.menuId == menuId)
            return &command;
    }
    return nullptr;
}

const EditorCommand* FindActionCommand(int code)
{
    // Rows are searched in table order and the first match wins, so an action code should stand in
    // one row only. An unknown code gives null, which the caller has to expect.
    for (const EditorCommand& command : GetEditorCommands()) {
        if (command.action == code)
            return &command;
    }
    return nullptr;
}

int EditorActionOfKey(int keyCode)
{
    // Keys are not part of the table: a new row gets a key only if CanvasActionOfKey returns its
    // action code.
    return CanvasActionOfKey(keyCode);
}
