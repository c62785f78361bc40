// Holds the one UserPrefs of the process and moves it to and from the
// preferences file ("vellora.xml" in the per-user data folder).
//
// Use: the application shell creates the store with the file's path and
// calls Open at once (the result may be ignored: afterwards the store always
// holds usable preferences), Save whenever the customer would miss a change
// (a server refresh, a book put into the cart, an order handed over, a book
// opened or saved) and at exit, and hands GetUserPrefs to every part that
// asks. Tools that only read the preferences call Load, which changes no
// file. The price-list store rebuilds the country table through
// ClearCountries and UserPrefs::MergeCountry. GUI thread only, and Open and
// Save only in the one designer that runs on the profile.
//
// The file holds personal data and the shortened bank data: it is written
// with mode 0600, safely (a failed save leaves the previous file as it was),
// and its content is never logged. Each save keeps the file it replaces as
// "<name>.vorher" beside it. A file that exists but does not read as
// preferences (cut short, empty, garbage) is never overwritten: it is moved
// aside to "<name>.defekt" (Open, or the first Save), and the backup's
// preferences are taken when they read, else the defaults. A missing file
// takes the backup's preferences too; the backup stays as it is until a
// save replaces a file that is there.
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

    // The designer's load: tidies what a save killed between its steps left
    // beside the file (SafeFileWriter::TidyInterrupted), Load, and a damaged
    // file put aside. Answers as Load.
    bool Open();
    // Reads the file into new preferences, replacing the held ones. True
    // when they came from the file; otherwise the store holds the defaults,
    // or the backup's preferences when the file is missing or does not read
    // as preferences (malformed, another root) and the backup reads, and
    // answers false. Changes no file.
    // Either way the customer data then has a client id, and a mandant and
    // origin (those of the client record where it had none).
    bool Load();
    // Writes the held preferences; true when the whole file was written and
    // put in place. False before the first Load, when the folder is missing
    // or a write fails; the previous file then stays untouched.
    bool Save();
    // What to tell the customer about the last Save that failed: that the
    // preferences were not saved, why (a full or read-only disk, with the
    // folder; else the file), and that the next change tries again.
    wxString GetSaveFailureText() const;

    // The held preferences; null before the first Load.
    UserPrefs* GetUserPrefs() { return prefs_.get(); }
    const UserPrefs* GetUserPrefs() const { return prefs_.get(); }
    const wxString& GetPath() const { return path_; }
    // The previous version that each save keeps: "<path>.vorher".
    wxString GetBackupPath() const;
    // Where a damaged file that the last Load met was put aside; empty
    // while it was not (or when there was none).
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
    int saveError_ = 0; // errno of the last Save that failed, 0 when unknown
};
