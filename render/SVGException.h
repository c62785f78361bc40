// The one error type of the SVG reader: every reader failure (malformed XML,
// a construct outside the supported subset, a number out of range) throws it,
// and LoadSVGDocument turns it into a missing document. It never leaves the
// render library.
//
// The message is formatted printf-style into at most 4095 bytes, so texts
// taken from the file (a colour name of any length) are cut, never overflow.
// Numbers in messages are formatted by the caller (FormatSVGMessageNumber),
// so a message reads the same in every locale.
#pragma once

#include <exception>
#include <memory>
#include <string>

namespace agg {
namespace svg {

class exception : public std::exception {
public:
    exception() = default;
    explicit exception(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The message, or "" when none was given.
    const char* msg() const noexcept;
    const char* what() const noexcept override { return msg(); }

private:
    // Shared, so copying an exception cannot throw.
    std::shared_ptr<const std::string> message_;
};

} // namespace svg
} // namespace agg

// A double as "%f" prints it in the "C" locale ("-5.000000"), whatever the
// calling thread's locale.
std::string FormatSVGMessageNumber(double value);
