// The editor's commands, each declared once: the context-menu item that
// offers it (id and text), the action code that the main window's edit menu,
// the page browser's toolbar and the canvas's keys send for it, when it is
// enabled and what it does on the book editor. The key of a command is the
// row of the key table (document/MenuShortcuts.h) that sends its
// action code: the canvas, the main window's accelerator table and the
// context menus all read it there. The context menus and the action codes both run a
// command through the editor view (EditorView::OnContextMenu,
// EditorView::RunAction), so the two paths never differ in what they offer
// or do.
//
// A command acts on a target. From a context menu the target is the node
// under the right press and the canvas point of that press; from an action
// code the command's subject says how the view finds the node, and there is
// no point (new boxes and pastes go to the view's default place). A command
// runs only while its enabled-rule holds for the target; otherwise nothing
// happens and a menu shows its item disabled.
//
// What only a context menu can do (centring the layout, copying and pasting
// a page layout, transferring a frame or a colour) needs the node under the
// pointer and stays with the menus.
#pragma once

#include <wx/gdicmn.h>

#include <optional>
#include <vector>

class EditorView;
class VisibleBookNode;

// The ids of the context menus' items.
enum EditorMenuItem : int {
    kMenuProperties = 6099,
    kMenuNewTextBox = 6100,
    kMenuNewImageBox = 6101,
    kMenuCopy = 6102,
    kMenuCut = 6103,
    kMenuPaste = 6104,
    kMenuDelete = 6105,
    kMenuCopyPageLayout = 6106,
    kMenuPastePageLayout = 6107,
    kMenuUndo = 6108,
    kMenuRedo = 6109,
    kMenuToFront = 6110,
    kMenuToBack = 6111,
    kMenuRemovePicture = 6112,
    kMenuBackgroundColour = 6113,
    kMenuTransferFrame = 6114,
    kMenuTransferColour = 6115,
    kMenuAlignTop = 6116,
    kMenuAlignBottom = 6117,
    kMenuAlignLeft = 6118,
    kMenuAlignRight = 6119,
    kMenuCentreHorizontally = 6120,
    kMenuCentreVertically = 6121,
    kMenuCentreLayout = 6122,
};

// How an action code finds the node its command acts on.
enum class CommandSubject {
    kNone,        // none: the command acts on the document, the view or the selection
    kSelectedBox, // the one selected box; none while no box or several are selected
    kViewPage,    // the page the view chooses for the code (EditorView::ChooseActionPage)
};

struct CommandTarget {
    // A box, a page or the spine; null for none.
    VisibleBookNode* node = nullptr;
    // The canvas point of the right press that opened the menu.
    std::optional<wxPoint> at;
};

struct EditorCommand {
    // The context-menu item; 0 for a command no menu offers.
    int menuId;
    // -1 for a command without action code.
    int action;
    // The menu item's text (UTF-8), without the key the menu shows beside it
    // (that comes from MenuShortcuts.h); null without a menu item.
    const char* text;
    CommandSubject subject;
    bool (*isEnabled)(EditorView& view, const CommandTarget& target);
    void (*run)(EditorView& view, const CommandTarget& target);
};

// Every command, in the order of the action codes; action 12 is the menu's
// "Bild entfernen" for the page the view chooses.
const std::vector<EditorCommand>& GetEditorCommands();
// The command of a context-menu item or an action code; null for none.
const EditorCommand* FindMenuCommand(int menuId);
const EditorCommand* FindActionCommand(int code);
// The action code a key of the page canvas sends; -1 for any other key.
int EditorActionOfKey(int keyCode);
