// What the designer remembers about its user between runs: the customer data,
// the recent-file list, the book files waiting in the cart, free-form options
// by name, the sixteen custom colours of the colour chooser and the times of
// the server refresh. It also carries the merged country table the order
// pages read, which the price-list store rebuilds on every price-list load
// and which is never saved.
//
// UserPrefsStore holds the one object of the process and moves it to and
// from "vellora.xml" (WriteXML here, UserPrefsParser reads it back). The
// plain fields are read and written directly by their users; everything
// runs on the GUI thread. The content is personal data: never log it.
#pragma once

#include "foundation/XMLExportable.h"
#include "records/Country.h"
#include "records/CustomerData.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

class wxColourData;
class wxFileHistoryBase;

class UserPrefs : public XMLExportable {
public:
    static constexpr int32_t kCustomColourCount = 16;
    static constexpr int32_t kDefaultCheckInterval = 86400;

    // An empty customer record, no files, options or countries, all colours
    // unset, lastUpdate 0 and checkInterval 86400.
    UserPrefs();
    ~UserPrefs() override;
    UserPrefs(const UserPrefs&) = delete;
    UserPrefs& operator=(const UserPrefs&) = delete;

    // Replaces `history` with the file history's paths in its own order
    // (most recent first). Takes the toolkit's wxFileHistory.
    void SetHistory(const wxFileHistoryBase& fileHistory);

    // Options by exact name. A new name is appended to the name list; an
    // existing one keeps its place. The text is stored as it is.
    void SetOption(const wxString& name, const wxString& text);
    // The stored text; the empty text for an unknown name.
    const wxString& GetOption(const wxString& name) const;
    // The stored text as a base-10 number; 0 when the name is unknown or the
    // text is not entirely a 32-bit number ("12ab" gives 0).
    int32_t GetOptionInt(const wxString& name) const;
    void SetOptionInt(const wxString& name, int32_t value);
    // True for exactly "1", "true" and "yes".
    bool GetOptionBool(const wxString& name) const;
    void SetOptionBool(const wxString& name, bool value); // "true" or "false"
    // The option names in the order they were first set.
    const wxArrayString& GetOptionNames() const { return optionNames_; }

    // Entries 0 to 15; the invalid colour means unset. Other indexes are
    // ignored (Set) or give the invalid colour (Get).
    void SetCustomColour(int32_t index, const wxColour& colour);
    wxColour GetCustomColour(int32_t index) const;
    // All sixteen from the colour dialog's data.
    void SetCustomColours(const wxColourData& data);
    // Each set colour into the same index of the dialog's data; the data's
    // entries for unset colours stay as they are.
    void GetCustomColours(wxColourData& data) const;

    // The merged country table.
    void ClearCountries();
    // Merges `country` into the country of its name (Country::Assign), or
    // appends a copy when the table has none.
    void MergeCountry(const Country& country);
    // The country of that name, or null.
    const Country* FindCountry(const wxString& name) const;
    // The names in the order they entered the table.
    const wxArrayString& GetCountryNames() const { return countryNames_; }

    // The "UserPrefs" element; the country table is not written. The result
    // is the customer data's.
    bool WriteXML(XMLWriter& writer) const override;

    CustomerData customerData;
    wxArrayString history;   // book files of the recent-file list, most recent first
    wxArrayString cartFiles; // book files of the cart, in cart order
    int32_t lastUpdate = 0;  // local time of the last server refresh, seconds since 1970
    int32_t checkInterval = kDefaultCheckInterval; // seconds a server refresh stays fresh

private:
    std::unordered_map<wxString, wxString> options_;
    wxArrayString optionNames_;
    wxColour customColours_[kCustomColourCount];
    std::unordered_map<wxString, std::unique_ptr<Country>> countries_;
    wxArrayString countryNames_;
};
