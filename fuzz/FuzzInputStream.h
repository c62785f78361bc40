// A stream over a fuzz input that reports its end within the read that
// delivers the last bytes (wxMemoryInputStream only does on the read after),
// so a parse of a small input never asks expat for a second buffer. Under
// AddressSanitizer that second buffer is a fresh memory mapping per run and
// would slow fuzzing tenfold.
#pragma once

#include <wx/stream.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

class FuzzInputStream : public wxInputStream {
public:
    FuzzInputStream(const void* data, size_t size)
        : data_(static_cast<const char*>(data)), size_(size) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t count = std::min(size, size_ - position_);
        if (count == 0) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        std::memcpy(buffer, data_ + position_, count);
        position_ += count;
        return count;
    }

private:
    const char* data_;
    size_t size_;
    size_t position_ = 0;
};
