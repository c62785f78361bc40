// The editor actions: what the edit menu, the page browser's toolbar, the
// context menus and the page canvas's keys ask of the editor view, as the int
// of an EVT_EDITOR_ACTION (foundation/ProgramEvents.h). The key table
// (MenuShortcuts.h) names the codes its keys send; the editor's command table
// (editor/EditorCommand.h) says what each code does.
#pragma once

#include "foundation/ProgramEvents.h"

// The int of EVT_EDITOR_ACTION, numbered from 0 in this order; the editor
// view ignores any other value.
enum EditorAction : int {
    kEditorNewImageBox = 0,
    kEditorNewTextBox,
    kEditorSelectAll,
    kEditorDuplicate,
    kEditorCopy,
    kEditorCut, // copy, then delete when the copy succeeded
    kEditorPaste,
    kEditorUndo,
    kEditorRedo,
    kEditorDelete,
    kEditorBringToFront, // the single selected box
    kEditorSendToBack,
    kEditorRemoveBackground,
    kEditorChooseBackgroundColour,
    kEditorRemoveImage, // of the single selected image box
    kEditorEditSelection,
    kEditorToggleSnapping,
    kEditorAlignLeft,
    kEditorAlignRight,
    kEditorCentreHorizontally,
    kEditorAlignTop,
    kEditorAlignBottom,
    kEditorCentreVertically,
    kEditorNudgeLeft,  // (-1, 0)
    kEditorNudgeRight, // (+1, 0)
    kEditorNudgeDown,  // (0, +1)
    kEditorNudgeUp,    // (0, -1)
    kEditorToggleGrid,
};
inline constexpr int kEditorActionCount = kEditorToggleGrid + 1;

inline bool IsEditorAction(int code)
{
    return code >= 0 && code < kEditorActionCount;
}

// Hands the editor action `code` to the handler of the current editor view,
// which processes it before this returns: the one way the edit menu, the
// page browser's toolbar and the canvas's keys reach the editor.
inline void SendEditorAction(wxEvtHandler& view, int code)
{
    wxCommandEvent action(EVT_EDITOR_ACTION, 0);
    action.SetInt(code);
    view.ProcessEvent(action);
}

// No editor action: what a key or a menu item that sends none carries.
inline constexpr int kNoEditorAction = -1;
