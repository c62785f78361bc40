// The keys of the designer's menu commands, in one table: the main window
// builds its accelerator table from it, and every menu item that shows a key
// takes the key's text from it, so a key a menu shows is a key that works.
// Commands are named by the toolkit's standard ids (wxID_CUT, wxID_UNDO ...).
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

struct MenuShortcut {
    int command;  // the toolkit's id of the command
    int flags;    // wxACCEL_CTRL, wxACCEL_SHIFT ... or wxACCEL_NORMAL
    int keyCode;  // a capital letter or a WXK_ code
    bool inFrame; // the main window's accelerator table answers it; the
                  // others are the page canvas's own keys
};

// Every command with a key, in the order the main window lists them.
const std::vector<MenuShortcut>& GetMenuShortcuts();

// The key of `command`, or null when it has none.
const MenuShortcut* FindMenuShortcut(int command);

// The entries of the main window's accelerator table (inFrame), each
// sending its command as a menu event.
std::vector<wxAcceleratorEntry> FrameAcceleratorEntries();

// "\tCtrl+X": a tab and the key of `command` in the toolkit's spelling, as
// menu labels end; empty when the command has no key.
wxString ShortcutSuffix(int command);

// `label` followed by ShortcutSuffix(command).
wxString WithShortcut(const wxString& label, int command);
