// The campaign or action code the customer entered; any code is valid here
// (the price model decides what it is worth).
#pragma once

#include "records/CustomerInfo.h"

#include <wx/string.h>

class CampaignData : public CustomerInfo {
public:
    // "Marketing" with Campaign.
    bool WriteXML(XMLWriter& writer) const override;
    bool IsValid() const override { return true; }
    void Clear() override { campaign.clear(); }
    bool IsEmpty() const override { return campaign.empty(); }

    wxString campaign;
};
