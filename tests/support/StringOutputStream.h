// An output stream that appends everything written to a string the caller
// owns. Unlike wxMemoryOutputStream it keeps the string's capacity when the
// caller reuses the string, and grows it geometrically, which matters for
// benchmarks and for fuzzing under the sanitizers.
#pragma once

#include <wx/stream.h>

#include <string>

namespace fixtures {

class StringOutputStream : public wxOutputStream {
public:
    explicit StringOutputStream(std::string& bytes) : bytes_(bytes) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        bytes_.append(static_cast<const char*>(buffer), size);
        return size;
    }

private:
    std::string& bytes_;
};

} // namespace fixtures
