#include "shop/UserPrefsStore.h"

#include "foundation/SafeFileWriter.h"
#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"
#include "resources/ResourceStore.h"
#include "shop/UserPrefsParser.h"

#include <wx/wfstream.h>

namespace {

std::unique_ptr<UserPrefs> ReadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return nullptr;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return nullptr;
    UserPrefsParser reader;
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return nullptr;
    return reader.TakeUserPrefs();
}

} // namespace

UserPrefsStore::UserPrefsStore(const wxString& path) : path_(path)
{
}

UserPrefsStore::~UserPrefsStore() = default;

bool UserPrefsStore::Load()
{
    prefs_ = ReadFile(path_);
    const bool fromFile = prefs_ != nullptr;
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

bool UserPrefsStore::Save()
{
    if (!prefs_)
        return false;
    // Written beside the old file and put in its place only when complete:
    // a crash or a full disk must not lose the customer data, the history or
    // the cart list.
    SafeFileWriter file(path_);
    file.SetFileMode(0600);
    if (!file.IsOk())
        return false;
    bool ok;
    {
        XMLWriter writer(file.GetStream());
        ok = prefs_->WriteXML(writer);
        writer.Flush(); // the writer collects its bytes
    }
    return ok && file.GetStream().IsOk() && file.Commit();
}

void UserPrefsStore::ClearCountries()
{
    if (prefs_)
        prefs_->ClearCountries();
}
