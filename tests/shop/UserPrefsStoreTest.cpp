// The preferences file: loading with its defaults and clean-ups, saving, and
// what a failed save must leave behind.

#include "shop/UserPrefsStore.h"

#include "tests/support/ClientStoreTest.h"
#include "tests/shop/TextLists.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

// Files may grow to `bytes` while it lives; a longer write fails with EFBIG
// as on a full disk, even for root. The signal is ignored meanwhile.
class FileSizeLimit {
public:
    // Holds for the whole process, not for one file, so keep the object's scope down to the write
    // that is meant to fail. The old limit and handler are saved here for the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so
        // that a write that is too long returns an error to its caller instead.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers just the soft limit. The hard limit stays as it was, which lets a process without
        // privileges raise the soft one again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored. The other way round, a
        // long write in between could end the test run.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

// A preferences document around `inner`.
std::string PrefsDocument(const std::string& inner, const std::string& attributes = "")
{
    // The attributes follow the element name directly, so a text that is not empty must begin with
    // a space. Nothing is escaped, which lets tests pass in raw elements.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserPrefs" + attributes + ">" + inner +
           "</UserPrefs>";
}

class UserPrefsStoreTest : public ClientStoreTest {
protected:
    std::string PrefsPath() const { return dir_.File("vellora.xml"); }

    // Writes the document as the preferences file and loads it.
    std::unique_ptr<UserPrefsStore> Load(const std::string& document, bool expected = true)
    {
        // Returns the store rather than the preferences, and the tests hold on to it for as long
        // as they read them.
        WriteFileBytes(PrefsPath(), document);
        auto store = std::make_unique<UserPrefsStore>(wxString::FromUTF8(PrefsPath()));
        // A fatal ASSERT needs a function returning void, so these checks note a failure and go
        // on.
        EXPECT_EQ(expected, store->Load()) << document;
        // Preferences must be there even when loading fails, since the defaults then take their
        // place.
        EXPECT_NE(nullptr, store->GetUserPrefs());
        return store;
    }
};

// The names in a folder, hidden ones included, sorted.
std::vector<std::string> ListFolder(const std::string& folder)
{
    // A folder that cannot be opened gives an empty list, which does not match a list naming the
    // expected file.
    std::vector<std::string> names;
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            // Copied at once, because the next readdir may overwrite the entry.
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(directory);
    }
    // readdir promises no order, and the caller compares the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectDefaults(const UserPrefs& prefs)
{
    EXPECT_EQ(86400, prefs.checkInterval);
    EXPECT_EQ(0, prefs.lastUpdate);
    // A new identifier differs from run to run, so its length is what can be checked.
    EXPECT_EQ(36u, prefs.customerData.clientId.length());
    EXPECT_EQ(7, prefs.customerData.mandant);
    EXPECT_EQ(L"TEST", prefs.customerData.origin);
    EXPECT_TRUE(prefs.history.empty());
    EXPECT_TRUE(prefs.cartFiles.empty());
    EXPECT_TRUE(prefs.GetOptionNames().empty());
}

} // namespace

// Before Load there are no preferences at all. Load returns false for the missing file but still
// creates them, so false means "not read from the file" and not "nothing to use".
TEST_F(UserPrefsStoreTest, WithoutAFileTheDefaultsComeWithTheClientRecord)
{
    UserPrefsStore store(dir_.WxFile("vellora.xml"));
    EXPECT_EQ(nullptr, store.GetUserPrefs());
    EXPECT_FALSE(store.Load());
    ASSERT_NE(nullptr, store.GetUserPrefs());
    ExpectDefaults(*store.GetUserPrefs());
}

TEST_F(UserPrefsStoreTest, UnusableFilesGiveTheDefaults)
{
    // Apart from the empty one, each document carries a check interval of 5. If part of a rejected
    // file were kept, 5 would turn up in place of the default 86400.
    const std::string documents[] = {
        "",
        "<UserPrefs checkInterval=\"5\"><History>",          // cut off
        "<UserPrefs checkInterval=\"5\"></UserPref>",         // malformed
        "<Prefs checkInterval=\"5\"><Options/></Prefs>",      // another root
        "<UserPrefs checkInterval=\"5\"/><UserPrefs/>",       // two roots
    };
    for (const std::string& document : documents) {
        const auto store = Load(document, false);
        ExpectDefaults(*store->GetUserPrefs());
    }
}

// A missing, zero or unreadable check interval becomes 86400, while lastUpdate keeps even a
// negative number. In the customer record a mandant of 0 and an empty client or origin count as
// not given.
TEST_F(UserPrefsStoreTest, StoredNumbersAndIdentifiersOrTheirDefaults)
{
    struct Case {
        const char* attributes;
        const char* customer;
        int32_t checkInterval;
        int32_t lastUpdate;
        int32_t mandant;
        const char* clientId; // null: a new one
        const char* origin;
    };
    const Case cases[] = {
        {" checkInterval=\"0\" lastUpdate=\"0\"", "", 86400, 0, 7, nullptr, "TEST"},
        {"", "", 86400, 0, 7, nullptr, "TEST"},
        {" checkInterval=\"60\" lastUpdate=\"1700000000\"", "", 60, 1700000000, 7, nullptr,
         "TEST"},
        {" checkInterval=\"x\" lastUpdate=\"-5\"", "", 86400, -5, 7, nullptr, "TEST"},
        {"", "<CustomerData mandant=\"0\" client=\"abc\" origin=\"\"/>", 86400, 0, 7, "abc",
         "TEST"},
        {"", "<CustomerData mandant=\"12\" client=\"\" origin=\"WEB\"/>", 86400, 0, 12, nullptr,
         "WEB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + c.customer);
        const auto store = Load(PrefsDocument(c.customer, c.attributes));
        const UserPrefs& prefs = *store->GetUserPrefs();
        EXPECT_EQ(c.checkInterval, prefs.checkInterval);
        EXPECT_EQ(c.lastUpdate, prefs.lastUpdate);
        EXPECT_EQ(c.mandant, prefs.customerData.mandant);
        EXPECT_EQ(wxString::FromUTF8(c.origin), prefs.customerData.origin);
        if (c.clientId != nullptr)
            EXPECT_EQ(wxString::FromUTF8(c.clientId), prefs.customerData.clientId);
        else
            EXPECT_EQ(36u, prefs.customerData.clientId.length());
    }
}

TEST_F(UserPrefsStoreTest, GoneRecentFilesAreDroppedCartFilesStay)
{
    const std::string kept = dir_.Write("da.vl", "x");
    // Written and then removed, which gives a path in the test's own folder that surely does not
    // exist.
    const std::string gone = dir_.Write("weg.vl", "x");
    ASSERT_EQ(0, remove(gone.c_str()));
    // Exists and has the right ending but is a folder, so a mere check for existence would wrongly
    // keep it in the history.
    const std::string folder = dir_.Path() + "ordner.vl";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    const auto store = Load(PrefsDocument(
        "<History><File>" + gone + "</File><File>" + kept + "</File><File></File>"
        "<File>" + folder + "</File><File>" + kept + "</File></History>"
        "<ShoppingCart><File>" + gone + "</File><File/><File>" + kept + "</File></ShoppingCart>"));
    const UserPrefs& prefs = *store->GetUserPrefs();
    const wxString keptPath = wxString::FromUTF8(kept);
    // The same file listed twice stays twice: loading drops entries that are gone or empty, but
    // not repeats.
    const Texts history = {keptPath, keptPath};
    EXPECT_EQ(history, ToTexts(prefs.history));
    // The missing book stays in the cart, where just the empty entry is dropped.
    const Texts cart = {wxString::FromUTF8(gone), keptPath};
    EXPECT_EQ(cart, ToTexts(prefs.cartFiles));
}

TEST_F(UserPrefsStoreTest, ColoursTakeTheNextPlaceInDocumentOrder)
{
    // A Color without a value takes no place, so "00ff00" lands at 1. An unreadable or empty value
    // does take one: "zz" fills place 2 and the empty value place 3.
    std::string colours = "<Color value=\"ff0000\"/><Color/><Color value=\"00ff00\"/>"
                          "<Color value=\"zz\"/><Color value=\"\"/>";
    // Twelve more fill places 4 to 15, the last ones there are.
    for (int i = 4; i < 16; ++i)
        colours += "<Color value=\"000001\"/>";
    colours += "<Color value=\"0000ff\"/>"; // the 17th, dropped
    const auto store = Load(PrefsDocument("<Colors>" + colours + "</Colors>"));
    const UserPrefs& prefs = *store->GetUserPrefs();
    EXPECT_EQ(wxColour(255, 0, 0), prefs.GetCustomColour(0));
    EXPECT_EQ(wxColour(0, 255, 0), prefs.GetCustomColour(1));
    EXPECT_EQ(wxColour(0, 0, 0), prefs.GetCustomColour(2)); // not a number: black
    EXPECT_FALSE(prefs.GetCustomColour(3).IsOk());          // empty: unset
    // Still the colour from the loop, so the surplus one did not overwrite the last place.
    EXPECT_EQ(wxColour(0, 0, 1), prefs.GetCustomColour(15));
}

TEST_F(UserPrefsStoreTest, OptionsFromTheFile)
{
    // Options with an empty or missing name are dropped. A repeated name keeps its first place in
    // the order but takes the later value, so defaultFontSize stays in front and reads 14.
    const auto store = Load(PrefsDocument(
        "<Options><Option name=\"defaultFontSize\">12</Option>"
        "<Option name=\"\">leer</Option><Option>ohne</Option>"
        "<Option name=\"defaultColor\"> ff0000 </Option>"
        "<Option name=\"defaultFontSize\">14</Option><Option name=\"leer\"/></Options>"));
    UserPrefs& prefs = *store->GetUserPrefs();
    const Texts names = {L"defaultFontSize", L"defaultColor", L"leer"};
    EXPECT_EQ(names, ToTexts(prefs.GetOptionNames()));
    EXPECT_EQ(14, prefs.GetOptionInt(L"defaultFontSize"));
    EXPECT_EQ(L" ff0000 ", prefs.GetOption(L"defaultColor")); // untrimmed
    EXPECT_EQ(L"", prefs.GetOption(L"leer"));

    // A new option goes last in the file and stays there.
    prefs.SetOption(L"neu", L"1");
    ASSERT_TRUE(store->Save());
    UserPrefsStore again(wxString::FromUTF8(PrefsPath()));
    ASSERT_TRUE(again.Load());
    const Texts saved = {L"defaultFontSize", L"defaultColor", L"leer", L"neu"};
    EXPECT_EQ(saved, ToTexts(again.GetUserPrefs()->GetOptionNames()));
}

TEST_F(UserPrefsStoreTest, SaveAndLoadKeepEveryFieldButTheCountries)
{
    // The file has to exist, because loading drops recent files that are gone, and the history
    // could not come back complete.
    const std::string recent = dir_.Write("Urlaub ä.vl", "x");
    UserPrefsStore store(wxString::FromUTF8(PrefsPath()));
    // Returns false, as there is no file yet. The call is needed all the same: it creates the
    // preferences that are filled in below.
    store.Load();
    UserPrefs& prefs = *store.GetUserPrefs();
    prefs.lastUpdate = 1234567;
    prefs.checkInterval = 3600;
    // "]]>" is what ends a CDATA section in XML, so a writer that puts text there unchanged would
    // cut the name or break the document. The umlauts check the encoding.
    prefs.customerData.billing.lastname = wxString::FromUTF8("Weiß ]]> Müller");
    prefs.customerData.bankAccount.iban = L"DE89370400440532";
    prefs.customerData.paymentType = kPaymentDirectDebit;
    prefs.history.push_back(wxString::FromUTF8(recent));
    // Names a book that does not exist, since cart entries must survive a save and a load without
    // their file.
    prefs.cartFiles.push_back(wxString::FromUTF8("/nicht/da/Straße ]]>.vl"));
    prefs.SetCustomColour(0, wxColour(0x12, 0x34, 0x56));
    // Leaves places 1 to 8 unset, so the file must also keep the gap: closed up, this colour would
    // come back at place 1.
    prefs.SetCustomColour(9, wxColour(0xff, 0xfe, 0xfd));
    prefs.SetOption(L"defaultFontName", wxString::FromUTF8("Schrift ä ß ]]> <x>"));
    prefs.SetOptionInt(L"defaultFontSize", -3);
    prefs.MergeCountry(Country(L"Deutschland", 5));
    const wxString clientId = prefs.customerData.clientId;
    ASSERT_TRUE(store.Save());

    UserPrefsStore loaded(wxString::FromUTF8(PrefsPath()));
    ASSERT_TRUE(loaded.Load());
    const UserPrefs& read = *loaded.GetUserPrefs();
    EXPECT_EQ(1234567, read.lastUpdate);
    EXPECT_EQ(3600, read.checkInterval);
    // Had the identifier not been saved, loading would have made a new one of the same length, so
    // the value itself is compared.
    EXPECT_EQ(clientId, read.customerData.clientId);
    EXPECT_EQ(7, read.customerData.mandant);
    EXPECT_EQ(L"TEST", read.customerData.origin);
    EXPECT_EQ(wxString::FromUTF8("Weiß ]]> Müller"), read.customerData.billing.lastname);
    EXPECT_EQ(L"DE89370400440532", read.customerData.bankAccount.iban);
    EXPECT_EQ(kPaymentDirectDebit, read.customerData.paymentType);
    EXPECT_EQ(ToTexts(prefs.history), ToTexts(read.history));
    EXPECT_EQ(ToTexts(prefs.cartFiles), ToTexts(read.cartFiles));
    for (int32_t i = 0; i < UserPrefs::kCustomColourCount; ++i)
        EXPECT_EQ(prefs.GetCustomColour(i), read.GetCustomColour(i)) << i;
    EXPECT_EQ(ToTexts(prefs.GetOptionNames()), ToTexts(read.GetOptionNames()));
    EXPECT_EQ(wxString::FromUTF8("Schrift ä ß ]]> <x>"), read.GetOption(L"defaultFontName"));
    EXPECT_EQ(-3, read.GetOptionInt(L"defaultFontSize"));
    EXPECT_TRUE(read.GetCountryNames().empty());
    // Looks at the bytes of the file, because a country that was written but skipped on loading
    // would not show in the line above.
    EXPECT_EQ(std::string::npos, ReadFileBytes(PrefsPath()).find("Deutschland"));

    struct stat info{};
    ASSERT_EQ(0, stat(PrefsPath().c_str(), &info));
    // The mask removes the file type and keeps the permission bits: owner may read and write,
    // nobody else has access to the customer's address and bank details.
    EXPECT_EQ(0600u, info.st_mode & 07777);
}

TEST_F(UserPrefsStoreTest, SavingIntoAMissingFolderFailsAndWritesNothing)
{
    const std::string path = dir_.Path() + "fehlt/vellora.xml";
    UserPrefsStore store(wxString::FromUTF8(path));
    EXPECT_FALSE(store.Save()); // nothing loaded yet
    // Creates the defaults, so that the next Save has something to write and fails because of the
    // folder.
    store.Load();
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(FileExists(path));
    // Save does not create the missing folder either.
    EXPECT_FALSE(FileExists(dir_.Path() + "fehlt"));
}

// The file used to be emptied before it was written: a full disk lost the
// customer data, the history and the cart list.
TEST_F(UserPrefsStoreTest, AFailedSaveLeavesThePreviousFileByteForByte)
{
    UserPrefsStore store(wxString::FromUTF8(PrefsPath()));
    store.Load();
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFileBytes(PrefsPath());
    // With an empty file to start from, the comparison after the failed save would prove little.
    ASSERT_FALSE(before.empty());

    UserPrefs& prefs = *store.GetUserPrefs();
    // Each path has at least 16 characters, so the cart alone needs over 32000 bytes, far beyond
    // the 4096 allowed below.
    for (int i = 0; i < 2000; ++i)
        prefs.cartFiles.push_back(wxString::Format(L"/fotos/buch-%d.vl", i));
    {
        // The inner block ends the limit before the file is read back and before the last save,
        // which needs the room.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(before, ReadFileBytes(PrefsPath()));
    const std::vector<std::string> only = {"vellora.xml"};
    // Hidden names are listed too, so a half-written temporary file left beside the preferences
    // would show up here.
    EXPECT_EQ(only, ListFolder(dir_.Path()));
    // The same store can save once there is room again: the failure has not cost it the changes
    // held in memory.
    EXPECT_TRUE(store.Save());
    EXPECT_NE(before, ReadFileBytes(PrefsPath()));
}
