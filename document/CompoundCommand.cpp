/*
 * Runs its members in order through their own Do and Undo, so each member's done flag shows how
 * far a group got when one fails.
 */
#include "document/CompoundCommand.h"

CompoundCommand::CompoundCommand(const wxString& name) : Command(name) {}

CompoundCommand::~CompoundCommand() = default;

bool CompoundCommand::Add(std::unique_ptr<Command>& command)
{
    if (IsDone() || !command)
        return false;
    commands_.push_back(std::move(command));
    return true;
}

bool CompoundCommand::LeftPartialChange() const
{
    if (IsDone())
        return false;
    for (const auto& command : commands_)
        if (command->IsDone())
            return true;
    return false;
}

bool CompoundCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    for (const auto& command : commands_)
        if (!command->GetChangedAreas(areas))
            return false;
    return true;
}

bool CompoundCommand::Apply()
{
    // Members already done answer true without applying again, so repeating Do after a failure
    // resumes at the member that failed.
    for (const auto& command : commands_)
        if (!command->Do())
            return false;
    return true;
}

bool CompoundCommand::Revert()
{
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
        if (!(*it)->Undo())
            return false;
    return true;
}
