// The keys of the designer's commands, each declared once, in one table:
// the main window builds its accelerator table from it, the page canvas
// takes its own keys from it, and every menu item that shows a key takes the
// key's text from it, so a key a menu shows is a key that works. A row names
// its command by the toolkit's standard id (wxID_CUT, wxID_UNDO ...) and, for
// a command the editor runs, by the editor action code it sends
// (ProgramEvents.h); the editor's command table (editor/EditorCommand.h)
// finds a command's key here by that code. The table lives this low so that
// the command processor's undo and redo labels read it too.
//
// Key texts go to the toolkit in its own untranslated spelling ("Ctrl+X",
// "Del"), which it reads under every locale; the menu then shows them in the
// user's language ("Strg+X", "Entf" on a German desktop). A translated
// spelling in the code would be understood only where the toolkit's
// translation has it. GUI thread only.
#pragma once

#include <wx/accel.h>
#include <wx/string.h>

#include <vector>

// The `action` of a key that sends no editor action code.
inline constexpr int kNoEditorAction = -1;

struct MenuShortcut {
    int command;  // the toolkit's id of the command; wxID_NONE for none
    int action;   // the editor action code the key sends, or kNoEditorAction
                  // (the undo and redo keys go to the document manager)
    int flags;    // wxACCEL_CTRL, wxACCEL_SHIFT ... or wxACCEL_NORMAL
    int keyCode;  // a capital letter or a WXK_ code
    bool inFrame; // the main window's accelerator table answers it; the
                  // others are the page canvas's own keys
};

// Every command with a key, in the order the main window lists them.
const std::vector<MenuShortcut>& GetMenuShortcuts();

// The key of `command`, or null when it has none.
const MenuShortcut* FindMenuShortcut(int command);
// The key that sends the editor action `action`, or null when none does.
const MenuShortcut* FindActionShortcut(int action);
// The editor action a key of the page canvas sends; kNoEditorAction for any
// other key.
int CanvasActionOfKey(int keyCode);

// The entries of the main window's accelerator table (inFrame), each
// sending its command as a menu event.
std::vector<wxAcceleratorEntry> FrameAcceleratorEntries();

// "\tCtrl+X": a tab and the key of `command` in the toolkit's spelling, as
// menu labels end; empty when the command has no key.
wxString ShortcutSuffix(int command);

// `label` followed by ShortcutSuffix(command).
wxString WithShortcut(const wxString& label, int command);

// `label` followed by a tab and the key that sends the editor action
// `action`; `label` alone when no key sends it.
wxString WithActionShortcut(const wxString& label, int action);
