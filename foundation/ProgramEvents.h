// The designer's own command-event types: how its windows, dialogs and worker
// threads talk to each other. Declared here once for the whole program;
// senders and handlers live with their windows.
//
// Every type is a wxCommandEvent. Each variable is made during static
// initialisation; a static event table elsewhere may be built before or after
// it, which is safe because wx's table entries keep a reference to the
// variable and read its value only when they dispatch.
//
// What each event carries (id / int / string / event object):
//   EVT_APP_START            0 / 0 open the file, 1 new document from it / the
//                            book-file path, empty for none / none.
//                            Queued to the main window. The path travels in
//                            the event's own string, so an event that is
//                            never handled leaves nothing to free.
//   EVT_VIEW_UPDATED         0 / 0 / - / the view. Queued to the view's canvas.
//   EVT_PAGE_NAVIGATION      0 / the page picked / - / the navigator. Queued to
//                            the navigator, reaches the main window upwards.
//   EVT_ELEMENT_SELECTED     client data: the element to show, or null.
//   EVT_PREVIEW_CLOSED       0 / index of the view shown last / - / none.
//   EVT_IMAGE_FOLDER_CHANGED the chooser's window id / 0 / - / the chooser.
//   EVT_CART_CHANGED         0 / 0 / - / none. Reaches the enclosing page.
//   EVT_TASK_PROGRESS        0 / progress on the task's scale / - / none;
//                            the image loader hands its loaded image proxy
//                            over in the client data.
//   EVT_TASK_FINISHED        0 / 1 success, 0 failure / - / none.
//   EVT_EDITOR_ACTION        0 / an EditorAction code / - / none. Processed
//                            at once by the current editor view.
//   EVT_CROP_CHANGED         the crop box's window id / 0 / - / none.
//
// EVT_TASK_PROGRESS and EVT_TASK_FINISHED are made on worker threads and only
// ever queued (wxQueueEvent); all others are made and handled on the GUI
// thread. A task is started with the pair (finished first, then progress)
// and a scale.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(EVT_APP_START, wxCommandEvent);
wxDECLARE_EVENT(EVT_VIEW_UPDATED, wxCommandEvent);
wxDECLARE_EVENT(EVT_PAGE_NAVIGATION, wxCommandEvent);
wxDECLARE_EVENT(EVT_ELEMENT_SELECTED, wxCommandEvent);
wxDECLARE_EVENT(EVT_PREVIEW_CLOSED, wxCommandEvent);
wxDECLARE_EVENT(EVT_IMAGE_FOLDER_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_CART_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TASK_PROGRESS, wxCommandEvent);
wxDECLARE_EVENT(EVT_TASK_FINISHED, wxCommandEvent);
wxDECLARE_EVENT(EVT_EDITOR_ACTION, wxCommandEvent);
wxDECLARE_EVENT(EVT_CROP_CHANGED, wxCommandEvent);

// The int of EVT_APP_START.
enum AppStartMode : int {
    kAppStartOpenFile = 0,
    kAppStartNewFromFile = 1,
};

// The int of EVT_EDITOR_ACTION; the editor view ignores any other value.
enum EditorAction : int {
    kEditorNewImageBox = 0,
    kEditorNewTextBox = 1,
    kEditorSelectAll = 2,
    kEditorDuplicate = 3,
    kEditorCopy = 4,
    kEditorCut = 5, // copy, then delete when the copy succeeded
    kEditorPaste = 6,
    kEditorUndo = 7,
    kEditorRedo = 8,
    kEditorDelete = 9,
    kEditorBringToFront = 10, // the single selected box
    kEditorSendToBack = 11,
    kEditorRemoveBackground = 12,
    kEditorChooseBackgroundColour = 13,
    kEditorRemoveImage = 14, // of the single selected image box
    kEditorEditSelection = 15,
    kEditorToggleSnapping = 16,
    kEditorAlignLeft = 17,
    kEditorAlignRight = 18,
    kEditorCentreHorizontally = 19,
    kEditorAlignTop = 20,
    kEditorAlignBottom = 21,
    kEditorCentreVertically = 22,
    kEditorNudgeLeft = 23,  // (-1, 0)
    kEditorNudgeRight = 24, // (+1, 0)
    kEditorNudgeDown = 25,  // (0, +1)
    kEditorNudgeUp = 26,    // (0, -1)
    kEditorToggleGrid = 27,
};
inline constexpr int kEditorActionCount = 28;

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
