/*
 * Guards each change with a done flag that flips only after Apply or Revert succeeds, so a failed
 * step leaves the flag unchanged.
 */
#include "document/Command.h"

Command::Command(const wxString& name) : wxCommand(true, name) {}

bool Command::Do()
{
    if (done_)
        return true;
    const bool applied = Apply();
    if (applied)
        done_ = true;
    return applied;
}

bool Command::Undo()
{
    if (!done_)
        return false;
    const bool reverted = Revert();
    if (reverted)
        done_ = false;
    return reverted;
}

bool Command::GetChangedAreas(std::vector<const PrintableArea*>&) const
{
    return false;
}
