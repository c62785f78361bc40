// The preferences file hit by the faults customers meet: the saving process
// killed at each of its file steps, and a file that is cut short, empty or
// garbage. After each, the next start finds the address and the cart of the
// last or the previous save, a damaged file is kept aside and said once,
// and nothing else is left beside the file.

#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include "tests/support/ClientStoreTest.h"
#include "tests/support/FileStepFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string U8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// What a start finds in the preferences file at `path`: the surname and the
// cart, "|"-joined, or "(defaults)"; and what the customer is told.
struct Found {
    std::string content;
    std::string told;
};

Found LoadAt(const std::string& path)
{
    UserPrefsStore store(wxString::FromUTF8(path));
    store.Open();
    const UserPrefs& prefs = *store.GetUserPrefs();
    Found found;
    found.told = U8(store.GetDamagedText());
    if (prefs.customerData.billing.lastname.empty() && prefs.cartFiles.empty()) {
        found.content = "(defaults)";
        return found;
    }
    found.content = U8(prefs.customerData.billing.lastname);
    for (const wxString& file : prefs.cartFiles)
        found.content += "|" + U8(file);
    return found;
}

// Saves the surname and a cart of one book named after it.
void SaveAt(const std::string& path, const std::string& surname)
{
    UserPrefsStore store(wxString::FromUTF8(path));
    store.Open();
    store.GetUserPrefs()->customerData.billing.lastname = wxString::FromUTF8(surname);
    store.GetUserPrefs()->cartFiles.clear();
    store.GetUserPrefs()->cartFiles.Add(wxString::FromUTF8("/alben/" + surname + ".vl"));
    ASSERT_TRUE(store.Save());
}

std::string Saved(const std::string& surname)
{
    return surname + "|/alben/" + surname + ".vl";
}

// The names in `folder`, hidden ones included, sorted and " "-joined.
std::string Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

class UserPrefsFaultTest : public ClientStoreTest {
protected:
    std::string Path() const { return dir_.File("vellora.xml"); }
    std::string Backup() const { return Path() + ".vorher"; }
};

// The save of "Neu" over "Mittel" (whose backup is "Alt"), killed at each
// file step: the next start reads "Mittel" or "Neu" whole, never the
// defaults and never a word of damage; the backup reads whole; and no
// hidden file of the killed save stays.
TEST_F(UserPrefsFaultTest, EveryFileStepOfASaveKilled)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::vector<std::string> saveNeu = {PREFS_SAVE_HELPER, Path(), "Neu", "/alben/Neu.vl"};
    const auto prepare = [this] {
        fs::remove_all(dir_.Path());
        fs::create_directories(dir_.Path());
        SaveAt(Path(), "Alt");
        SaveAt(Path(), "Mittel");
    };
    prepare();
    std::string error;
    const std::vector<FileStep> steps = ListFileSteps(saveNeu, "speichern", &error);
    ASSERT_TRUE(error.empty()) << error;
    // The new file, its sync, the swap and the backup's name at the least.
    ASSERT_GE(steps.size(), 4u);

    for (const FileStep& step : steps) {
        SCOPED_TRACE("killed at " + step.line);
        prepare();
        const StepRun run = RunKilledAt(saveNeu, step);
        EXPECT_TRUE(run.killed) << "the step was not reached: " << run.output;

        const Found found = LoadAt(Path());
        EXPECT_TRUE(found.content == Saved("Mittel") || found.content == Saved("Neu"))
            << found.content;
        EXPECT_EQ(found.told, "");
        const Found backup = LoadAt(Backup());
        EXPECT_TRUE(backup.content == Saved("Alt") || backup.content == Saved("Mittel"))
            << backup.content;
        EXPECT_NE(backup.content, found.content);
        EXPECT_EQ(Names(dir_.Path()), "vellora.xml vellora.xml.vorher");
    }
}

// A damaged file used to be replaced by the defaults at the first save:
// address, recent books and cart list were gone without a word.
TEST_F(UserPrefsFaultTest, ADamagedFileIsKeptAsideSaidOnceAndTheBackupTakesOver)
{
    std::string whole;
    {
        SaveAt(Path(), "Alt");
        SaveAt(Path(), "Neu");
        whole = ReadFileBytes(Path());
        fs::remove_all(dir_.Path());
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(300, '\xff')},
        {"another document", "<?xml version=\"1.0\"?><PriceList currency=\"EUR\"/>"},
    };
    for (const Case& c : cases) {
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with a backup" : ", alone"));
            fs::create_directories(dir_.Path());
            SaveAt(Path(), "Alt");
            SaveAt(Path(), "Neu");
            if (!withBackup)
                fs::remove(Backup());
            ASSERT_TRUE(WriteFileBytes(Path(), c.bytes));

            {
                // A tool that only reads changes nothing.
                UserPrefsStore reader(wxString::FromUTF8(Path()));
                EXPECT_FALSE(reader.Load());
                EXPECT_EQ(ReadFileBytes(Path()), c.bytes);
            }
            UserPrefsStore store(wxString::FromUTF8(Path()));
            EXPECT_FALSE(store.Open());
            const std::string aside = Path() + ".defekt";
            EXPECT_EQ(U8(store.GetDamagedPath()), aside);
            EXPECT_EQ(ReadFileBytes(aside), c.bytes) << "kept byte for byte";
            const std::string told = U8(store.GetDamagedText());
            EXPECT_NE(told.find("beschädigt"), std::string::npos) << told;
            EXPECT_NE(told.find(aside), std::string::npos) << told;
            const UserPrefs& prefs = *store.GetUserPrefs();
            EXPECT_EQ(U8(prefs.customerData.billing.lastname), withBackup ? "Alt" : "");
            ASSERT_TRUE(store.Save());

            // The next start reads what was saved, and says nothing more.
            const Found next = LoadAt(Path());
            EXPECT_EQ(next.content, withBackup ? Saved("Alt") : "(defaults)");
            EXPECT_EQ(next.told, "");
            EXPECT_EQ(ReadFileBytes(aside), c.bytes);
            // A second damage keeps the first one's file.
            ASSERT_TRUE(WriteFileBytes(Path(), "<UserPrefs>"));
            EXPECT_NE(LoadAt(Path()).told, "");
            EXPECT_EQ(ReadFileBytes(aside), c.bytes);
            EXPECT_EQ(ReadFileBytes(aside + "-2"), "<UserPrefs>");
            fs::remove_all(dir_.Path());
        }
    }
}

// A run killed after its damaged file was put aside, or a file removed by
// hand, left the folder without "vellora.xml": the designer started with
// the defaults, and its second save made them the backup, in place of the
// last whole version. The backup is read instead, and kept until a save
// replaces a file that is there.
TEST_F(UserPrefsFaultTest, AMissingFileTakesTheBackupWhichItsFirstSaveKeeps)
{
    SaveAt(Path(), "Alt");
    SaveAt(Path(), "Neu");
    const std::string backup = ReadFileBytes(Backup());
    fs::remove(Path());

    UserPrefsStore store(wxString::FromUTF8(Path()));
    EXPECT_FALSE(store.Open()); // not from the file itself
    EXPECT_EQ(U8(store.GetDamagedText()), "");
    EXPECT_EQ(U8(store.GetUserPrefs()->customerData.billing.lastname), "Alt");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileBytes(Backup()), backup);
    EXPECT_EQ(LoadAt(Path()).content, Saved("Alt"));
    EXPECT_EQ(Names(dir_.Path()), "vellora.xml vellora.xml.vorher");

    // Without a backup either: the defaults, as for a new customer.
    fs::remove(Path());
    fs::remove(Backup());
    EXPECT_EQ(LoadAt(Path()).content, "(defaults)");
}

} // namespace
