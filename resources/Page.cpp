/*
 * Writes a page's position as an empty element, which PageLayout nests inside its own.
 */
#include "resources/Page.h"

#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"

bool Page::WriteXML(XMLWriter& writer) const
{
    // These locals must outlive the StartElement call, as the attributes only point into their
    // text.
    const wxString x = FormatULong(positionX_);
    const wxString y = FormatULong(positionY_);
    const XMLAttribute attributes[] = {
        {L"positionX", x.wc_str()},
        {L"positionY", y.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"Page", attributes, true);
    return true;
}
