// The set of text hashes: every text added is found through many growths,
// in its wide and its ASCII form, and texts never added are not.

#include "foundation/TextHashSet.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextHashSetTest, FindsWhatWasAddedAndNothingElse)
{
    TextHashSet set;
    EXPECT_FALSE(set.Contains(std::wstring_view(L"IMG_0001.JPG")));
    for (int i = 0; i < 5000; ++i)
        set.Add(L"IMG_" + std::to_wstring(i) + L".JPG");
    set.Add(std::wstring_view(L"Stra\u00DFe.jpg"));
    set.Add(std::wstring_view());
    set.Add(L"IMG_7.JPG"); // twice
    EXPECT_EQ(set.Size(), 5002u);

    for (int i = 0; i < 5000; ++i) {
        const std::string ascii = "IMG_" + std::to_string(i) + ".JPG";
        ASSERT_TRUE(set.ContainsAscii(ascii)) << ascii;
        ASSERT_TRUE(set.Contains(std::wstring(ascii.begin(), ascii.end())));
        ASSERT_FALSE(set.ContainsAscii("IMG_" + std::to_string(i) + ".jpg")) << ascii;
        ASSERT_FALSE(set.ContainsAscii("IMG_" + std::to_string(i + 5000) + ".JPG")) << ascii;
    }
    EXPECT_TRUE(set.Contains(std::wstring_view(L"Stra\u00DFe.jpg")));
    EXPECT_FALSE(set.Contains(std::wstring_view(L"Strasse.jpg")));
    EXPECT_TRUE(set.ContainsAscii(""));
    // A text hashes as its end part when asked for both at once.
    uint64_t end = 0;
    HashWideTextAndEnd(L"/bilder/IMG_42.JPG", 8, &end);
    EXPECT_TRUE(set.Contains(end));
}
