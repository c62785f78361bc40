/*
 * Builds a UserPrefs from parser callbacks, with the state returned by StartElement telling the
 * later callbacks which element they are in. Text is gathered in Characters and stored only in
 * EndElement, when it is complete, while colours are stored at once from their attribute. Customer
 * data goes to a nested parser whose result is copied in when its element closes. Every store
 * needs prefs_, which the root element creates and TakeUserPrefs gives away.
 */
#include "shop/UserPrefsParser.h"

#include "foundation/UTF8.h"
#include "foundation/XMLAttributes.h"
#include "foundation/XMLValues.h"
#include "foundation/platform/FileSystem.h"
#include "render/ColourHelpers.h"
#include "records/CustomerDataParser.h"

#include <wx/filefn.h>

UserPrefsParser::UserPrefsParser() = default;

UserPrefsParser::~UserPrefsParser() = default;

std::unique_ptr<UserPrefs> UserPrefsParser::TakeUserPrefs()
{
    // The move leaves prefs_ null, which is what makes later calls answer null and the callbacks
    // stop storing.
    return std::move(prefs_);
}

int32_t UserPrefsParser::StartElement(int32_t state, const wxString& name,
                                      const wxArrayString& attributes, ParserDelegate*& child)
{
    // The root itself arrives in this state, so its name decides whether preferences are created
    // at all.
    if (state == kSkip) {
        if (name != L"UserPrefs")
            return kSkip;
        prefs_ = std::make_unique<UserPrefs>();
        // 0 (or no number) keeps the default.
        if (const wxString* value = FindAttributeValue(attributes, L"lastUpdate")) {
            if (const int32_t number = ParseLong(*value))
                prefs_->lastUpdate = number;
        }
        if (const wxString* value = FindAttributeValue(attributes, L"checkInterval")) {
            if (const int32_t number = ParseLong(*value))
                prefs_->checkInterval = number;
        }
        return kPrefs;
    }
    // Taking the preferences ends the reading.
    if (!prefs_)
        return kSkip;
    switch (state) {
    case kPrefs:
        if (name == L"CustomerData") {
            // Held as a member because `child` is only a bare pointer, and the nested parser must
            // live until EndElement collects its data.
            customerParser_ = std::make_unique<CustomerDataParser>();
            child = customerParser_.get();
            return kCustomerData;
        }
        if (name == L"History" || name == L"ShoppingCart") {
            // Both lists share the state kFileList, so this flag is what tells EndElement where a
            // path belongs.
            cartFiles_ = name == L"ShoppingCart";
            return kFileList;
        }
        if (name == L"Colors")
            return kColours;
        if (name == L"Options")
            return kOptions;
        return kSkip;
    case kFileList:
        return name == L"File" ? kFile : kSkip;
    case kOptions:
        if (name != L"Option")
            return kSkip;
        if (const wxString* optionName = FindAttributeValue(attributes, L"name")) {
            // The name is known only here, the text only later, so it waits in optionName_ until
            // the element closes.
            optionName_ = *optionName;
            text_.clear();
            return kOption;
        }
        return kSkip;
    case kColours:
        if (name != L"Color")
            return kSkip;
        if (const wxString* value = FindAttributeValue(attributes, L"value")) {
            // SetCustomColour drops the colours past the sixteenth.
            prefs_->SetCustomColour(nextColour_, ColourFromHex(*value));
            // Stops at 16, an index SetCustomColour ignores, so the counter cannot grow with the
            // length of the file.
            if (nextColour_ < UserPrefs::kCustomColourCount)
                ++nextColour_;
            return kColour;
        }
        return kSkip;
    default:
        return kSkip;
    }
}

void UserPrefsParser::Characters(int32_t state, const wxString& text)
{
    // Appends, since the text of one element may arrive in several pieces. Whitespace between
    // elements comes in other states and is dropped.
    if (state == kFile || state == kOption)
        text_ += text;
}

void UserPrefsParser::EndElement(int32_t state, const wxString&)
{
    if (!prefs_)
        return;
    switch (state) {
    case kCustomerData:
        if (customerParser_) {
            // Without a result the empty customer record of the new preferences stays.
            if (std::unique_ptr<CustomerData> data = customerParser_->TakeCustomerData())
                prefs_->customerData = *data;
            customerParser_.reset();
        }
        break;
    case kFile:
        // A recent file that is gone would only fail when the user picks it;
        // a cart file stays, so the cart can tell the user what is missing.
        if (!text_.empty() && (cartFiles_ || IsRegularFile(ToUTF8(text_))))
            (cartFiles_ ? prefs_->cartFiles : prefs_->history).push_back(text_);
        // The start of a "File" does not clear the text, so a leftover here would run into the
        // next path.
        text_.clear();
        break;
    case kOption:
        // An option with an empty name attribute is dropped.
        if (!optionName_.empty())
            prefs_->SetOption(optionName_, text_);
        optionName_.clear();
        text_.clear();
        break;
    default:
        break;
    }
}
