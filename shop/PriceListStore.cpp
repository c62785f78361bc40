/*
 * Keeps one parsed price model in step with the cached file it comes from and passes its countries
 * on to the user preferences. Load and Install use the same parser and both end in
 * RebuildCountries. They differ on failure: Load has already dropped the old model, while Install
 * replaces it only after the copy has succeeded.
 */
#include "shop/PriceListStore.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/FileSystem.h"
#include "resources/ResourceStore.h"
#include "shop/PriceParser.h"
#include "shop/UserPrefsStore.h"

#include <wx/filefn.h>
#include <wx/wfstream.h>

#include <unordered_set>

PriceListStore::PriceListStore(const wxString& path, UserPrefsStore* prefs)
    : path_(path), prefs_(prefs)
{
}

// Defined here because the header only forward-declares SimplePriceModel, and unique_ptr needs the
// complete type to delete it.
PriceListStore::~PriceListStore() = default;

PriceModel* PriceListStore::GetModel() const
{
    return model_.get();
}

bool PriceListStore::Load()
{
    model_.reset();
    if (!IsRegularFile(ToUTF8(path_)))
        return false;
    wxFileInputStream stream(path_);
    if (!stream.IsOk())
        return false;
    model_ = ParsePriceList(stream);
    if (!model_)
        return false;
    RebuildCountries();
    return true;
}

bool PriceListStore::Install(const wxString& download)
{
    std::unique_ptr<SimplePriceModel> model;
    if (!IsRegularFile(ToUTF8(download)))
        return false;
    {
        // The block closes the stream before the same file is copied below.
        wxFileInputStream stream(download);
        if (!stream.IsOk())
            return false;
        model = ParsePriceList(stream);
    }
    if (!model || !CopyFileOverwrite(ToUTF8(download), ToUTF8(path_)))
        return false;
    model_ = std::move(model);
    RebuildCountries();
    return true;
}

void PriceListStore::RebuildCountries()
{
    if (prefs_ == nullptr)
        return;
    prefs_->ClearCountries();
    UserPrefs* prefs = prefs_->GetUserPrefs();
    if (prefs == nullptr)
        return;
    wxArrayString names = model_->GetCountryNames();
    // Seeded with the price list's names, so a client country is appended only when the list lacks
    // it.
    std::unordered_set<wxString> listed(names.begin(), names.end());
    for (const wxString& name : ResourceStore::GetCountries()) {
        if (listed.insert(name).second)
            names.push_back(name);
    }
    for (const wxString& name : names) {
        const Country* client = ResourceStore::FindCountry(name);
        if (client != nullptr && !client->GetDisplayName().empty())
            prefs->MergeCountry(*client);
        const Country* fromList = model_->GetCountry(name);
        if (fromList != nullptr && !fromList->GetDisplayName().empty())
            prefs->MergeCountry(*fromList);
    }
}
