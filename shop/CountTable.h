// Records by copy count or page count, with the counts in ascending order
// beside the table: the quantity and page-count choosers list them as they
// stand, lookups go by exact count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <typename Record>
class CountTable {
public:
    // The counts present, ascending, each once.
    const std::vector<uint32_t>& GetCounts() const { return counts_; }

    // The record of exactly that count, or null.
    const Record* Find(uint32_t count) const
    {
        const auto found = records_.find(count);
        return found == records_.end() ? nullptr : &found->second;
    }
    Record* Find(uint32_t count)
    {
        const auto found = records_.find(count);
        return found == records_.end() ? nullptr : &found->second;
    }

    // The record of that count, made empty when it is missing.
    Record& FindOrAdd(uint32_t count)
    {
        const auto [entry, added] = records_.try_emplace(count);
        if (added)
            counts_.insert(std::lower_bound(counts_.begin(), counts_.end(), count), count);
        return entry->second;
    }

private:
    std::unordered_map<uint32_t, Record> records_;
    std::vector<uint32_t> counts_;
};
