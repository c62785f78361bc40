// Owns the price model loaded last from the price-list cache
// ("vellora-cache7.xml" in the per-user data folder) and, after every
// successful load, rebuilds the preferences' country table from the price
// list and the client configuration.
//
// Use: the application shell creates one store at start-up with the cache's
// path and the preferences store, calls Load on the cached copy, and Install
// on every downloaded price list. GUI thread only.
//
// Load deletes the current model first, so nobody may call it while a cart,
// a PriceResult or a list taken from the old model exists. A failed Load
// (missing or unreadable file, malformed XML, another root, a "PriceList"
// without "currency", a money value that is not a whole number of cents)
// leaves no model, even when an earlier load succeeded; nothing is reported
// to the user from here. Install reads a downloaded list once with the same
// reader: a damaged download keeps the cached list and the current model.
//
// The country table: its order is the price list's first mention of each
// country, then the client configuration's other countries. For each, the
// client's record is merged first and the price list's second (display name
// and postcode length replaced, payment methods added); a record without a
// display name (a country that only a shipping table names) is left out.
#pragma once

#include "shop/PriceModel.h"

#include <wx/string.h>

#include <memory>

class SimplePriceModel;
class UserPrefsStore;

class PriceListStore {
public:
    // `prefs` is not owned and must outlive the store.
    PriceListStore(const wxString& path, UserPrefsStore* prefs);
    ~PriceListStore();
    PriceListStore(const PriceListStore&) = delete;
    PriceListStore& operator=(const PriceListStore&) = delete;

    // True when a model was loaded; see above.
    bool Load();
    // Reads the file `download`; when it is a price list, copies it over the
    // cache through a safe save and makes it the current model (countries
    // rebuilt), as Load of the new cache would. False leaves the cache and
    // the current model untouched (a list that does not read, or a failed
    // save). The download itself is left for the caller to delete. The same
    // rule as for Load: no cart or list of the old model may exist.
    bool Install(const wxString& download);

    // The current model; null when the last load failed or none ran.
    PriceModel* GetModel() const;
    const wxString& GetPath() const { return path_; }

private:
    void RebuildCountries();

    wxString path_;
    UserPrefsStore* prefs_;
    std::unique_ptr<SimplePriceModel> model_;
};
