/*
 * Writes the campaign code as it stands, even when empty, inside its own element.
 */
#include "records/CampaignData.h"

#include "foundation/XMLWriter.h"

bool CampaignData::WriteXML(XMLWriter& writer) const
{
    writer.StartElement(L"Marketing");
    writer.WriteTextElement(L"Campaign", nullptr, campaign);
    writer.EndElement(L"Marketing");
    return true;
}
