// Reading a fuzz input in one block, and the write-read check of the fuzz
// targets for files the program writes and reads back (preferences, customer
// data): whatever a reader hands over must write a document that reads back,
// and a second write-read cycle must change nothing more (the first may still
// turn a carriage return in text into a line feed, as XML readers do). Any
// failure aborts.
#pragma once

#include "foundation/StatefulParser.h"
#include "foundation/XMLExportable.h"
#include "foundation/XMLWriter.h"
#include "tests/support/StringOutputStream.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

// Hands the bytes to expat as one block, with `reader` at the root; true
// when they are a well-formed document. The stream path allocates and clears
// a 128 KiB buffer per parse, which would dominate every run of a target
// (the xml target covers that path).
inline bool ParseInOneBlock(ParserDelegate& reader, const char* bytes, size_t size)
{
    StatefulParser parser(&reader);
    return size <= static_cast<size_t>(std::numeric_limits<int>::max())
           && parser.Parse(bytes, static_cast<int>(size), true);
}

// The document WriteXML of `object` gives; aborts when it reports failure.
inline std::string WriteXMLBytes(const XMLExportable& object)
{
    std::string bytes;
    fixtures::StringOutputStream stream(bytes);
    XMLWriter writer(stream);
    if (!object.WriteXML(writer))
        std::abort();
    writer.Flush();
    return bytes;
}

// `read` (bytes, size, well-formed out) gives a std::unique_ptr<T>, null
// when nothing was read. Answers what the second cycle read.
template <typename T, typename Read>
auto CheckXMLRoundTrip(const T& object, Read read)
{
    const auto cycle = [&read](const T& from, std::string& bytes) {
        bytes = WriteXMLBytes(from);
        bool wellFormed = false;
        auto back = read(bytes.data(), bytes.size(), wellFormed);
        if (!wellFormed || !back)
            std::abort();
        return back;
    };
    std::string first;
    std::string second;
    std::string third;
    const auto once = cycle(object, first);
    auto twice = cycle(*once, second);
    cycle(*twice, third);
    if (second != third)
        std::abort();
    return twice;
}
