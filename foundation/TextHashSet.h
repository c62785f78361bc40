// A set of texts kept only as their 64-bit hashes (HashTextChars of
// foundation/TextTable.h), for questions whose "yes" may be wrong without
// harm: a text never added is taken as added only when its hash equals an
// added one's (about one chance in 2^64 per pair), while an added text is
// always found. Nothing of the texts is kept, so their storage may go away.
//
// Open addressing with linear probing over one array, at most half full.
// Not thread-safe.
#pragma once

#include "foundation/TextTable.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TextHashSet {
public:
    // Adds the text whose HashTextChars is `hash`.
    void Add(uint64_t hash)
    {
        hash = Stored(hash);
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        size_t i = Find(hash);
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++count_;
        }
    }
    void Add(std::wstring_view text) { Add(HashTextChars(text.data(), text.size())); }

    bool Contains(uint64_t hash) const
    {
        return !slots_.empty() && slots_[Find(Stored(hash))] != 0;
    }
    bool Contains(std::wstring_view text) const
    {
        return Contains(HashTextChars(text.data(), text.size()));
    }
    // `ascii` read as wide characters; every byte must be below 0x80.
    bool ContainsAscii(std::string_view ascii) const
    {
        return Contains(HashTextChars(ascii.data(), ascii.size()));
    }

    size_t Size() const { return count_; }

private:
    // 0 marks an empty slot, so a hash of 0 is kept as 1.
    static uint64_t Stored(uint64_t hash) { return hash == 0 ? 1 : hash; }

    // The slot holding `hash`, or the empty slot where it would go.
    size_t Find(uint64_t hash) const
    {
        const size_t mask = slots_.size() - 1;
        size_t i = size_t(hash) & mask;
        while (slots_[i] != 0 && slots_[i] != hash)
            i = (i + 1) & mask;
        return i;
    }

    void Grow()
    {
        std::vector<uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, 0);
        for (const uint64_t hash : old) {
            if (hash != 0)
                slots_[Find(hash)] = hash;
        }
    }

    // Room for the 1,024 picture names of a large book (16 KiB) before the
    // first growth.
    static constexpr size_t kFirstSlots = 2048;

    std::vector<uint64_t> slots_;
    size_t count_ = 0;
};
