/*
 * Describes a cover by its measurements and its spine variants, and writes both as XML. The
 * constructor fills in missing outer measurements and derives the full-area frame, so later code
 * need not handle those cases. Spine variants are added afterwards, and IsValid tells whether
 * FindSpineVariant can serve every page count.
 */
#include "resources/Cover.h"

#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"

#include <iterator>

wxIMPLEMENT_CLASS(Cover, NamedObject);

namespace {

// Indexed by the numeric value of CoverType, so the order must follow that enumeration.
const wchar_t* const kCoverTypeNames[] = {
    L"none", L"page", L"pages", L"hard", L"facing", L"vertical", L"soft", L"layflat", L"duplex",
};

} // namespace

Cover::Cover(const wxString& name, const wxString& displayName, const CoverFields& fields)
    : NamedObject(name, displayName), fields_(fields)
{
    // One zero replaces both measurements: an outer size of 300 x 0 becomes the page size, and the
    // 300 is dropped.
    if (fields_.outerWidth == 0 || fields_.outerHeight == 0) {
        fields_.outerWidth = fields_.pageWidth;
        fields_.outerHeight = fields_.pageHeight;
    }
    fullAreaFrame_.type = Frame::kImage;
    fullAreaFrame_.width = fields_.pageWidth;
    fullAreaFrame_.height = fields_.pageHeight;
}

const SpineVariant* Cover::FindSpineVariant(uint32_t pageCount) const
{
    const SpineVariant* best = nullptr;
    for (const SpineVariant& variant : spineVariants_) {
        // Picks the largest page threshold not above the count, in whatever order the variants
        // stand. With thresholds 0, 40 and 80, a count of 60 gives 40. Of two equal thresholds the
        // first wins, and null means that all are higher.
        if (variant.GetPages() <= pageCount
            && (best == nullptr || variant.GetPages() > best->GetPages()))
            best = &variant;
    }
    return best;
}

bool Cover::IsValid() const
{
    if (fields_.type != kCoverHard && fields_.type != kCoverSoft)
        return true;
    for (const SpineVariant& variant : spineVariants_) {
        // A threshold of 0 fits any page count, so the lookup then never returns null.
        if (variant.GetPages() == 0)
            return true;
    }
    return false;
}

SpineVariant& Cover::AddSpineVariant(std::unique_ptr<SpineVariant> variant)
{
    return spineVariants_.Add(std::move(variant));
}

UserOption& Cover::AddUserOption(std::unique_ptr<UserOption> option)
{
    return options_.Add(std::move(option));
}

bool Cover::WriteXML(XMLWriter& writer) const
{
    // The attribute table holds only pointers, so these strings need names to stay alive until
    // StartElement has run.
    const wxString type = GetCoverTypeName(fields_.type);
    const wxString width = FormatULong(fields_.width);
    const wxString height = FormatULong(fields_.height);
    const wxString pageWidth = FormatULong(fields_.pageWidth);
    const wxString pageHeight = FormatULong(fields_.pageHeight);
    const wxString outerWidth = FormatULong(fields_.outerWidth);
    const wxString outerHeight = FormatULong(fields_.outerHeight);
    const wxString margin = FormatULong(fields_.margin);
    const wxString wrap = FormatULong(fields_.wrap);
    const wxString background = FormatBool(fields_.background);
    const XMLAttribute attributes[] = {
        {L"name", GetName().wc_str()},
        {L"type", type.wc_str()},
        {L"width", width.wc_str()},
        {L"height", height.wc_str()},
        {L"pageWidth", pageWidth.wc_str()},
        {L"pageHeight", pageHeight.wc_str()},
        {L"outerWidth", outerWidth.wc_str()},
        {L"outerHeight", outerHeight.wc_str()},
        {L"margin", margin.wc_str()},
        {L"wrap", wrap.wc_str()},
        {L"background", background.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"Cover", attributes);
    bool ok = true;
    for (const SpineVariant& variant : spineVariants_) {
        ok = variant.WriteXML(writer);
        // The first failing variant ends the loop, but the element is still closed below.
        if (!ok)
            break;
    }
    writer.EndElement(L"Cover");
    return ok;
}

wxString Cover::GetCoverTypeName(int32_t type)
{
    // The number may come from outside the enumeration; the check keeps it from indexing past the
    // table.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kCoverTypeNames)))
        return wxString();
    return kCoverTypeNames[type];
}

bool Cover::ParseCoverType(const wxString& text, CoverType& type)
{
    for (size_t i = 0; i < std::size(kCoverTypeNames); ++i) {
        if (text == kCoverTypeNames[i]) {
            type = static_cast<CoverType>(i);
            return true;
        }
    }
    return false;
}
