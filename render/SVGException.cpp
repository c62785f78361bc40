#include "render/SVGException.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace agg {
namespace svg {

exception::exception(const char* format, ...)
{
    // The fixed size keeps messages short whatever text the file supplies.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        buffer[0] = '\0';
    message_ = std::make_shared<const std::string>(buffer);
}

const char* exception::msg() const noexcept
{
    return message_ ? message_->c_str() : "";
}

} // namespace svg
} // namespace agg

std::string FormatSVGMessageNumber(double value)
{
    // A finite double in fixed notation needs at most 309 digits before the
    // point, 6 after it, a sign and a point.
    char buffer[330];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "?";
    return std::string(buffer, result.ptr);
}
