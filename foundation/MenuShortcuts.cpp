#include "foundation/MenuShortcuts.h"

#include <wx/defs.h>

const std::vector<MenuShortcut>& GetMenuShortcuts()
{
    // Ctrl+Q and Ctrl+Shift+S are the keys the toolkit shows beside "Programm
    // beenden" and "Speichern unter..." on its own; they work here as well.
    static const std::vector<MenuShortcut> shortcuts = {
        {wxID_NEW, wxACCEL_CTRL, 'N', true},
        {wxID_OPEN, wxACCEL_CTRL, 'O', true},
        {wxID_SAVE, wxACCEL_CTRL, 'S', true},
        {wxID_SAVEAS, wxACCEL_CTRL | wxACCEL_SHIFT, 'S', true},
        {wxID_EXIT, wxACCEL_CTRL, 'Q', true},
        {wxID_REDO, wxACCEL_CTRL, 'Y', true},
        {wxID_UNDO, wxACCEL_CTRL, 'Z', true},
        {wxID_SELECTALL, wxACCEL_CTRL, 'A', true},
        {wxID_CUT, wxACCEL_CTRL, 'X', true},
        {wxID_COPY, wxACCEL_CTRL, 'C', true},
        {wxID_PASTE, wxACCEL_CTRL, 'V', true},
        {wxID_ABOUT, wxACCEL_CTRL, 'I', true},
        // The page canvas deletes the selected boxes itself: in the frame's
        // table the key would be taken from every text field of the window.
        {wxID_DELETE, wxACCEL_NORMAL, WXK_DELETE, false},
    };
    return shortcuts;
}

const MenuShortcut* FindMenuShortcut(int command)
{
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        if (shortcut.command == command)
            return &shortcut;
    }
    return nullptr;
}

std::vector<wxAcceleratorEntry> FrameAcceleratorEntries()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        if (shortcut.inFrame)
            entries.emplace_back(shortcut.flags, shortcut.keyCode, shortcut.command);
    }
    return entries;
}

wxString ShortcutSuffix(int command)
{
    const MenuShortcut* shortcut = FindMenuShortcut(command);
    if (!shortcut)
        return wxString();
    return "\t" + wxAcceleratorEntry(shortcut->flags, shortcut->keyCode).ToRawString();
}

wxString WithShortcut(const wxString& label, int command)
{
    return label + ShortcutSuffix(command);
}
