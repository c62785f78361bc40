// Holds the one UserPrefs of the process and moves it to and from the
// preferences file ("vellora.xml" in the per-user data folder).
//
// Use: the application shell creates the store with the file's path and
// calls Load at once (the result may be ignored: afterwards the store always
// holds usable preferences), Save whenever the customer would miss a change
// (a server refresh, a book put into the cart, an order handed over, a book
// opened or saved) and at exit, and hands GetUserPrefs to every part that
// asks. The price-list store rebuilds the country table through
// ClearCountries and UserPrefs::MergeCountry. GUI thread only, and only in
// the one designer that runs on the profile (Load tidies what a killed save
// left).
//
// The file holds personal data and the shortened bank data: it is written
// with mode 0600, safely (a failed save leaves the previous file as it was),
// and its content is never logged. Each save keeps the file it replaces as
// "<name>.vorher" beside it. A file that exists but does not read as
// preferences (cut short, empty, garbage) is never overwritten: Load moves
// it aside to "<name>.defekt" and takes the backup's preferences when
// they read, else the defaults.
#pragma once

#include "shop/UserPrefs.h"

#include <wx/string.h>

#include <memory>

class UserPrefsStore {
public:
    explicit UserPrefsStore(const wxString& path);
    ~UserPrefsStore();
    UserPrefsStore(const UserPrefsStore&) = delete;
    UserPrefsStore& operator=(const UserPrefsStore&) = delete;

    // Reads the file into new preferences, replacing the held ones. True
    // when they came from the file; on a missing, unreadable or malformed
    // file or another root the store holds the backup's preferences or the
    // defaults and answers false (a damaged file is kept aside first, see
    // above).
    // Either way the customer data then has a client id, and a mandant and
    // origin (those of the client record where it had none).
    bool Load();
    // Writes the held preferences; true when the whole file was written and
    // put in place. False before the first Load, when the folder is missing
    // or a write fails; the previous file then stays untouched.
    bool Save();

    // The held preferences; null before the first Load.
    UserPrefs* GetUserPrefs() { return prefs_.get(); }
    const UserPrefs* GetUserPrefs() const { return prefs_.get(); }
    const wxString& GetPath() const { return path_; }
    // The previous version that each save keeps: "<path>.vorher".
    wxString GetBackupPath() const;
    // Where the last Load put a damaged file aside; empty when it found
    // none (or could not move it, see GetDamagedText).
    const wxString& GetDamagedPath() const { return damagedPath_; }
    // What to tell the customer once about the damaged file the last Load
    // met; empty when it met none.
    wxString GetDamagedText() const;

    // Empties the held preferences' country table (nothing before Load).
    void ClearCountries();

private:
    wxString path_;
    std::unique_ptr<UserPrefs> prefs_;
    bool damaged_ = false;    // the last Load met a damaged file
    bool fromBackup_ = false; // and took the backup's preferences instead
    wxString damagedPath_;
};
