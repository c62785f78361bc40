// The hidden names of the program's work files beside a saved or copied
// file: only names the program made for that very file check, whatever else
// lies beside it.
#include "foundation/platform/WorkFileNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

TEST(WorkFileNamesTest, OnlyTheProgramsOwnNamesForThatFileCheck)
{
    const std::string book = "Urlaub.vl";
    const std::string made = MakeWorkFileName(book, "");
    ASSERT_EQ(made.substr(0, 11), ".Urlaub.vl.");
    ASSERT_EQ(made.size(), 11u + 16u);

    struct Case {
        std::string entry;
        const char* suffix;
        bool checks;
    };
    const Case kCases[] = {
        {made, "", true},
        {made + ".vorher", ".vorher", true},
        {made, ".vorher", false},
        {made + ".vorher", "", false},
        // A customer's own hidden files of the same shape.
        {".Urlaub.vl.backup", "", false},
        {".Urlaub.vl.kopie1.vorher", ".vorher", false},
        {".Urlaub.vl.Ab12Cd", "", false},
        {".Urlaub.vl.abcdefghijklmnop", "", false},
        {".Urlaub.vl.abcdefghijklmnop.vorher", ".vorher", false},
        // The same code with a letter changed, or under another name.
        {made.substr(0, made.size() - 1) + (made.back() == 'a' ? "b" : "a"), "", false},
        {".Urlaub2.vl." + made.substr(11), "", false},
        {made.substr(1), "", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.checks, IsWorkFileName(c.entry, book, c.suffix)) << c.entry;

    // Random: two names for one file differ.
    EXPECT_NE(made, MakeWorkFileName(book, ""));
}

// A long name is cut in the work file's name, which other files with the
// same beginning share; the code still tells whose it is.
TEST(WorkFileNamesTest, LongNamesCutShortStillTellWhoseTheyAre)
{
    // A title of 87 bytes; the cut at 64 bytes falls inside "ü", which is
    // left out whole.
    const std::string stem = std::string(63, 'x') + "\xc3\xbc" + "ber die Alpen";
    const std::string first = stem + " Teil 1.vl";
    const std::string second = stem + " Teil 2.vl";
    EXPECT_EQ(std::string(63, 'x'), ShortenForWorkFileName(first));
    const std::string made = MakeWorkFileName(first, ".vorher");
    EXPECT_TRUE(IsWorkFileName(made, first, ".vorher"));
    EXPECT_FALSE(IsWorkFileName(made, second, ".vorher"));

    // Bound to the part it keeps, the name proves itself without the file.
    const std::string copy = MakeWorkFileName(ShortenForWorkFileName(first), ".part");
    EXPECT_TRUE(IsSelfProvingWorkFileName(copy, ".part"));
    EXPECT_FALSE(IsSelfProvingWorkFileName(made, ".vorher"))
        << "bound to the whole name, which it does not keep";
}

// The updater refuses a destination whose work file's path would not fit:
// the length it measures must be the length every such name has.
TEST(WorkFileNamesTest, TheLengthOfAWorkFileNameIsKnownBeforeItIsMade)
{
    const std::string stem = std::string(63, 'x') + "\xc3\xbc" + "ber die Alpen.vl";
    const struct {
        std::string name;
        const char* suffix;
    } kCases[] = {
        {"x", ""}, {"Urlaub.vl", ".vorher"}, {std::string(64, 'y'), ""}, {stem, ".part"},
        {std::string(255, 'z'), ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name.size());
        EXPECT_EQ(WorkFileNameLength(c.name, c.suffix), MakeWorkFileName(c.name, c.suffix).size());
    }
    EXPECT_EQ(WorkFileNameLength("x", ""), 1u + 18u);
}

TEST(WorkFileNamesTest, RandomLettersAreLettersAndDigits)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string letters = RandomLetters(8);
        ASSERT_EQ(letters.size(), 8u);
        for (const char c : letters)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << letters;
        seen.insert(letters);
    }
    EXPECT_EQ(seen.size(), 20u);
}

} // namespace
