/*
 * Joins layout XML from its parts as given, with no escaping, and parses the text from memory.
 */
#include "tests/support/LayoutFixtures.h"

#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"

#include <wx/mstream.h>

std::string FormatFixture::Xml() const
{
    return "<PageLayout name=\"" + name + "\" " + attributes + ">" + pages + covers
           + contentLayouts + backgrounds + extra + "</PageLayout>\n";
}

std::string LayoutFile(const std::vector<std::string>& formats)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PageLayouts>\n";
    for (const std::string& format : formats)
        xml += format;
    return xml + "</PageLayouts>\n";
}

std::unique_ptr<PageLayoutMap> ParseLayouts(const std::string& xml, uint32_t scale)
{
    // The stream reads the bytes of xml in place and makes no copy, so xml must stay unchanged
    // until the load returns.
    wxMemoryInputStream stream(xml.data(), xml.size());
    return LoadPageLayouts(stream, scale, wxString::FromUTF8(kLayoutTestBaseFolder));
}
