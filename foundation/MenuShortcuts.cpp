/*
 * Answers each question about a key by a linear search of one static table. The lookups differ
 * only in the column they compare: the command id, the action code, or the key code among rows
 * outside the frame. Label texts go through SuffixOf, which takes the found row or null, so a
 * command without a key needs no special case in the callers. The row pointers handed out point
 * into the static table, so callers must not delete them.
 */
#include "foundation/MenuShortcuts.h"

#include "foundation/ProgramEvents.h"

#include <wx/defs.h>

const std::vector<MenuShortcut>& GetMenuShortcuts()
{
    // Ctrl+Q and Ctrl+Shift+S are the keys the toolkit shows beside "Programm
    // beenden" and "Speichern unter..." on its own; they work here as well.
    static const std::vector<MenuShortcut> shortcuts = {
        {wxID_NEW, kNoEditorAction, wxACCEL_CTRL, 'N', true},
        {wxID_OPEN, kNoEditorAction, wxACCEL_CTRL, 'O', true},
        {wxID_SAVE, kNoEditorAction, wxACCEL_CTRL, 'S', true},
        {wxID_SAVEAS, kNoEditorAction, wxACCEL_CTRL | wxACCEL_SHIFT, 'S', true},
        {wxID_EXIT, kNoEditorAction, wxACCEL_CTRL, 'Q', true},
        {wxID_REDO, kNoEditorAction, wxACCEL_CTRL, 'Y', true},
        {wxID_UNDO, kNoEditorAction, wxACCEL_CTRL, 'Z', true},
        {wxID_SELECTALL, kEditorSelectAll, wxACCEL_CTRL, 'A', true},
        {wxID_CUT, kEditorCut, wxACCEL_CTRL, 'X', true},
        {wxID_COPY, kEditorCopy, wxACCEL_CTRL, 'C', true},
        {wxID_PASTE, kEditorPaste, wxACCEL_CTRL, 'V', true},
        {wxID_ABOUT, kNoEditorAction, wxACCEL_CTRL, 'I', true},
        // The page canvas deletes the selected boxes itself: in the frame's
        // table the key would be taken from every text field of the window.
        {wxID_DELETE, kEditorDelete, wxACCEL_NORMAL, WXK_DELETE, false},
        // The arrows move the selected boxes by one pixel.
        {wxID_NONE, kEditorNudgeLeft, wxACCEL_NORMAL, WXK_LEFT, false},
        {wxID_NONE, kEditorNudgeRight, wxACCEL_NORMAL, WXK_RIGHT, false},
        {wxID_NONE, kEditorNudgeDown, wxACCEL_NORMAL, WXK_DOWN, false},
        {wxID_NONE, kEditorNudgeUp, wxACCEL_NORMAL, WXK_UP, false},
    };
    return shortcuts;
}

const MenuShortcut* FindMenuShortcut(int command)
{
    // The four arrow rows carry wxID_NONE, so without this check a search for "no command" would
    // answer the left arrow's row.
    if (command == wxID_NONE)
        return nullptr;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        if (shortcut.command == command)
            return &shortcut;
    }
    return nullptr;
}

const MenuShortcut* FindActionShortcut(int action)
{
    // Rows such as New and Open share this code; without the check the search would stop at the
    // first row, Ctrl+N.
    if (action == kNoEditorAction)
        return nullptr;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        if (shortcut.action == action)
            return &shortcut;
    }
    return nullptr;
}

int CanvasActionOfKey(int keyCode)
{
    if (keyCode == 0)
        return kNoEditorAction;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        // Only the key code is compared, not the flags. The inFrame test keeps letters out: 'X'
        // gives kNoEditorAction because Ctrl+X is a frame row, while WXK_LEFT gives
        // kEditorNudgeLeft.
        if (!shortcut.inFrame && shortcut.keyCode == keyCode)
            return shortcut.action;
    }
    return kNoEditorAction;
}

std::vector<wxAcceleratorEntry> FrameAcceleratorEntries()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        // A frame row needs a real command id, since the accelerator sends exactly that id; the
        // wxID_NONE rows are all canvas rows.
        if (shortcut.inFrame)
            entries.emplace_back(shortcut.flags, shortcut.keyCode, shortcut.command);
    }
    return entries;
}

namespace {

wxString SuffixOf(const MenuShortcut* shortcut)
{
    if (!shortcut)
        return wxString();
    // The tab is what makes wx read the rest as a key. For wxID_SAVEAS the result is
    // "\tCtrl+Shift+S".
    return "\t" + wxAcceleratorEntry(shortcut->flags, shortcut->keyCode).ToRawString();
}

} // namespace

wxString ShortcutSuffix(int command)
{
    return SuffixOf(FindMenuShortcut(command));
}

wxString WithShortcut(const wxString& label, int command)
{
    return label + ShortcutSuffix(command);
}

wxString WithActionShortcut(const wxString& label, int action)
{
    return label + SuffixOf(FindActionShortcut(action));
}
