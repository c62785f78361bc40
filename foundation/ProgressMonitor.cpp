#include "foundation/ProgressMonitor.h"

void ProgressMonitor::SetRange(uint32_t newRange)
{
    range = newRange;
    position = 0;
}

bool ProgressMonitor::SetPosition(uint32_t newPosition)
{
    position = newPosition < range ? newPosition : range;
    return true;
}

void ProgressMonitor::SetMessage(const wxString& text)
{
    message = text;
}
