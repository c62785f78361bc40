/*
 * Keeps the key table and derives every use of it by walking the rows in order. Menu labels go
 * through FindShortcut and SuffixOf, which turn a command or action into a tab and key text.
 * Accelerator tables are built by filtering the rows on their scope, and the canvas looks up its
 * action by key code. A new key therefore needs just one row with the right scope.
 */
#include "document/MenuShortcuts.h"

#include <wx/defs.h>

// Built on the first call and constant afterwards, so the row pointers FindShortcut hands out stay
// valid between calls.
const std::vector<MenuShortcut>& GetMenuShortcuts()
{
    // Ctrl+Q and Ctrl+Shift+S are the keys the toolkit shows beside "Programm
    // beenden" and "Speichern unter..." on its own; they work here as well.
    static const std::vector<MenuShortcut> shortcuts = {
        {wxID_NEW, kNoEditorAction, wxACCEL_CTRL, 'N', KeyScope::kFrame},
        {wxID_OPEN, kNoEditorAction, wxACCEL_CTRL, 'O', KeyScope::kFrame},
        {wxID_SAVE, kNoEditorAction, wxACCEL_CTRL, 'S', KeyScope::kFrame},
        {wxID_SAVEAS, kNoEditorAction, wxACCEL_CTRL | wxACCEL_SHIFT, 'S', KeyScope::kFrame},
        {wxID_EXIT, kNoEditorAction, wxACCEL_CTRL, 'Q', KeyScope::kFrame},
        {wxID_REDO, kNoEditorAction, wxACCEL_CTRL, 'Y', KeyScope::kFrame},
        {wxID_UNDO, kNoEditorAction, wxACCEL_CTRL, 'Z', KeyScope::kFrame},
        {wxID_SELECTALL, kEditorSelectAll, wxACCEL_CTRL, 'A', KeyScope::kFrame},
        {wxID_CUT, kEditorCut, wxACCEL_CTRL, 'X', KeyScope::kFrame},
        {wxID_COPY, kEditorCopy, wxACCEL_CTRL, 'C', KeyScope::kFrame},
        {wxID_PASTE, kEditorPaste, wxACCEL_CTRL, 'V', KeyScope::kFrame},
        {wxID_ABOUT, kNoEditorAction, wxACCEL_CTRL, 'I', KeyScope::kFrame},
        // The main window pages only while its design page is shown; the
        // preview always.
        {wxID_NONE, kNoEditorAction, wxACCEL_NORMAL, WXK_PAGEUP, KeyScope::kPaging, kPreviousView},
        {wxID_NONE, kNoEditorAction, wxACCEL_NORMAL, WXK_PAGEDOWN, KeyScope::kPaging, kNextView},
        {wxID_NONE, kNoEditorAction, wxACCEL_NORMAL, WXK_HOME, KeyScope::kPaging, kFirstView},
        {wxID_NONE, kNoEditorAction, wxACCEL_NORMAL, WXK_END, KeyScope::kPaging, kLastView},
        // The page canvas deletes the selected boxes itself: in the frame's
        // table the key would be taken from every text field of the window.
        {wxID_DELETE, kEditorDelete, wxACCEL_NORMAL, WXK_DELETE, KeyScope::kCanvas},
        // The arrows move the selected boxes by 1 mm.
        {wxID_NONE, kEditorNudgeLeft, wxACCEL_NORMAL, WXK_LEFT, KeyScope::kCanvas},
        {wxID_NONE, kEditorNudgeRight, wxACCEL_NORMAL, WXK_RIGHT, KeyScope::kCanvas},
        {wxID_NONE, kEditorNudgeDown, wxACCEL_NORMAL, WXK_DOWN, KeyScope::kCanvas},
        {wxID_NONE, kEditorNudgeUp, wxACCEL_NORMAL, WXK_UP, KeyScope::kCanvas},
    };
    return shortcuts;
}

const MenuShortcut* FindShortcut(int MenuShortcut::*field, int value)
{
    // Rows hold these values in fields they leave empty: without the test, wxID_NONE would find
    // the Page Up row. All three are refused whichever field is searched, so no real id, action or
    // move may equal one of them.
    if (value == wxID_NONE || value == kNoEditorAction || value == kNoPageMove)
        return nullptr;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        if (shortcut.*field == value)
            return &shortcut;
    }
    return nullptr;
}

int CanvasActionOfKey(int keyCode)
{
    // wxWidgets reports 0 (WXK_NONE) for a key without a code of its own.
    if (keyCode == 0)
        return kNoEditorAction;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        // Modifiers are not compared: WXK_LEFT gives kEditorNudgeLeft whatever else is held.
        // WXK_HOME gives nothing, as its scope is kPaging.
        if (shortcut.scope == KeyScope::kCanvas && shortcut.keyCode == keyCode)
            return shortcut.action;
    }
    return kNoEditorAction;
}

std::vector<wxAcceleratorEntry> FrameAcceleratorEntries()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        // Scope decides, not the command id: the Delete row has wxID_DELETE and still stays out.
        if (shortcut.scope == KeyScope::kFrame)
            entries.emplace_back(shortcut.flags, shortcut.keyCode, shortcut.command);
    }
    return entries;
}

std::vector<wxAcceleratorEntry> PageKeyEntries(const PageMoveCommands& commands)
{
    std::vector<wxAcceleratorEntry> entries;
    for (const MenuShortcut& shortcut : GetMenuShortcuts()) {
        // The move indexes the array unchecked, so a kPaging row must name a move from 0 to 3.
        // Page Down, kNextView, sends commands[1].
        if (shortcut.scope == KeyScope::kPaging)
            entries.emplace_back(shortcut.flags, shortcut.keyCode,
                                 commands[size_t(shortcut.pageMove)]);
    }
    return entries;
}

namespace {

wxString SuffixOf(const MenuShortcut* shortcut)
{
    if (!shortcut)
        return wxString();
    // For wxID_SAVEAS this gives a tab and "Ctrl+Shift+S".
    return "\t" + wxAcceleratorEntry(shortcut->flags, shortcut->keyCode).ToRawString();
}

} // namespace

wxString ShortcutSuffix(int command)
{
    return SuffixOf(FindShortcut(&MenuShortcut::command, command));
}

wxString WithShortcut(const wxString& label, int command)
{
    return label + ShortcutSuffix(command);
}

wxString WithActionShortcut(const wxString& label, int action)
{
    // Searching by action also reaches keys without a command id, such as the arrows.
    return label + SuffixOf(FindShortcut(&MenuShortcut::action, action));
}
