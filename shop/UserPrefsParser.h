// Reads the preferences file "vellora.xml" (root "UserPrefs") into a new
// UserPrefs: the refresh times, the customer data (through a nested
// CustomerDataParser), the recent files, the cart files, the custom colours
// and the options. Unknown elements are skipped with their content; numbers
// that do not parse read 0, which keeps the defaults.
//
// Use:
//     UserPrefsParser reader;
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) prefs = reader.TakeUserPrefs();
// A parse that fails part-way must keep nothing: the reader deletes what it
// built with itself.
//
// A recent file is kept only while a regular file of that path exists; cart
// files are kept as they are; empty file texts are dropped. Colours take the
// next of the sixteen places in document order ("Color" without "value" is
// skipped and takes none; from the 17th on they are dropped). Option texts
// are stored untrimmed; of two options of one name the later text wins.
#pragma once

#include "foundation/ParserDelegate.h"
#include "shop/UserPrefs.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class CustomerDataParser;

class UserPrefsParser : public ParserDelegate {
public:
    UserPrefsParser();
    ~UserPrefsParser() override;
    UserPrefsParser(const UserPrefsParser&) = delete;
    UserPrefsParser& operator=(const UserPrefsParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The preferences read so far, now the caller's; null when the root was
    // not "UserPrefs", and on every later call.
    std::unique_ptr<UserPrefs> TakeUserPrefs();

private:
    // The elements the document's structure knows, as parser states.
    enum State : int32_t {
        kSkip = 0,
        kPrefs,
        kCustomerData,
        kFileList,
        kColours,
        kOptions,
        kFile,
        kOption,
        kColour,
    };

    std::unique_ptr<UserPrefs> prefs_;
    std::unique_ptr<CustomerDataParser> customerParser_; // while "CustomerData" is open
    wxString optionName_;
    wxString text_;
    int32_t nextColour_ = 0;
    bool cartFiles_ = false; // the open file list is the cart's, not the history
};
