/*
 * Do and undo are the same step with the flag reversed: Select replaces the content of the
 * borrowed list with the command's own boxes or with nothing.
 */
#include "document/SelectionCommand.h"

SelectionCommand::SelectionCommand(ElementSelection* selection, bool clears)
    : Command(L"Auswahl ändern"), selection_(selection), clears_(clears)
{
}

bool SelectionCommand::GetChangedAreas(std::vector<const PrintableArea*>&) const
{
    return true;
}

bool SelectionCommand::Apply()
{
    Select(!clears_);
    return true;
}

bool SelectionCommand::Revert()
{
    Select(clears_);
    return true;
}

void SelectionCommand::Select(bool fill)
{
    selection_->clear();
    if (fill)
        *selection_ = elements_;
}
