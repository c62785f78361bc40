/*
 * Builds a spine with an image box as large as the spine itself and writes its three numbers as
 * one element; the boxes are not written.
 */
#include "resources/SpineVariant.h"

#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"

SpineVariant::SpineVariant(uint32_t pages, uint32_t width, uint32_t height)
    : pages_(pages), width_(width), height_(height), frameSet_(kRangeCover)
{
    fullAreaFrame_.type = Frame::kImage;
    fullAreaFrame_.width = width;
    fullAreaFrame_.height = height;
}

bool SpineVariant::WriteXML(XMLWriter& writer) const
{
    const wxString pages = FormatULong(pages_);
    const wxString width = FormatULong(width_);
    const wxString height = FormatULong(height_);
    // The attributes point into the three named strings, which therefore have to live until
    // StartElement returns.
    const XMLAttribute attributes[] = {
        {L"pages", pages.wc_str()},
        {L"width", width.wc_str()},
        {L"height", height.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"Spine", attributes, true);
    return true;
}
