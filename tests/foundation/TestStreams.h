// Scripted streams for the stream-helper and scrambled-stream tests: an input
// that hands out at most a few bytes per call and records each delivery, and
// an output that accepts a few bytes per call and fails after a set total.
#pragma once

#include <wx/stream.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

class ScriptedInputStream : public wxInputStream {
public:
    explicit ScriptedInputStream(std::string data, size_t maxPerCall = SIZE_MAX)
        : data_(std::move(data)), maxPerCall_(maxPerCall) {}

    // Each non-empty delivery, in order.
    const std::vector<size_t>& Deliveries() const { return deliveries_; }
    size_t Consumed() const { return offset_; }

    // From now on every read fails with a read error.
    void FailReads() { failReads_ = true; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (failReads_) {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        const size_t n = std::min({size, maxPerCall_, data_.size() - offset_});
        if (n == 0) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        std::memcpy(buffer, data_.data() + offset_, n);
        offset_ += n;
        deliveries_.push_back(n);
        return n;
    }

private:
    std::string data_;
    size_t maxPerCall_;
    size_t offset_ = 0;
    bool failReads_ = false;
    std::vector<size_t> deliveries_;
};

class ScriptedOutputStream : public wxOutputStream {
public:
    explicit ScriptedOutputStream(size_t maxPerCall = SIZE_MAX, size_t failAfter = SIZE_MAX)
        : maxPerCall_(maxPerCall), failAfter_(failAfter) {}

    const std::string& Data() const { return data_; }
    size_t Calls() const { return calls_; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        ++calls_;
        const size_t room = failAfter_ - data_.size();
        const size_t n = std::min({size, maxPerCall_, room});
        data_.append(static_cast<const char*>(buffer), n);
        if (n < size && data_.size() == failAfter_)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return n;
    }

private:
    size_t maxPerCall_;
    size_t failAfter_;
    size_t calls_ = 0;
    std::string data_;
};

// Deterministic bytes for round trips.
inline std::string PatternBytes(size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    uint32_t x = seed * 2654435761u + 12345u;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}
