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
//                            at once by the current editor view; the codes
//                            and their sender are in
//                            document/EditorActions.h.
//   EVT_CROP_CHANGED         the crop box's window id / 0 / - / none.
//   EVT_HOST_SHOWN           a wizard host, sent to its parent once its first
//                            page is on the screen / 0 / - / none.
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
wxDECLARE_EVENT(EVT_HOST_SHOWN, wxCommandEvent);

// The int of EVT_APP_START.
enum AppStartMode : int {
    kAppStartOpenFile = 0,
    kAppStartNewFromFile = 1,
};
