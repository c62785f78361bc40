/*
 * Keeps options and countries each as a hash map for lookup by name plus a name array for the
 * order, and adds to the array only when the map gains a new name. Options are stored as text: the
 * typed setters format a value and go through SetOption, the typed getters parse what GetOption
 * finds. WriteXML walks the name array rather than the map, so the saved order is stable and
 * UserPrefsParser rebuilds the same order through SetOption.
 */
#include "shop/UserPrefs.h"

#include "foundation/XMLNamespaces.h"
#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"
#include "render/ColourHelpers.h"

#include <wx/colourdata.h>
#include <wx/filehistory.h>

#include <limits>

namespace {

// The whole text as a base-10 number: one optional sign, then digits only,
// within 32 bits; anything else gives 0.
int32_t ParseWholeInt(const wxString& text)
{
    auto it = text.begin();
    const auto end = text.end();
    bool negative = false;
    if (it != end && (*it == '-' || *it == '+')) {
        negative = *it == '-';
        ++it;
    }
    // Catches the empty text and a lone sign, which the digit loop would otherwise let through
    // without having seen a digit.
    if (it == end)
        return 0;
    // 64 bits wide, because a value that passed the check below can still grow to 21474836489 in
    // the next step.
    int64_t value = 0;
    for (; it != end; ++it) {
        const wxUniChar c = *it;
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c.GetValue() - '0');
        // One more than the maximum is let through, since the sign is applied only after the loop:
        // "-2147483648" is valid and reaches 2147483648 here.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    // Refuses the one value the loop let through for the negative case: "2147483648" without a
    // minus gives 0.
    if (value > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(value);
}

} // namespace

UserPrefs::UserPrefs() = default;

UserPrefs::~UserPrefs() = default;

void UserPrefs::SetHistory(const wxFileHistoryBase& fileHistory)
{
    history.clear();
    for (size_t i = 0; i < fileHistory.GetCount(); ++i)
        history.push_back(fileHistory.GetHistoryFile(i));
}

void UserPrefs::SetOption(const wxString& name, const wxString& text)
{
    // `second` is true only for a new key, which keeps optionNames_ free of duplicates.
    const auto inserted = options_.insert_or_assign(name, text);
    if (inserted.second)
        optionNames_.push_back(name);
}

const wxString& UserPrefs::GetOption(const wxString& name) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const wxString empty;
    const auto found = options_.find(name);
    return found != options_.end() ? found->second : empty;
}

int32_t UserPrefs::GetOptionInt(const wxString& name) const
{
    return ParseWholeInt(GetOption(name));
}

void UserPrefs::SetOptionInt(const wxString& name, int32_t value)
{
    SetOption(name, FormatInt(value));
}

bool UserPrefs::GetOptionBool(const wxString& name) const
{
    return ParseBool(GetOption(name));
}

void UserPrefs::SetOptionBool(const wxString& name, bool value)
{
    SetOption(name, FormatBool(value));
}

void UserPrefs::SetCustomColour(int32_t index, const wxColour& colour)
{
    // UserPrefsParser relies on this check: it passes index 16 for each surplus colour.
    if (index >= 0 && index < kCustomColourCount)
        customColours_[index] = colour;
}

wxColour UserPrefs::GetCustomColour(int32_t index) const
{
    if (index >= 0 && index < kCustomColourCount)
        return customColours_[index];
    return wxColour();
}

void UserPrefs::SetCustomColours(const wxColourData& data)
{
    for (int32_t i = 0; i < kCustomColourCount; ++i)
        customColours_[i] = data.GetCustomColour(i);
}

void UserPrefs::GetCustomColours(wxColourData& data) const
{
    for (int32_t i = 0; i < kCustomColourCount; ++i) {
        if (customColours_[i].IsOk())
            data.SetCustomColour(i, customColours_[i]);
    }
}

void UserPrefs::ClearCountries()
{
    // Destroys the countries, so pointers obtained from FindCountry must not be used afterwards.
    // Both containers are emptied together to stay in step.
    countries_.clear();
    countryNames_.clear();
}

void UserPrefs::MergeCountry(const Country& country)
{
    // For an unknown name operator[] inserts a null pointer, which marks the country as new. A
    // known one is changed in place, so pointers from FindCountry survive a merge.
    auto& slot = countries_[country.GetName()];
    if (slot) {
        slot->Assign(country);
        return;
    }
    slot = std::make_unique<Country>(country);
    countryNames_.push_back(country.GetName());
}

const Country* UserPrefs::FindCountry(const wxString& name) const
{
    const auto found = countries_.find(name);
    return found != countries_.end() ? found->second.get() : nullptr;
}

bool UserPrefs::WriteXML(XMLWriter& writer) const
{
    const wxString ns = MakeXMLNamespace(L"/schema/vellora/pref");
    // The attribute array holds bare pointers into these strings, so they must be named locals
    // that live until StartElement has returned.
    const wxString lastUpdateText = FormatInt(lastUpdate);
    const wxString checkIntervalText = FormatInt(checkInterval);
    const XMLAttribute attributes[] = {
        {L"xmlns", ns.wc_str()},
        {L"lastUpdate", lastUpdateText.wc_str()},
        {L"checkInterval", checkIntervalText.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"UserPrefs", attributes);
    // Kept until the end instead of returning at once, so the remaining sections are written and
    // the root is closed even when this fails.
    const bool ok = customerData.WriteXML(writer);

    writer.StartElement(L"History");
    for (const wxString& path : history)
        writer.WriteTextElement(L"File", nullptr, path);
    writer.EndElement(L"History");

    writer.StartElement(L"ShoppingCart");
    for (const wxString& path : cartFiles)
        writer.WriteTextElement(L"File", nullptr, path);
    writer.EndElement(L"ShoppingCart");

    writer.StartElement(L"Colors");
    // Unset colours get an element too: the reader assigns places by document order, so leaving
    // one out would shift all later colours.
    for (const wxColour& colour : customColours_) {
        const wxString hex = ColourToHex(colour);
        const XMLAttribute value[] = {{L"value", hex.wc_str()}, {nullptr, nullptr}};
        writer.StartElement(L"Color", value, true);
    }
    writer.EndElement(L"Colors");

    writer.StartElement(L"Options");
    for (const wxString& name : optionNames_) {
        const XMLAttribute attribute[] = {{L"name", name.wc_str()}, {nullptr, nullptr}};
        writer.WriteTextElement(L"Option", attribute, GetOption(name));
    }
    writer.EndElement(L"Options");

    writer.EndElement(L"UserPrefs");
    return ok;
}
