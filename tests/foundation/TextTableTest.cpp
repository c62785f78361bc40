// The flat text table: finding and adding through many growths, keys that
// differ in one place only, copied keys that outlive their texts, removal,
// and how its hash spreads short texts.

#include "foundation/TextTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Paths as a book holds them: long shared beginnings, names that differ in
// one character, the same name in many folders, every length up to 9 (the
// hash reads four characters per step), the empty text, and characters
// beyond ASCII and beyond the first plane.
std::vector<std::wstring> ManyKeys()
{
    std::vector<std::wstring> keys;
    for (int i = 0; i < 3000; ++i)
        keys.push_back(L"/home/anna/Bilder/Urlaub 2024/IMG_" + std::to_wstring(i) + L".JPG");
    for (int i = 0; i < 500; ++i)
        keys.push_back(L"/media/karte/DCIM/" + std::to_wstring(100 + i) + L"CANON/IMG_0001.JPG");
    const std::wstring base = L"/a/b/c/Stra\u00DFe \U0001F4F7.jpg";
    for (size_t at = 0; at < base.size(); ++at) {
        std::wstring changed = base;
        changed[at] = changed[at] == L'x' ? L'y' : L'x';
        keys.push_back(changed);
    }
    keys.push_back(base);
    for (size_t length = 0; length <= 9; ++length)
        keys.push_back(std::wstring(length, L'a'));
    keys.push_back(std::wstring(1, L'\0'));
    keys.push_back(std::wstring(2, L'\0'));
    return keys;
}

} // namespace

TEST(TextTableTest, FindsEveryKeyThroughManyGrowths)
{
    const std::vector<std::wstring> keys = ManyKeys();
    TextTable<size_t> table;
    for (size_t i = 0; i < keys.size(); ++i) {
        bool added = false;
        TextTable<size_t>::Entry& entry = table.Insert(keys[i], &added);
        ASSERT_TRUE(added) << i;
        entry.value = i;
    }
    ASSERT_EQ(keys.size(), table.Size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const TextTable<size_t>::Entry* entry = table.Find(keys[i]);
        ASSERT_NE(nullptr, entry) << i;
        EXPECT_EQ(i, entry->value);
        // The entry views the caller's text.
        EXPECT_EQ(keys[i].data(), entry->key.data());
        // Found again, not added twice.
        bool added = true;
        EXPECT_EQ(entry, &table.Insert(std::wstring(keys[i]), &added));
        EXPECT_FALSE(added);
    }
    EXPECT_EQ(keys.size(), table.Size());
    // In the order added.
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(i, table.Entries()[i].value);
    for (const wchar_t* absent : {L"/home/anna/Bilder/Urlaub 2024/IMG_3000.JPG", L"aaaaaaaaaa",
                                  L"/home/anna/Bilder/Urlaub 2024/IMG_1.JP"})
        EXPECT_FALSE(table.Contains(absent)) << absent;
}

TEST(TextTableTest, CopiedKeysOutliveTheirTexts)
{
    TextTable<int> table;
    std::wstring longKey(10000, L'q'); // longer than a storage block
    {
        std::vector<std::unique_ptr<std::wstring>> texts;
        for (int i = 0; i < 2000; ++i) {
            texts.push_back(std::make_unique<std::wstring>(L"/bilder/" + std::to_wstring(i)));
            table.InsertCopy(*texts.back()).value = i;
        }
        texts.push_back(std::make_unique<std::wstring>(longKey));
        table.InsertCopy(*texts.back()).value = -1;
        // A viewed key turned into a copy.
        texts.push_back(std::make_unique<std::wstring>(L"viewed"));
        TextTable<int>::Entry& entry = table.Insert(*texts.back());
        entry.value = -2;
        table.OwnKey(entry);
        for (auto& text : texts)
            text->assign(text->size(), L'#'); // changed before they go
    }
    for (int i = 0; i < 2000; ++i) {
        const auto* entry = table.Find(L"/bilder/" + std::to_wstring(i));
        ASSERT_NE(nullptr, entry) << i;
        EXPECT_EQ(i, entry->value);
    }
    ASSERT_NE(nullptr, table.Find(longKey));
    EXPECT_EQ(-1, table.Find(longKey)->value);
    ASSERT_NE(nullptr, table.Find(L"viewed"));
    EXPECT_EQ(-2, table.Find(L"viewed")->value);
}

TEST(TextTableTest, RemovesWhatThePredicateChooses)
{
    const std::vector<std::wstring> keys = ManyKeys();
    TextTable<size_t> table;
    for (size_t i = 0; i < keys.size(); ++i)
        table.Insert(keys[i]).value = i;
    table.RemoveIf([](const TextTable<size_t>::Entry& entry) { return entry.value % 2 == 1; });
    EXPECT_EQ((keys.size() + 1) / 2, table.Size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto* entry = table.Find(keys[i]);
        if (i % 2 == 1) {
            EXPECT_EQ(nullptr, entry) << i;
        } else {
            ASSERT_NE(nullptr, entry) << i;
            EXPECT_EQ(i, entry->value);
        }
    }
    // The removed come back as new entries.
    bool added = false;
    table.Insert(keys[1], &added).value = 1;
    EXPECT_TRUE(added);
    EXPECT_EQ(1u, table.Find(keys[1])->value);

    table.RemoveIf([](const TextTable<size_t>::Entry&) { return true; });
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(table.Contains(keys[0]));
    table.Insert(keys[0]);
    EXPECT_TRUE(table.Contains(keys[0]));
}

// Every text of up to two characters from a small alphabet gets its own
// hash, and their low bits, which pick the slot, spread over the table.
TEST(TextTableTest, HashSpreadsShortTexts)
{
    const std::wstring alphabet = L"ab/.0123456789\u00E4\u00DF";
    std::vector<std::wstring> texts = {L""};
    for (wchar_t a : alphabet) {
        texts.push_back(std::wstring(1, a));
        for (wchar_t b : alphabet)
            texts.push_back(std::wstring{a, b});
    }
    std::set<uint64_t> hashes;
    std::set<uint64_t> slots;
    for (const std::wstring& text : texts) {
        hashes.insert(HashWideText(text));
        slots.insert(HashWideText(text) & 1023);
    }
    EXPECT_EQ(texts.size(), hashes.size());
    EXPECT_GT(slots.size(), texts.size() * 3 / 4);
}

// The hash of a text's end part that falls out of hashing the text is the
// hash of that part alone, wherever the part begins; a key of ASCII bytes is
// found as its wide form, and only as that.
TEST(TextTableTest, EndHashAndAsciiLookUpMatchTheWideKeys)
{
    const std::vector<std::wstring> texts = {
        L"", L"a", L"/b.jpg", L"/home/anna/Bilder/IMG_0001.JPG", L"/x/Stra\u00DFe \U0001F4F7.jpg"};
    for (const std::wstring& text : texts) {
        for (size_t at = 0; at <= text.size(); ++at) {
            uint64_t endHash = 0;
            EXPECT_EQ(HashWideText(text), HashWideTextAndEnd(text, at, &endHash));
            EXPECT_EQ(HashWideText(std::wstring_view(text).substr(at)), endHash)
                << "end part from " << at << " of a text of " << text.size();
        }
    }

    TextTable<int> table;
    const std::vector<std::wstring> keys = ManyKeys();
    for (const std::wstring& key : keys)
        table.Insert(key);
    struct Case {
        std::string ascii;
        bool found; // as the same characters, wide
    };
    const Case cases[] = {
        {"/home/anna/Bilder/Urlaub 2024/IMG_17.JPG", true},
        {"aaaaaaa", true},
        {"", true},
        {std::string(2, '\0'), true},
        {"/home/anna/Bilder/Urlaub 2024/IMG_17.jpg", false},
        {"aaaaaaaaaa", false},
        {"/a/b/c/Strasse .jpg", false},
    };
    for (const Case& c : cases) {
        const TextTable<int>::Entry* entry = table.FindAscii(c.ascii);
        ASSERT_EQ(c.found, entry != nullptr) << c.ascii;
        if (entry != nullptr) {
            EXPECT_EQ(std::wstring(c.ascii.begin(), c.ascii.end()), std::wstring(entry->key));
        }
    }
}
