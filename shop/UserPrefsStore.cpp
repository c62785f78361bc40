#include "shop/UserPrefsStore.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileSystem.h"
#include "resources/ResourceStore.h"
#include "shop/UserPrefsParser.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

// The preferences in the file at `path`; null when there are none.
// `damaged` tells whether the file opened but did not read as preferences.
std::unique_ptr<UserPrefs> ReadFile(const wxString& path, bool* damaged)
{
    *damaged = false;
    if (!IsRegularFile(ToUTF8(path)))
        return nullptr;
    wxLogNull quiet;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return nullptr;
    UserPrefsParser reader;
    StatefulParser parser(&reader);
    std::unique_ptr<UserPrefs> prefs;
    if (parser.Parse(stream))
        prefs = reader.TakeUserPrefs();
    *damaged = prefs == nullptr;
    return prefs;
}

// Moves the damaged file at `path` to a free name "<path>.defekt" (then
// "-2", "-3", ...), so that neither a save nor a later damage replaces it.
// The new path, or empty when it could not be moved.
wxString PutAside(const wxString& path)
{
    for (int number = 1; number < 100; ++number) {
        const wxString aside =
            path + (number == 1 ? wxString(L".defekt") : wxString::Format(L".defekt-%d", number));
        if (IsRegularFile(ToUTF8(aside)))
            continue;
        return RenameFile(ToUTF8(path), ToUTF8(aside)) ? aside : wxString();
    }
    return wxString();
}

} // namespace

UserPrefsStore::UserPrefsStore(const wxString& path) : path_(path)
{
}

UserPrefsStore::~UserPrefsStore() = default;

wxString UserPrefsStore::GetBackupPath() const
{
    return path_ + L".vorher";
}

bool UserPrefsStore::Open()
{
    // A save killed between its steps may have left the last version only
    // under a hidden name.
    SafeFileWriter::TidyInterrupted(path_, GetBackupPath());
    const bool fromFile = Load();
    // The address, the recent books and the cart list must not be replaced
    // by defaults at the next save without a trace.
    if (damaged_)
        damagedPath_ = PutAside(path_);
    return fromFile;
}

bool UserPrefsStore::Load()
{
    damaged_ = false;
    fromBackup_ = false;
    damagedPath_.clear();
    prefs_ = ReadFile(path_, &damaged_);
    const bool fromFile = prefs_ != nullptr;
    // A file that is gone (a run killed after its damage was put aside, or
    // removed by hand) leaves the backup as the last whole version.
    if (damaged_ || (!prefs_ && !IsRegularFile(ToUTF8(path_)))) {
        bool backupDamaged = false;
        prefs_ = ReadFile(GetBackupPath(), &backupDamaged);
        fromBackup_ = prefs_ != nullptr;
    }
    if (!prefs_)
        prefs_ = std::make_unique<UserPrefs>();
    CustomerData& customer = prefs_->customerData;
    customer.EnsureClientId();
    if (const Mandant* mandant = ResourceStore::GetMandant()) {
        if (customer.mandant <= 0)
            customer.mandant = static_cast<int32_t>(mandant->GetId());
        if (customer.origin.empty())
            customer.origin = mandant->GetOrigin();
    }
    return fromFile;
}

wxString UserPrefsStore::GetDamagedText() const
{
    if (!damaged_)
        return wxString();
    wxString text = L"Die Datei mit Ihren Einstellungen (Adresse, zuletzt geöffnete Bücher, "
                    L"Warenkorb) war beschädigt und konnte nicht gelesen werden.";
    if (!damagedPath_.empty())
        text += wxString::Format(L"\r\nSie wurde unverändert aufbewahrt als:\r\n%s",
                                 damagedPath_);
    text += fromBackup_ ? L"\r\nDie zuvor gespeicherten Einstellungen werden verwendet."
                        : L"\r\nDie Einstellungen beginnen neu.";
    return text;
}

bool UserPrefsStore::Save()
{
    saveError_ = 0;
    if (!prefs_)
        return false;
    // Written beside the old file and put in its place only when complete:
    // a crash or a full disk must not lose the customer data, the history or
    // the cart list.
    SafeFileWriter file(path_);
    file.SetFileMode(0600);
    bool ok = file.IsOk();
    if (ok) {
        XMLWriter writer(file.GetStream());
        ok = prefs_->WriteXML(writer);
        writer.Flush(); // the writer collects its bytes
    }
    ok = ok && file.GetStream().IsOk();
    if (ok) {
        // A damaged file is never replaced without a trace; one that cannot
        // be put aside must not become the backup in place of the last good
        // version.
        if (damaged_ && damagedPath_.empty() && IsRegularFile(ToUTF8(path_)))
            damagedPath_ = PutAside(path_);
        ok = damaged_ && damagedPath_.empty() ? file.Commit()
                                              : file.CommitKeepingPrevious(GetBackupPath());
    }
    if (!ok)
        saveError_ = file.GetErrorNumber();
    return ok;
}

wxString UserPrefsStore::GetSaveFailureText() const
{
    const wxString folder = wxFileName(path_).GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX);
    wxString cause = WriteFailureText(saveError_, folder);
    if (cause.empty())
        cause = wxString::Format(L"Die Datei %s kann nicht geschrieben werden.", path_);
    return L"Ihre Einstellungen (Adresse, zuletzt geöffnete Bücher, Warenkorb) konnten nicht "
           L"gespeichert werden.\r\n" +
           cause + L"\r\nBei der nächsten Änderung wird es erneut versucht.";
}

void UserPrefsStore::ClearCountries()
{
    if (prefs_)
        prefs_->ClearCountries();
}
