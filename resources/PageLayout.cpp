/*
 * Implements a format: it completes the sizes it is given, finds a content layout for a mask,
 * checks its parts and writes itself with its pages as XML. The constructor settles the outer size
 * and the full-page frame, while pages, covers and other parts must be present before IsValid can
 * succeed. Product types are converted to and from text through one shared name table.
 */
#include "resources/PageLayout.h"

#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"

#include <iterator>

wxIMPLEMENT_CLASS(PageLayout, NamedObject);

namespace {

// The position in this table is the numeric ProductType, so the order must match that enumeration;
// both conversions below depend on it.
const wchar_t* const kProductTypeNames[] = {
    L"Vellora", L"Kalender", L"Postkarte", L"Grusskarte", L"Klappkarte", L"Flipchart", L"Leinwand",
};

const wchar_t kSampleName[] = L"<sample>";

} // namespace

PageLayout::PageLayout(const wxString& name, const wxString& displayName,
                       const PageLayoutFields& fields)
    : NamedObject(name, displayName),
      fields_(fields),
      sampleContentLayout_(std::make_unique<ContentLayout>(kSampleName, kSampleName, wxString())),
      sampleBackground_(std::make_unique<Background>(kSampleName, kSampleName,
                                                     Background::kColour, L"ffffff", kRangeAll))
{
    // One missing outer dimension discards both: an outer size of 500 x 0 with a page of 400 x 300
    // becomes 400 x 300.
    if (fields_.outerWidth == 0 || fields_.outerHeight == 0) {
        fields_.outerWidth = fields_.pageWidth;
        fields_.outerHeight = fields_.pageHeight;
    }
    // The frame covers the page size, not the outer size.
    fullPageFrame_.type = Frame::kImage;
    fullPageFrame_.width = fields_.pageWidth;
    fullPageFrame_.height = fields_.pageHeight;
}

PageLayout::~PageLayout() = default;

const ContentLayout* PageLayout::FindContentLayoutFor(uint32_t mask) const
{
    // The first layout with a matching frame set wins, so the order of the layouts decides between
    // several candidates.
    for (const ContentLayout& layout : contentLayouts_) {
        if (layout.FindFrameSet(mask) != nullptr)
            return &layout;
    }
    return nullptr;
}

bool PageLayout::IsValid() const
{
    // User options are missing from this test because a format may have none; those present are
    // still checked below. Backgrounds need only exist.
    if (pages_.empty() || backgrounds_.IsEmpty() || contentLayouts_.IsEmpty() || covers_.IsEmpty())
        return false;
    for (const ContentLayout& layout : contentLayouts_) {
        if (!layout.IsValid())
            return false;
    }
    for (const Cover& cover : covers_) {
        if (!cover.IsValid())
            return false;
    }
    for (const UserOption& option : options_) {
        if (!option.IsValid())
            return false;
    }
    return true;
}

bool PageLayout::WriteXML(XMLWriter& writer) const
{
    // The numbers are kept as named strings because the attribute array holds bare pointers into
    // them until StartElement has run.
    const wxString width = FormatULong(fields_.width);
    const wxString height = FormatULong(fields_.height);
    const wxString dpi = FormatULong(fields_.dpi);
    const wxString maxScaling = FormatULong(fields_.maxScaling);
    const wxString pageWidth = FormatULong(fields_.pageWidth);
    const wxString pageHeight = FormatULong(fields_.pageHeight);
    const wxString outerWidth = FormatULong(fields_.outerWidth);
    const wxString outerHeight = FormatULong(fields_.outerHeight);
    const wxString margin = FormatULong(fields_.margin);
    const XMLAttribute attributes[] = {
        {L"name", GetName().wc_str()},
        {L"width", width.wc_str()},
        {L"height", height.wc_str()},
        {L"dpi", dpi.wc_str()},
        {L"maxScaling", maxScaling.wc_str()},
        {L"pageWidth", pageWidth.wc_str()},
        {L"pageHeight", pageHeight.wc_str()},
        {L"outerWidth", outerWidth.wc_str()},
        {L"outerHeight", outerHeight.wc_str()},
        {L"margin", margin.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"PageLayout", attributes);
    bool ok = true;
    // Stops at the first page that fails, but the closing tag is still written so that the element
    // stays balanced. Without pages the result is true.
    for (const Page& page : pages_) {
        ok = page.WriteXML(writer);
        if (!ok)
            break;
    }
    writer.EndElement(L"PageLayout");
    return ok;
}

wxString PageLayout::GetProductTypeName(int32_t type)
{
    // The negative test comes first, as the value then serves as an index. With seven names, 1
    // gives "Kalender" and 7 an empty string.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kProductTypeNames)))
        return wxString();
    return kProductTypeNames[type];
}

bool PageLayout::ParseProductType(const wxString& text, ProductType& type)
{
    // The comparison is exact, including case; on no match the caller's type is left unchanged.
    for (size_t i = 0; i < std::size(kProductTypeNames); ++i) {
        if (text == kProductTypeNames[i]) {
            type = static_cast<ProductType>(i);
            return true;
        }
    }
    return false;
}
