/*
 * Switches a spread's background flag between two values fixed at construction, so undo restores
 * the flag as it was when the command was built, not when it ran.
 */
#include "document/CommonBGCommand.h"

#include "model/FacingPages.h"

CommonBGCommand::CommonBGCommand(BookDocument* document, FacingPages* spread, bool spans)
    : BookCommand(L"Hintergrund ausdehnen", document), spread_(spread),
      oldFlag_(spread->GetSpreadBackground()), newFlag_(spans)
{
}

bool CommonBGCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    areas.push_back(spread_);
    return true;
}

bool CommonBGCommand::Apply()
{
    spread_->SetSpreadBackground(newFlag_);
    return true;
}

bool CommonBGCommand::Revert()
{
    spread_->SetSpreadBackground(oldFlag_);
    return true;
}
