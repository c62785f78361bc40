#include "resources/LayoutFile.h"

#include "foundation/HashStream.h"
#include "foundation/StatefulParser.h"
#include "foundation/StreamHelpers.h"
#include "resources/LayoutParser.h"
#include "resources/PageLayoutMap.h"

std::unique_ptr<PageLayoutMap> LoadPageLayouts(wxInputStream& stream, uint32_t scale,
                                               const wxString& baseFolder)
{
    LayoutParser reader(scale, baseFolder);
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return nullptr;
    std::unique_ptr<PageLayoutMap> layouts = reader.TakePageLayouts();
    if (layouts == nullptr || layouts->IsEmpty())
        return nullptr;
    return layouts;
}

wxString ComputeLayoutHash(wxInputStream& stream)
{
    HashStream hash;
    CopyStream(stream, hash);
    return hash.GetDigest();
}
