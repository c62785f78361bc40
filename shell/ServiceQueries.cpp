/*
 * Asks the voucher server and the two bank check services, and remembers their answers in two maps
 * that live as long as the program. Each query builds a Url with its parameters, uses the query
 * text as cache key, and on a miss fetches the answer into a temporary file, reads it and deletes
 * it. The BIC and account checks share RunCheck and differ in the reader function they pass;
 * vouchers have their own path because their cache owns the lists it hands out.
 */
#include "shell/ServiceQueries.h"

#include "shell/CheckResultParser.h"
#include "shell/DownloadDialog.h"
#include "shell/DownloadLimits.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "transfer/Url.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "shop/CouponParser.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>

#include <map>
#include <memory>
#include <string>

namespace {

// The value that RunCheck does not accept as a cache hit, so the question is put again.
constexpr int kUndecided = 2;

// An empty list in the map means "asked, no usable vouchers". The lists are held by pointer, so
// one given to a caller keeps its address while further entries are added.
std::map<wxString, std::unique_ptr<CouponList>>& CouponCache()
{
    static std::map<wxString, std::unique_ptr<CouponList>> cache;
    return cache;
}

// Shared by both checks: their keys stay apart because one query carries "bic" and the other
// "bankCode" and "accountNumber".
std::map<wxString, int>& CheckCache()
{
    static std::map<wxString, int> cache;
    return cache;
}

// Fetches `url` under a modal dialog; the downloaded file's path (the
// caller deletes it), or "" when nothing arrived.
wxString Fetch(const Url& url, const wxString& user, const wxString& password)
{
    DownloadDialog dialog(url, user, password, nullptr,
                          wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                          kAnswerDownloadLimit);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetFileName();
}

// Reads the downloaded answer with `read` (2 when it does not open), then
// deletes it.
int ReadAndRemove(const wxString& path, int (*read)(wxInputStream&))
{
    int result = kUndecided;
    {
        // The block closes the file before RemoveFile, since an open file cannot be deleted on
        // every platform.
        wxFileInputStream stream(path);
        if (stream.IsOk())
            result = read(stream);
    }
    RemoveFile(ToUTF8(path));
    return result;
}

// Asks a check service once per run for a decided answer.
int RunCheck(const Url& url, const wxString& user, const wxString& password,
             int (*read)(wxInputStream&))
{
    // The login is not part of the key, so an answer is reused whatever user and password come
    // with the call.
    const wxString key = url.GetQuery();
    const auto cached = CheckCache().find(key);
    if (cached != CheckCache().end() && cached->second != kUndecided)
        return cached->second;
    const wxString path = Fetch(url, user, password);
    if (path.empty())
        return kUndecided;
    const int result = ReadAndRemove(path, read);
    // An undecided result is stored too, but the test above passes over it and a later decided
    // answer overwrites it.
    CheckCache()[key] = result;
    return result;
}

bool AllForClient(const CouponList& coupons, uint32_t clientId)
{
    for (const Coupon& coupon : coupons) {
        // The sign is tested before the cast: -1, a voucher naming no client, would otherwise turn
        // into 4294967295 and be compared as an id.
        if (coupon.mandant < 0 || static_cast<uint32_t>(coupon.mandant) != clientId)
            return false;
    }
    return true;
}

} // namespace

// Works on plain character ranges, independent of the locale: "ab-12" gives "AB-12", while "ab 12"
// gives "" because one foreign character rejects the whole code. An empty code gives "" as well,
// so callers cannot tell the two apart.
wxString NormalizeCode(const wxString& code)
{
    wxString normal;
    for (wxUniChar c : code) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-')
            return wxString();
        normal += (c >= 'a' && c <= 'z') ? wxUniChar(c.GetValue() - 'a' + 'A') : c;
    }
    return normal;
}

// The code goes out as passed in; NormalizeCode is not applied here, so two spellings of one code
// are two questions with two cache entries.
CouponList* QueryCoupons(const wxString& layoutName, const wxString& coverName,
                         const wxString& pageCount, const wxString& code)
{
    const Mandant* client = ResourceStore::GetMandant();
    if (!client)
        return nullptr;
    Url url(client->GetCouponURL());
    url.params["code"] = code;
    url.params["layout"] = layoutName;
    url.params["bindung"] = coverName;
    url.params["seiten"] = pageCount;
    const wxString key = url.GetQuery();
    const auto cached = CouponCache().find(key);
    if (cached != CouponCache().end())
        return cached->second->empty() ? nullptr : cached->second.get();

    const wxString path = Fetch(url, wxString(), wxString());
    // Nothing is cached when the download fails or is cancelled, so the next call asks again. An
    // answer that arrived but is unusable is cached below.
    if (path.empty())
        return nullptr;
    std::unique_ptr<CouponList> coupons;
    {
        wxFileInputStream stream(path);
        if (stream.IsOk())
            coupons = ParseCoupons(stream);
    }
    RemoveFile(ToUTF8(path));
    // One foreign voucher discards the whole answer. The empty list put in its place makes the
    // refusal last for the run.
    if (!coupons || coupons->empty() || !AllForClient(*coupons, client->GetId()))
        coupons = std::make_unique<CouponList>();
    // Taken before the move, which leaves `coupons` null; the map then owns the list.
    CouponList* list = coupons.get();
    CouponCache()[key] = std::move(coupons);
    return list->empty() ? nullptr : list;
}

int ReadBICAnswer(wxInputStream& stream)
{
    char buffer[16] = {};
    // Reading at most 15 bytes into 16 zeroed ones leaves a terminator for the string below. The
    // words must match to the end: "VALID" followed by a line break counts as undecided.
    stream.Read(buffer, 15);
    // Compared byte for byte: no other byte sequence reads as these words.
    const std::string answer(buffer);
    if (answer == "VALID")
        return 0;
    if (answer == "INVALID")
        return 1;
    return kUndecided;
}

int ReadAccountAnswer(wxInputStream& stream)
{
    CheckResultParser reader;
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return kUndecided;
    const wxString& verdict = reader.GetResult();
    if (verdict == "VALID")
        return 0;
    if (verdict == "INVALID" || verdict == "DELETED_BANK_CODE" || verdict == "UNKNOWN_BANK_CODE")
        return 1;
    return kUndecided;
}

int CheckBIC(const wxString& bic)
{
    const wxString address = ResourceStore::GetString("biccheck-url");
    if (address.empty())
        return kUndecided;
    Url url(address);
    // Both forms of a head office's BIC share one cache entry: "ABCDEFGH" is asked as
    // "ABCDEFGHXXX".
    url.params["bic"] = bic.length() == 8 ? bic + "XXX" : bic;
    return RunCheck(url, wxString(), wxString(), &ReadBICAnswer);
}

int CheckBankAccount(const wxString& bankCode, const wxString& accountNumber)
{
    const wxString address = ResourceStore::GetString("accountcheck-url");
    Url url(address);
    // The login travels only where TLS protects it.
    if (address.empty() || url.scheme.Lower() != "https")
        return kUndecided;
    url.params["bankCode"] = bankCode;
    url.params["accountNumber"] = accountNumber;
    return RunCheck(url, ResourceStore::GetString("accountcheck-user"),
                    ResourceStore::GetString("accountcheck-password"), &ReadAccountAnswer);
}

// Frees the coupon lists too, so pointers obtained from QueryCoupons dangle afterwards.
void ResetServiceQueryCachesForTesting()
{
    CouponCache().clear();
    CheckCache().clear();
}
