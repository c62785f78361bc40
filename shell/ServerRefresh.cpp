/*
 * Fetches the client's two lists into temporary files and lets a file replace a cache only after
 * it has been read successfully. Both downloads take their address from the client record and
 * share one modal helper, whose empty path stands for no address, a failure or a cancel alike. The
 * two ReadsAs functions run the parsers and drop the result, so either fits as the `reads`
 * argument of ReplaceCacheWithList.
 */
#include "shell/ServerRefresh.h"

#include "shell/DownloadDialog.h"
#include "shell/DownloadLimits.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileCopy.h"
#include "transfer/Url.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "resources/TemplatePackageTable.h"
#include "resources/TemplateParser.h"
#include "shop/PriceParser.h"
#include "shop/SimplePriceModel.h"
#include "shop/UserPrefs.h"

#include <wx/app.h>
#include <wx/wfstream.h>

namespace {

wxString DownloadList(const wxString& address)
{
    if (address.empty())
        return wxString();
    DownloadDialog dialog(Url(address), wxString(), wxString(), nullptr,
                          wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                          kListDownloadLimit);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetFileName();
}

} // namespace

bool IsUpdateCheckDue(const UserPrefs& prefs, time_t now)
{
    // Signed, so that a stored time ahead of `now` comes out negative. With an interval of 86400,
    // an elapsed 86400 is not yet due and 86401 is.
    const int64_t elapsed = int64_t(now) - prefs.lastUpdate;
    return elapsed < 0 || elapsed > prefs.checkInterval;
}

wxString DownloadPriceList()
{
    const Mandant* client = ResourceStore::GetMandant();
    return client ? DownloadList(client->GetPriceURL()) : wxString();
}

wxString DownloadTemplateList()
{
    const Mandant* client = ResourceStore::GetMandant();
    return client ? DownloadList(client->GetTemplateURL()) : wxString();
}

bool ReadsAsPriceList(wxInputStream& stream)
{
    return ParsePriceList(stream) != nullptr;
}

bool ReadsAsTemplateList(wxInputStream& stream)
{
    TemplateParser reader;
    StatefulParser parser(&reader);
    // Parsing without an error is not enough: the reader must also have a package table to hand
    // over.
    return parser.Parse(stream) && reader.TakePackages() != nullptr;
}

bool ReplaceCacheWithList(const wxString& download, const wxString& cache,
                          bool (*reads)(wxInputStream&))
{
    {
        // The block closes the stream before the copy opens the same file by its path.
        wxFileInputStream stream(download);
        if (!stream.IsOk() || !reads(stream))
            return false;
    }
    return CopyFileOverwrite(ToUTF8(download), ToUTF8(cache));
}
