// A hash table from wide texts to values, kept flat for the look-ups a book
// save makes per picture: the entries stand in one array in the order they
// were added, the slots are one array of indices (open addressing, linear
// probing, at most half full), and the hash reads four characters per step.
//
// Keys are views. Insert keeps the caller's text, which must then stay
// valid and unchanged while it is a key here; InsertCopy (and OwnKey) put
// the text into storage of the table's own, which never moves. A reference
// to an entry lasts until the next insertion or removal.
//
// Use: Insert or InsertCopy find or add; Find, FindAscii and Contains only
// look; RemoveIf drops entries (the others keep their order). A caller that
// has a key's hash already (HashWideTextAndEnd) may hand it over. Not
// thread-safe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace text_table_detail {

constexpr uint64_t kFirst = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kSecond = 0xC2B2AE3D27D4EB4Full;

inline uint32_t Code(wchar_t c) { return uint32_t(c); }
inline uint32_t Code(char c) { return uint32_t(static_cast<unsigned char>(c)); }

// Two independent chains, fed from the text's end towards its beginning.
struct HashState {
    uint64_t first = kFirst;
    uint64_t second = kSecond;
};

inline uint64_t Rotate(uint64_t value) { return (value << 29) | (value >> 35); }

// Feeds the whole four-character steps of [from, to), the last ones first;
// answers where the characters not fed end.
template <typename Char>
size_t FeedSteps(HashState& state, const Char* chars, size_t from, size_t to)
{
    for (; to - from >= 4; to -= 4) {
        const Char* at = chars + to - 4;
        state.first = Rotate((state.first ^ (uint64_t(Code(at[0])) | uint64_t(Code(at[1])) << 32)) *
                             kFirst);
        state.second = Rotate(
            (state.second ^ (uint64_t(Code(at[2])) | uint64_t(Code(at[3])) << 32)) * kSecond);
    }
    return to;
}

// Feeds the at most three characters of [from, to) and mixes in the length,
// so that the low bits, which pick the slot, depend on every character.
template <typename Char>
uint64_t FinishHash(HashState state, const Char* chars, size_t from, size_t to, size_t length)
{
    for (size_t i = from; i < to; ++i)
        state.second = Rotate((state.second ^ Code(chars[i])) * kSecond);
    uint64_t hash = state.first ^ (state.second * kFirst) ^ (length * kSecond);
    hash ^= hash >> 32;
    hash *= kSecond;
    return hash ^ (hash >> 29);
}

} // namespace text_table_detail

// The hash of the table: four characters per step, from the end of the text
// backwards, so that the hash of any end part of a text falls out on the way
// (HashWideTextAndEnd). A text of ASCII bytes hashes as its wide form.
template <typename Char>
uint64_t HashTextChars(const Char* chars, size_t length)
{
    using namespace text_table_detail;
    HashState state;
    const size_t rest = FeedSteps(state, chars, 0, length);
    return FinishHash(state, chars, 0, rest, length);
}

inline uint64_t HashWideText(std::wstring_view text)
{
    return HashTextChars(text.data(), text.size());
}

// The hash of `text` and, in `*endHash`, that of text.substr(endAt), for
// little more than the cost of the first.
inline uint64_t HashWideTextAndEnd(std::wstring_view text, size_t endAt, uint64_t* endHash)
{
    using namespace text_table_detail;
    const wchar_t* chars = text.data();
    HashState state;
    const size_t endRest = FeedSteps(state, chars, endAt, text.size());
    *endHash = FinishHash(state, chars, endAt, endRest, text.size() - endAt);
    const size_t rest = FeedSteps(state, chars, 0, endRest);
    return FinishHash(state, chars, 0, rest, text.size());
}

template <typename Value>
class TextTable {
public:
    struct Entry {
        std::wstring_view key;
        Value value;
    };

    TextTable() = default;
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // The entry of `key`, or null.
    Entry* Find(std::wstring_view key) { return FindEntry(key, HashWideText(key)); }
    const Entry* Find(std::wstring_view key) const
    {
        return const_cast<TextTable*>(this)->FindEntry(key, HashWideText(key));
    }
    bool Contains(std::wstring_view key) const { return Find(key) != nullptr; }
    // The entry whose key is `ascii`, read as wide characters, or null.
    // Every byte of `ascii` must be below 0x80.
    const Entry* FindAscii(std::string_view ascii) const
    {
        return const_cast<TextTable*>(this)->FindEntry(
            ascii, HashTextChars(ascii.data(), ascii.size()));
    }

    // The entry of `key`; when there is none, a new one with a value made
    // from `Value()`, whose key views the caller's text. `*added` (when
    // given) tells which.
    Entry& Insert(std::wstring_view key, bool* added = nullptr)
    {
        return Add(key, HashWideText(key), false, added);
    }
    // As Insert, with `hash` the key's HashWideText.
    Entry& Insert(std::wstring_view key, uint64_t hash, bool* added = nullptr)
    {
        return Add(key, hash, false, added);
    }
    // As Insert, but a new entry's key is a copy of the text.
    Entry& InsertCopy(std::wstring_view key, bool* added = nullptr)
    {
        return Add(key, HashWideText(key), true, added);
    }
    // Points the entry's key at a copy of it (its text must still be valid).
    void OwnKey(Entry& entry) { entry.key = Store(entry.key); }

    // Removes every entry for which `remove(entry)` is true.
    template <typename Predicate>
    void RemoveIf(Predicate remove)
    {
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!remove(entries_[i])) {
                if (kept != i) {
                    entries_[kept] = std::move(entries_[i]);
                    hashes_[kept] = hashes_[i];
                }
                ++kept;
            }
        }
        entries_.resize(kept);
        hashes_.resize(kept);
        Rehash(slots_.size());
    }

    size_t Size() const { return entries_.size(); }
    bool IsEmpty() const { return entries_.empty(); }
    // The entries in the order they were added.
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    // A slot holds the entry's index + 1 (0: empty) and the upper bits of
    // its key's hash, which spare most key comparisons.
    struct Slot {
        uint32_t entry;
        uint32_t hash;
    };

    static uint32_t Tag(uint64_t hash) { return uint32_t(hash >> 32); }

    static bool SameKey(std::wstring_view key, std::wstring_view other) { return key == other; }
    static bool SameKey(std::wstring_view key, std::string_view ascii)
    {
        if (key.size() != ascii.size())
            return false;
        for (size_t i = 0; i < key.size(); ++i) {
            if (key[i] != wchar_t(ascii[i]))
                return false;
        }
        return true;
    }

    template <typename Key>
    Entry* FindEntry(Key key, uint64_t hash)
    {
        if (slots_.empty())
            return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.entry == 0)
                return nullptr;
            if (slot.hash == Tag(hash)) {
                Entry& entry = entries_[slot.entry - 1];
                if (SameKey(entry.key, key))
                    return &entry;
            }
        }
    }

    Entry& Add(std::wstring_view key, uint64_t hash, bool copy, bool* added)
    {
        if (Entry* found = FindEntry(key, hash)) {
            if (added != nullptr)
                *added = false;
            return *found;
        }
        if ((entries_.size() + 1) * 2 > slots_.size())
            Rehash(slots_.empty() ? 64 : slots_.size() * 2);
        entries_.push_back(Entry{copy ? Store(key) : key, Value()});
        hashes_.push_back(hash);
        Place(hash, uint32_t(entries_.size()));
        if (added != nullptr)
            *added = true;
        return entries_.back();
    }

    void Place(uint64_t hash, uint32_t entry)
    {
        const size_t mask = slots_.size() - 1;
        size_t i = size_t(hash) & mask;
        while (slots_[i].entry != 0)
            i = (i + 1) & mask;
        slots_[i] = Slot{entry, Tag(hash)};
    }

    void Rehash(size_t slotCount)
    {
        slots_.assign(slotCount, Slot{0, 0});
        if (slotCount == 0)
            return;
        for (size_t i = 0; i < entries_.size(); ++i)
            Place(hashes_[i], uint32_t(i + 1));
    }

    // Copies the text into the current block of the table's storage, or a
    // new one: the blocks never move, so the views into them stay valid.
    std::wstring_view Store(std::wstring_view text)
    {
        if (text.empty())
            return std::wstring_view();
        if (blockFree_ < text.size()) {
            const size_t size = std::max(kBlockSize, text.size());
            blocks_.push_back(std::unique_ptr<wchar_t[]>(new wchar_t[size]));
            blockNext_ = blocks_.back().get();
            blockFree_ = size;
        }
        wchar_t* at = blockNext_;
        std::memcpy(at, text.data(), text.size() * sizeof(wchar_t));
        blockNext_ += text.size();
        blockFree_ -= text.size();
        return std::wstring_view(at, text.size());
    }

    static constexpr size_t kBlockSize = 4096;

    std::vector<Entry> entries_;
    std::vector<uint64_t> hashes_; // of the entries' keys
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<wchar_t[]>> blocks_;
    wchar_t* blockNext_ = nullptr;
    size_t blockFree_ = 0;
};
