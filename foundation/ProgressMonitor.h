// Receives progress from a producer: a range, a position within it and a
// message. SetPosition answers whether the producer should go on; a derived
// monitor answers false to ask it to stop. Callers set a range of at least 1.
#pragma once

#include <wx/string.h>

#include <cstdint>

class ProgressMonitor {
public:
    ProgressMonitor() = default;
    virtual ~ProgressMonitor() {}

    // Sets the range and resets the position to 0.
    virtual void SetRange(uint32_t newRange);
    // Clamps the position to the range; answers true (go on).
    virtual bool SetPosition(uint32_t newPosition);
    virtual void SetMessage(const wxString& text);

    uint32_t GetRange() const { return range_; }
    uint32_t GetPosition() const { return position_; }
    const wxString& GetMessage() const { return message_; }

protected:
    uint32_t range_ = 1;
    uint32_t position_ = 0;
    wxString message_;
};
