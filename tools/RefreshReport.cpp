// Prints what a start-up refresh of an installation would do against a
// server, changing nothing: the state of the price and template caches and
// whether a fresh download would replace them, whether the update check is
// due, and for the update list every file that differs and why.
//
//   refresh-report INSTALLATION-FOLDER PROFILE-FOLDER SERVER-ADDRESS
//
// The client record's addresses are asked on SERVER-ADDRESS (scheme, host
// and port taken from it, paths kept), e.g. http://127.0.0.1:18080/ for the
// demo server. PROFILE-FOLDER is the per-user folder (".../vellora/").
// Downloads go to temporary files that are removed again.
#include "shell/DownloadLimits.h"
#include "shell/ProgramUpdate.h"
#include "shell/ServerRefresh.h"
#include "foundation/TempFile.h"
#include "transfer/TransferSetup.h"
#include "transfer/Url.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateCheck.h"
#include "resources/UpdateList.h"
#include "shop/PriceParser.h"
#include "shop/SimplePriceModel.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

void Line(const wxString& text)
{
    std::printf("%s\n", text.utf8_str().data());
}

wxString WithSlash(const wxString& folder)
{
    return folder.empty() || folder.Last() == '/' ? folder : folder + L"/";
}

// `address` with the scheme, host and port of `server`.
Url OnServer(const wxString& address, const Url& server)
{
    Url url(address);
    url.scheme = server.scheme;
    url.host = server.host;
    url.port = server.port;
    return url;
}

// Downloads `url` into `file`; false when nothing complete arrived.
bool Fetch(const Url& url, const TempFile& file)
{
    std::unique_ptr<FileDownload> download = CreateFileDownload(url, wxString(), wxString());
    download->SetTimeout(30);
    // Bounded as the designer's start-up bounds the lists.
    download->SetSizeLimit(kListDownloadLimit);
    download->SetTimeLimit(GetAnswerTimeLimit());
    return !file.GetPath().empty() && download->Download(file.GetPath());
}

bool FileReads(const wxString& path, bool (*reads)(wxInputStream&))
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFileInputStream stream(path);
    return stream.IsOk() && reads(stream);
}

void ReportList(const char* title, const wxString& cache, const Url& url,
                bool (*reads)(wxInputStream&))
{
    Line(wxString::Format("%s: %s", title, url.ToString()));
    if (!wxFileName::FileExists(cache))
        Line("  Cache fehlt: " + cache);
    else
        Line(wxString::Format("  Cache %s: %s", FileReads(cache, reads) ? "lesbar" : "unlesbar",
                              cache));
    TempFile download("vlr");
    if (!Fetch(url, download))
        Line("  keine Antwort: Cache bleibt");
    else if (!FileReads(download.GetPath(), reads))
        Line("  Antwort ist keine Liste: Cache bleibt");
    else
        Line("  Antwort lesbar: ersetzt den Cache");
}

void ReportPriceExpiry(const wxString& cache)
{
    if (!wxFileName::FileExists(cache))
        return;
    wxFileInputStream stream(cache);
    std::unique_ptr<SimplePriceModel> model = stream.IsOk() ? ParsePriceList(stream) : nullptr;
    if (model)
        Line(model->IsExpired() ? "  Preise im Cache abgelaufen" : "  Preise im Cache aktuell");
}

const wchar_t* StateText(UpdateFileState state)
{
    switch (state) {
    case UpdateFileState::kCurrent: return L"aktuell";
    case UpdateFileState::kMissing: return L"fehlt in der Installation";
    case UpdateFileState::kChanged: return L"anders als installiert";
    case UpdateFileState::kRefusedSource: return L"Quelle abgelehnt (Liste wird verworfen)";
    case UpdateFileState::kRefusedTarget: return L"Ziel abgelehnt (Liste wird verworfen)";
    }
    return L"";
}

void ReportUpdate(const wxString& installDir, const UserPrefs& prefs, const Url& url,
                  uint32_t clientId)
{
    const bool due = IsUpdateCheckDue(prefs, time(nullptr));
    Line(wxString::Format(L"Update-Prüfung: %s (letzte %ld, Abstand %ld s)",
                          due ? L"fällig" : L"nicht fällig", static_cast<long>(prefs.lastUpdate),
                          static_cast<long>(prefs.checkInterval)));
    Line("Update-Liste: " + url.ToString());
    TempFile download("vlr");
    if (!Fetch(url, download)) {
        Line("  keine Antwort");
        return;
    }
    const std::unique_ptr<UpdateData> entry = ReadUpdateEntry(download.GetPath(), clientId);
    const std::unique_ptr<UpdateData> installed = ReadUpdateEntry(
        installDir + ResourceStore::GetFileName(ResourceStore::kUpdateListFile), clientId);
    if (!entry) {
        Line(L"  kein Eintrag für diesen Kunden und diese Plattform: kein Update");
        return;
    }
    if (!installed)
        Line(L"  update.xml fehlt oder ohne Eintrag: jedes Update ist nötig");
    const wxString address = url.ToString();
    for (const UpdateFileCheck& check :
         CheckUpdateFiles(*entry, installed.get(), installDir,
                          [&address](const wxString& src) { return IsAllowedSource(src, address); }))
        Line(wxString::Format("  %s: %s", check.dst, StateText(check.state)));
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    wxLogNull quiet;
    if (!wx.IsOk() || argc != 4) {
        std::fprintf(stderr,
                     "usage: refresh-report INSTALLATION-FOLDER PROFILE-FOLDER SERVER-ADDRESS\n");
        return 2;
    }
    const wxString installDir = WithSlash(wxString::FromUTF8(argv[1]));
    const wxString profile = WithSlash(wxString::FromUTF8(argv[2]));
    const Url server(wxString::FromUTF8(argv[3]));
    ResourceStore::SetInstallDirectory(installDir);
    const Mandant* client = ResourceStore::GetMandant();
    if (!client) {
        std::fprintf(stderr, "refresh-report: no client record in %s\n", argv[1]);
        return 1;
    }
    Line(wxString::Format("Kunde: %s/%s (%u)", client->GetName(), client->GetOrigin(),
                          client->GetId()));

    const wxString priceCache = profile + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile);
    ReportList("Preisliste", priceCache, OnServer(client->GetPriceURL(), server),
               &ReadsAsPriceList);
    ReportPriceExpiry(priceCache);
    ReportList("Vorlagenliste",
               profile + ResourceStore::GetFileName(ResourceStore::kTemplateCacheFile),
               OnServer(client->GetTemplateURL(), server), &ReadsAsTemplateList);

    // Reading the preferences writes nothing.
    UserPrefsStore prefs(profile + ResourceStore::GetFileName(ResourceStore::kPreferencesFile));
    prefs.Load();
    ReportUpdate(installDir, *prefs.GetUserPrefs(), OnServer(client->GetUpdateURL(), server),
                 client->GetId());
    return 0;
}
