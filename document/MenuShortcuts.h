// The keys of the designer, each declared once, in one table: the main
// window builds its accelerator table from it, the preview its page keys,
// the page canvas takes its own keys from it, and every menu item that shows
// a key takes the key's text from it, so a key a menu shows is a key that
// works. A row names its command by the toolkit's standard id (wxID_CUT,
// wxID_UNDO ...), by the editor action code it sends (EditorActions.h) or,
// for a page key, by the page move it makes; the editor's command table
// (editor/EditorCommand.h) finds a command's key here by its action code,
// and the command processor's undo and redo labels read their keys here too:
// that reader is why the table lives with the book document, below the
// editor and the main window.
//
// Key texts go to the toolkit in its own untranslated spelling ("Ctrl+X",
// "Del"), which it reads under every locale; the menu then shows them in the
// user's language ("Strg+X", "Entf" on a German desktop). A translated
// spelling in the code would be understood only where the toolkit's
// translation has it. GUI thread only.
#pragma once

#include "document/EditorActions.h"

#include <wx/accel.h>
#include <wx/string.h>

#include <array>
#include <vector>

// Where a key works.
enum class KeyScope {
    kFrame,  // the main window's accelerator table: a menu command
    kCanvas, // the page canvas's own key: an editor action
    kPaging, // the accelerator table of each window that pages through a
             // product (the main window, the preview): a page move
};

// The moves of the page keys. Each paging window binds them to command ids
// of its own.
enum PageMove : int {
    kNoPageMove = -1,
    kPreviousView = 0, // one view back; nothing on the first
    kNextView,         // one view on; the navigation ignores a step past the last
    kFirstView,
    kLastView,
};
inline constexpr int kPageMoveCount = 4;

struct MenuShortcut {
    int command;    // the toolkit's id of the command; wxID_NONE for none
    int action;     // the editor action code the key sends, or kNoEditorAction
                    // (the undo and redo keys go to the document manager)
    int flags;      // wxACCEL_CTRL, wxACCEL_SHIFT ... or wxACCEL_NORMAL
    int keyCode;    // a capital letter or a WXK_ code
    KeyScope scope;
    int pageMove = kNoPageMove; // the PageMove of a kPaging key
};

// Every key, in the order the main window lists them.
const std::vector<MenuShortcut>& GetMenuShortcuts();

// The first row whose `field` (&MenuShortcut::command, ::action or
// ::pageMove) holds `value`; null when none does. The values that stand for
// none (wxID_NONE, kNoEditorAction, kNoPageMove) find nothing.
const MenuShortcut* FindShortcut(int MenuShortcut::*field, int value);

// The editor action a key of the page canvas sends; kNoEditorAction for any
// other key.
int CanvasActionOfKey(int keyCode);

// The entries of the main window's accelerator table for its menu commands
// (kFrame), each sending its command as a menu event.
std::vector<wxAcceleratorEntry> FrameAcceleratorEntries();

// The entries of a paging window's accelerator table for the page keys
// (kPaging): each sends `commands[move]`, the window's id for its page move.
using PageMoveCommands = std::array<int, kPageMoveCount>;
std::vector<wxAcceleratorEntry> PageKeyEntries(const PageMoveCommands& commands);

// "\tCtrl+X": a tab and the key of `command` in the toolkit's spelling, as
// menu labels end; empty when the command has no key.
wxString ShortcutSuffix(int command);

// `label` followed by ShortcutSuffix(command).
wxString WithShortcut(const wxString& label, int command);

// `label` followed by a tab and the key that sends the editor action
// `action`; `label` alone when no key sends it.
wxString WithActionShortcut(const wxString& label, int action);
