// Which checker the designer gets: the dictionary pair of the installation's
// "de" folder, else the system's, else the accept-all checker; and the one
// checker of the run.

#include "spelling/DummySpellChecker.h"
#include "spelling/HunspellSpellChecker.h"
#include "spelling/SpellCheckerInstance.h"
#include "tests/support/DictionaryFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SpellCheckerCreationTest : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_DEBIAN_DICTIONARY(); }

    // Copies of Debian's pair, in the installation's "de" folder or the
    // system folder; `affix` / `wordList` replace the files' bytes.
    void PlaceInstallPair(const std::string* affix = nullptr, const std::string* wordList = nullptr)
    {
        Place(install_, "de/", affix, wordList);
    }
    void PlaceSystemPair() { Place(system_, "", nullptr, nullptr); }

    std::unique_ptr<SpellChecker> Create()
    {
        return CreateSpellChecker(install_.WxPath(), system_.WxPath());
    }

    // "install", "system" or "dummy".
    std::string Origin(const SpellChecker& checker)
    {
        if (dynamic_cast<const DummySpellChecker*>(&checker))
            return "dummy";
        const auto* hunspell = dynamic_cast<const HunspellSpellChecker*>(&checker);
        if (!hunspell)
            return "other";
        EXPECT_TRUE(hunspell->IsUsable());
        if (hunspell->GetAffixPath() == install_.WxFile("de/de_DE.aff")
            && hunspell->GetWordListPath() == install_.WxFile("de/de_DE.dic"))
            return "install";
        if (hunspell->GetAffixPath() == system_.WxFile("de_DE.aff")
            && hunspell->GetWordListPath() == system_.WxFile("de_DE.dic"))
            return "system";
        return "elsewhere";
    }

    ScopedTempDir install_;
    ScopedTempDir system_;

private:
    static void Place(const ScopedTempDir& dir, const std::string& folder,
                      const std::string* affix, const std::string* wordList)
    {
        dir.Write(folder + "de_DE.aff", affix ? *affix : ReadFileBytes(dictfix::kDebianAffix));
        dir.Write(folder + "de_DE.dic",
                  wordList ? *wordList : ReadFileBytes(dictfix::kDebianWordList));
    }
};

TEST_F(SpellCheckerCreationTest, InstallationPairWinsThenSystemPairThenAcceptAll)
{
    EXPECT_EQ(Origin(*Create()), "dummy");
    PlaceSystemPair();
    EXPECT_EQ(Origin(*Create()), "system");
    PlaceInstallPair();
    EXPECT_EQ(Origin(*Create()), "install");
    EXPECT_FALSE(Create()->CheckWord(L"Hauss"));
}

TEST_F(SpellCheckerCreationTest, BothFilesOfAPairMustExist)
{
    install_.Write("de/de_DE.aff", ReadFileBytes(dictfix::kDebianAffix));
    system_.Write("de_DE.dic", ReadFileBytes(dictfix::kDebianWordList));
    EXPECT_EQ(Origin(*Create()), "dummy");
}

struct BrokenPair {
    const char* name;
    std::string affix;
    std::string wordList;
};

// Before, a pair that failed to open gave a checker that rejected every word.
TEST_F(SpellCheckerCreationTest, BrokenFilesGiveTheAcceptAllChecker)
{
    const std::string affix = ReadFileBytes(dictfix::kDebianAffix);
    const std::string wordList = ReadFileBytes(dictfix::kDebianWordList);
    const BrokenPair cases[] = {
        {"empty affix file", "", wordList},
        {"affix file cut inside an affix class", affix.substr(0, 9000), wordList},
        {"affix file cut in the middle of a rule line", affix.substr(0, affix.find("SFX F   0     in") + 10), wordList},
        {"affix file cut before its encoding", affix.substr(0, 300), wordList},
        {"empty word list", affix, ""},
        {"word list with its word count only", affix, wordList.substr(0, wordList.find('\n') + 1)},
        {"word list cut in the middle", affix, wordList.substr(0, wordList.size() / 2)},
        {"word list without word count", affix, wordList.substr(wordList.find('\n') + 1)},
    };
    for (const BrokenPair& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceInstallPair(&c.affix, &c.wordList);
        testing::internal::CaptureStderr();
        std::unique_ptr<SpellChecker> checker = Create();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(Origin(*checker), "dummy");
        EXPECT_TRUE(checker->FindMisspelledWords(L"Das Haus und der Garten.").IsEmpty());
    }
}

TEST_F(SpellCheckerCreationTest, UnreadableFilesGiveTheAcceptAllChecker)
{
    // a folder where the affix file should be
    install_.Write("de/de_DE.aff/x", "");
    install_.Write("de/de_DE.dic", ReadFileBytes(dictfix::kDebianWordList));
    EXPECT_EQ(Origin(*Create()), "dummy");

    if (geteuid() != 0) { // root reads files without read permission
        PlaceInstallPair();
        ASSERT_EQ(chmod(install_.File("de/de_DE.dic").c_str(), 0), 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Origin(*Create()), "dummy");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(SpellCheckerCreationTest, ABrokenInstallationPairLeavesTheSystemPair)
{
    const std::string empty;
    PlaceInstallPair(&empty, nullptr);
    PlaceSystemPair();
    EXPECT_EQ(Origin(*Create()), "system");
}

// The instance lives for the whole process, and other tests of this binary
// make it: this one runs in a process of its own under ctest; by hand, run
// it alone (--gtest_filter).
TEST(SpellCheckerInstanceFreshProcessTest, MadeOnceAndKeptWhenDictionariesAppearLater)
{
    SKIP_WITHOUT_DEBIAN_DICTIONARY();
    ScopedTempDir install, system;
    SetSpellCheckerFoldersForTesting(install.WxPath(), system.WxPath());
    SpellChecker* first = GetSpellCheckerInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<DummySpellChecker*>(first), nullptr);

    install.Write("de/de_DE.aff", ReadFileBytes(dictfix::kDebianAffix));
    install.Write("de/de_DE.dic", ReadFileBytes(dictfix::kDebianWordList));
    EXPECT_EQ(GetSpellCheckerInstance(), first);
    EXPECT_TRUE(GetSpellCheckerInstance()->CheckWord(L"Hauss"));
}

} // namespace
