// The designer's start-up after the command line and its shut-down, as the
// application object runs them (DesignerApp): the one designer of the
// profile, the memory check, the client data (with a word about a damaged
// preferences file), the removal of what killed runs left in the temporary
// folder, the server refresh with the hand-over to the update chain, the
// spell checker, the document manager with its file history, the work
// modes, the main window and the start event; at the end the history and
// the preferences are written and the shared layers released.
//
// The process's working folder is never changed: the installation is
// GetInstallDirectory(), and what the user names is resolved against it.
// GUI thread only; every message box is modal, without parent.
#pragma once

#include <wx/string.h>

#include <ctime>
#include <memory>

class Application;
class InstanceLock;
class wxArrayString;
class wxFileHistoryBase;
class wxWindow;

// The program's own name: captions until the client record is read.
inline constexpr char kDesignerName[] = "Vellora-Designer";

// Less than 128 MiB available: the memory message, false. Otherwise the
// image memory budget becomes the available MiB, at most 640, and true.
bool CheckAvailableMemory(Application& app);

// Makes this run the one designer of the user's profile (preferences and
// cart): the answer holds the claim for as long as it lives, a lock on
// "designer.lock" in the profile that the system drops when the designer
// ends, however it ends. When another designer holds it, tells the customer
// that the designer is already running and answers null; the caller then
// ends before it reads or writes anything of the profile. A claim of a
// killed designer never counts, and no content or permissions of the lock
// file switch the rule off. Where the lock file cannot be made (a read-only
// or full profile folder) the claim is the profile folder's lock, without
// a word; where something other than a file has its name (a folder, a
// link, a FIFO, a device), it is never opened, the claim is the folder's
// lock, and the customer is told once, with the folder. When no claim can
// be made at all (a file system that locks nothing), tells the customer
// that a second designer goes unnoticed and answers the lock all the same:
// the designer works on.
std::unique_ptr<InstanceLock> ClaimProfile();

// Tells the customer, once, that the preferences file was damaged and where
// it was kept (UserPrefsStore::GetDamagedText), after writing the
// preferences that took its place; nothing otherwise.
void ReportDamagedPreferences(Application& app);

// Whether the per-user folder exists (it is made when missing); when it
// cannot be made, a warning that nothing of this run will be kept, and
// false. Start-up goes on with defaults either way.
bool CheckUserDataFolder();

enum class RefreshOutcome {
    kGoOn,       // start-up goes on
    kHandedOver, // the update chain runs: end at once, without shut-down
};
// The server refresh of start-up, `now` in seconds since 1970. A due check
// downloads prices and templates, asks the update server and saves the
// preferences at once; a list to install starts the setup launcher of the
// installation. Not due: only a missing price or template cache is fetched.
// The downloads share one bound of waiting (RefreshTimeBound): each gets
// what the ones before it left, so whatever the server does, start-up
// waits about one download's time limit in all.
RefreshOutcome RefreshServerData(Application& app, time_t now);

// RefreshServerData, then the question for missing or expired prices, under
// that one bound: once it is spent, a "Ja" fails at once with the message
// for a server that does not answer. What is left of the bound is left to
// the first start page's price question.
RefreshOutcome RefreshAtStartUp(Application& app, time_t now);

// Fills `history` so that the first of `files` is the most recent entry.
void FillFileHistory(wxFileHistoryBase& history, const wxArrayString& files);

// Makes the document manager with its one template for book files, at most
// one open document, and the file history from the preferences.
void CreateDocumentManager(Application& app);

// Queues the start event to `window`: with `path` not empty, open that file.
void PostStartEvent(wxWindow* window, const wxString& path);

// Everything from the memory check to the queued start event. False ends
// the program (too little memory, no client data, update chain started);
// then no shut-down is due.
bool StartDesigner(Application& app, const wxString& commandLineDocument);

// The file history into the preferences, the preferences to disk, the
// document manager gone, large images and unheld proxies released, the
// network layer shut. Answers 0.
int ShutDownDesigner(Application& app);
