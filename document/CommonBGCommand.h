// Lets one background picture span both pages of a spread, or stops it
// ("Hintergrund ausdehnen").
#pragma once

#include "document/BookCommand.h"

class FacingPages;

class CommonBGCommand : public BookCommand {
public:
    // The spread's flag now is what undo restores.
    CommonBGCommand(BookDocument* document, FacingPages* spread, bool spans);

    // The spread.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    bool Apply() override;
    bool Revert() override;

private:
    FacingPages* spread_;
    bool oldFlag_;
    bool newFlag_;
};
