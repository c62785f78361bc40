// The ranges of words in a text, in text order: what FindMisspelledWords
// answers and the text box dialog underlines. A range counts characters of
// the text (code points, as wxString indexes them): start is the index of
// the word's first character, end the index just after its last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct WordBoundary {
    int32_t start;
    int32_t end;

    bool operator==(const WordBoundary& other) const
    {
        return start == other.start && end == other.end;
    }
};

class WordBoundaryList {
public:
    void Add(int32_t start, int32_t end) { ranges_.push_back({start, end}); }

    size_t GetCount() const { return ranges_.size(); }
    bool IsEmpty() const { return ranges_.empty(); }
    const WordBoundary& operator[](size_t index) const { return ranges_[index]; }

    std::vector<WordBoundary>::const_iterator begin() const { return ranges_.begin(); }
    std::vector<WordBoundary>::const_iterator end() const { return ranges_.end(); }

private:
    std::vector<WordBoundary> ranges_;
};
