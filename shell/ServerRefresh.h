// The server refresh around start-up: whether the update check is due, and
// the downloads of the client's price list and template-package list into
// temporary files. Application::DownloadPrices installs what these fetch
// through PriceListStore::Install, which reads the list once;
// DownloadTemplates after ReplaceCacheWithList has checked it. GUI thread
// only: each download runs under a modal DownloadDialog.
#pragma once

#include <wx/string.h>

#include <ctime>

class UserPrefs;
class wxInputStream;

// True when more than the preferences' check interval has passed since their
// last-update time, `now` being seconds since 1970. A stored time after `now`
// (the clock was set back) is due too: otherwise the check never came again.
bool IsUpdateCheckDue(const UserPrefs& prefs, time_t now);

// The path of a temporary file (the caller deletes it) holding the list just
// downloaded from the client record's "priceURL" ("templateURL"), or "" when
// there is no client record or the download failed or was cancelled.
wxString DownloadPriceList();
wxString DownloadTemplateList();

// Whether a stream reads as a price list / template-package list.
bool ReadsAsPriceList(wxInputStream& stream);
bool ReadsAsTemplateList(wxInputStream& stream);

// Puts the file `download` in place of `cache` through a safe save, but only
// when `reads` accepts its bytes: a captive portal's page or a cut-off list
// must never replace a good cache. False leaves `cache` untouched. The
// download itself is left for the caller to delete.
bool ReplaceCacheWithList(const wxString& download, const wxString& cache,
                          bool (*reads)(wxInputStream&));
