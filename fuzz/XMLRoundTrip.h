// The write-read check of the fuzz targets for files the program writes and
// reads back (preferences, customer data): whatever a reader hands over must
// write a document that reads back, and a second write-read cycle must change
// nothing more (the first may still turn a carriage return in text into a
// line feed, as XML readers do). Any failure aborts.
#pragma once

#include "foundation/XMLExportable.h"
#include "foundation/XMLWriter.h"
#include "tests/support/StringOutputStream.h"

#include <cstdlib>
#include <memory>
#include <string>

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
// when nothing was read.
template <typename T, typename Read>
void CheckXMLRoundTrip(const T& object, Read read)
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
    const auto twice = cycle(*once, second);
    cycle(*twice, third);
    if (second != third)
        std::abort();
}
