/*
 * Holds the latest range, position and message.
 */
#include "foundation/ProgressMonitor.h"

void ProgressMonitor::SetRange(uint32_t newRange)
{
    range_ = newRange;
    // The old position might lie beyond a smaller new range.
    position_ = 0;
}

bool ProgressMonitor::SetPosition(uint32_t newPosition)
{
    position_ = newPosition < range_ ? newPosition : range_;
    return true;
}

void ProgressMonitor::SetMessage(const wxString& text)
{
    message_ = text;
}
