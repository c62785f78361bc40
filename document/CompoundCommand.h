// A group of commands undone and redone as one step, under one undo name the
// builder chooses. Members run first to last and are undone last to first.
//
// Use: make the group, Add the members (it owns them), submit the group.
// Once done it takes no more members.
//
// A member that fails stops the group: the members before it stay applied,
// those after it do not run, and the group is not done. Nothing is rolled
// back; LeftPartialChange tells the processor that the model changed all
// the same.
#pragma once

#include "document/Command.h"

#include <memory>
#include <vector>

using CommandList = std::vector<std::unique_ptr<Command>>;

class CompoundCommand : public Command {
public:
    explicit CompoundCommand(const wxString& name);
    ~CompoundCommand() override;

    // Appends and owns the command while the group is not done; once it is
    // done, answers false and the command stays the caller's.
    bool Add(std::unique_ptr<Command>& command);
    bool Add(std::unique_ptr<Command>&& command) { return Add(command); }

    const CommandList& GetCommands() const { return commands_; }

    // Not done, with at least one member done.
    bool LeftPartialChange() const override;
    // The areas of every member; false when a member cannot say.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    bool Apply() override;
    bool Revert() override;

private:
    CommandList commands_;
};
