/*
 * Checks that the typed getters and setters of a book root work on its string options: numbers and
 * flags are parsed from the stored text when read and written back in one spelling. The tests
 * build a new TestBookRoot per test or per table row, so no option carries over. Further tests
 * replace the whole option set, ask a newly made root for its answers, and record what a visitor
 * is told when such a root is walked.
 */
#include "model/BookRoot.h"

#include "model/BookNodeVisitor.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BookRootTest, NumbersAreReadLeniently)
{
    struct Case {
        const wchar_t* value; // null: the option is absent
        unsigned expected;
    };
    // Text without a leading number reads as 0, just like an absent option, so the getter alone
    // cannot tell the two apart. The -3 row expects wraparound in a 32-bit unsigned: 4294967296 -
    // 3 = 4294967293.
    const Case kCases[] = {
        {nullptr, 0},
        {L"11", 11},
        {L"", 0},
        {L"x", 0},
        {L"abc", 0},
        {L"2024", 2024},
        // Passed on as read; whoever uses a month bounds it.
        {L"-3", 4294967293u},
    };
    for (const Case& c : kCases) {
        TestBookRoot root;
        // The null row must leave the keys unset; storing an empty string instead would only
        // repeat the L"" row.
        if (c.value) {
            root.GetOptions().SetValue("year", c.value);
            root.GetOptions().SetValue("month", c.value);
            root.GetOptions().SetValue("copyCount", c.value);
        }
        const wxString shown = c.value ? wxString(c.value) : wxString("(absent)");
        EXPECT_EQ(root.GetYear(), c.expected) << shown;
        EXPECT_EQ(root.GetMonth(), c.expected) << shown;
        EXPECT_EQ(root.GetCopyCount(), c.expected) << shown;
    }
}

TEST(BookRootTest, TypedSettersWriteTheirKeys)
{
    TestBookRoot root;
    root.SetYear(2025);
    // Zero is written out as "0"; it does not remove the key.
    root.SetMonth(0);
    root.SetCopyCount(3);
    root.SetPackage("Sommer");
    root.SetAutoLayout(true);
    root.SetPageNumbers(false);
    const BookOptions& options = root.GetOptions();
    EXPECT_EQ(options.GetValue("year"), "2025");
    EXPECT_EQ(options.GetValue("month"), "0");
    EXPECT_EQ(options.GetValue("copyCount"), "3");
    EXPECT_EQ(options.GetValue("package"), "Sommer");
    EXPECT_EQ(options.GetValue("autoLayout"), "true");
    EXPECT_EQ(options.GetValue("pageNumbers"), "false");
    EXPECT_EQ(root.GetPackage(), "Sommer");
}

TEST(BookRootTest, FlagsReadOneTrueAndYesAndWriteTrue)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // Matching is case-sensitive, so "TRUE" reads as false although "true" reads as true.
    const Case kCases[] = {{"yes", true}, {"1", true},  {"true", true},  {"TRUE", false},
                           {"no", false}, {"0", false}, {"", false}};
    for (const Case& c : kCases) {
        TestBookRoot root;
        root.GetOptions().SetValue("autoLayout", c.value);
        root.GetOptions().SetValue("pageNumbers", c.value);
        EXPECT_EQ(root.GetAutoLayout(), c.expected) << c.value;
        EXPECT_EQ(root.GetPageNumbers(), c.expected) << c.value;
    }
    TestBookRoot root;
    root.GetOptions().SetValue("autoLayout", "yes");
    // Reading and writing back normalises the spelling: the stored "yes" reads as true and is
    // stored again as "true".
    root.SetAutoLayout(root.GetAutoLayout());
    EXPECT_EQ(root.GetOptions().GetValue("autoLayout"), "true");
}

TEST(BookRootTest, SetOptionsCopiesThePairs)
{
    BookOptions options;
    options.SetValue("year", "2026");
    options.SetValue("month", "5");
    TestBookRoot root;
    // Set beforehand to show that SetOptions replaces rather than merges: two pairs remain, not
    // three, and the package reads as empty.
    root.SetPackage("old");
    root.SetOptions(options);
    EXPECT_EQ(root.GetOptions().GetCount(), 2u);
    EXPECT_EQ(root.GetYear(), 2026u);
    EXPECT_EQ(root.GetMonth(), 5u);
    EXPECT_EQ(root.GetPackage(), "");
    // A later change to the source must not reach the root, which holds its own pairs.
    options.SetValue("year", "1999");
    EXPECT_EQ(root.GetYear(), 2026u);
}

TEST(BookRootTest, DataAndFixedAnswers)
{
    TestBookRoot root;
    EXPECT_TRUE(root.IsKindOf(wxCLASSINFO(BookRoot)));
    EXPECT_TRUE(root.IsKindOf(wxCLASSINFO(BookNode)));
    ASSERT_NE(root.GetPageLayout(), nullptr);
    EXPECT_EQ(root.GetPageLayout()->GetMaxScaling(), 4u);
    ASSERT_NE(root.GetCover(), nullptr);
    EXPECT_EQ(root.GetLayoutVariant(), nullptr);
    EXPECT_TRUE(root.IsComplete());
    EXPECT_FALSE(root.MovePage(0, 1));
    EXPECT_EQ(root.GetBarcodeNumber(), "");
    EXPECT_EQ(root.GetGridSpacing(), 0.0);
    EXPECT_EQ(root.GetOptions().GetCount(), 0u);
}

TEST(BookRootTest, AcceptFramesTheWalkWithRootBeginAndEnd)
{
    struct Recorder : BookNodeVisitor {
        void VisitRootBegin(BookRoot* r) override { calls.push_back({"begin", r}); }
        void VisitRootEnd(BookRoot* r) override { calls.push_back({"end", r}); }
        std::vector<std::pair<std::string, BookRoot*>> calls;
    } recorder;
    TestBookRoot root;
    root.Accept(recorder);
    ASSERT_EQ(recorder.calls.size(), 2u);
    // Without the cast, make_pair would deduce TestBookRoot*, and the pair would differ in type
    // from the recorded one.
    EXPECT_EQ(recorder.calls[0], std::make_pair(std::string("begin"), static_cast<BookRoot*>(&root)));
    EXPECT_EQ(recorder.calls[1], std::make_pair(std::string("end"), static_cast<BookRoot*>(&root)));
}

} // namespace
