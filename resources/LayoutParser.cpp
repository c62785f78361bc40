/*
 * Builds the formats of a layout file from parser events, as a state machine. StartElement gets
 * the state of the enclosing element, checks the new tag and returns the state for its content;
 * EndElement gets that state back and hands a finished object to its parent. Members such as
 * layout_, cover_ and spine_ hold the objects under construction, so a parent must be created
 * before its children arrive and is moved out when its element closes. A tag that is unknown or
 * lacks something required yields kSkip, for which EndElement does nothing, so a rejected object
 * is not handed on.
 */
#include "resources/LayoutParser.h"

#include "foundation/UTF8.h"
#include "foundation/XMLValues.h"
#include "foundation/platform/Paths.h"
#include "resources/PageLayoutMap.h"

#include <limits>

// The attributes of one start tag, looked up by name. Where a name occurs
// twice the last one counts.
class LayoutParser::Attributes {
public:
    // Keeps only a reference: the list must outlive this object and the pointers returned by Find,
    // which point into it.
    explicit Attributes(const wxArrayString& list) : list_(list) {}

    // The value, or null when the attribute is missing.
    const wxString* Find(const wchar_t* name) const
    {
        // Names and values alternate. The mask drops an unpaired last entry, and the walk goes
        // backwards so that the last duplicate is found first: with 5 entries i is 4, then 2, and
        // the names compared are list_[2] and list_[0].
        for (size_t i = list_.GetCount() & ~size_t(1); i >= 2; i -= 2) {
            if (list_[i - 2] == name)
                return &list_[i - 1];
        }
        return nullptr;
    }

    wxString Text(const wchar_t* name, const wxString& fallback) const
    {
        const wxString* value = Find(name);
        return value != nullptr ? *value : fallback;
    }

    // A number that does not begin with digits reads as 0.
    uint32_t Unsigned(const wchar_t* name, uint32_t fallback) const
    {
        const wxString* value = Find(name);
        return value != nullptr ? ParseULong(*value) : fallback;
    }

    int32_t Signed(const wchar_t* name) const
    {
        const wxString* value = Find(name);
        return value != nullptr ? ParseLong(*value) : 0;
    }

    bool Bool(const wchar_t* name, bool fallback) const
    {
        const wxString* value = Find(name);
        return value != nullptr ? ParseBool(*value) : fallback;
    }

private:
    const wxArrayString& list_;
};

LayoutParser::LayoutParser(uint32_t scale, const wxString& baseFolder)
    : scale_(scale), baseFolder_(baseFolder)
{
}

LayoutParser::~LayoutParser() = default;

// Moves the map out, so a second call gives null, as does a parse that met no "PageLayouts"
// element.
std::unique_ptr<PageLayoutMap> LayoutParser::TakePageLayouts()
{
    return std::move(map_);
}

// Lengths saturate instead of wrapping: a damaged file gives huge sizes, not
// small ones that look sensible.
uint32_t LayoutParser::Scale(uint32_t length) const
{
    // Multiplied in 64 bits, so the product itself cannot overflow: 3000000000 at scale 2 is
    // 6000000000, which is then cut to 4294967295.
    const uint64_t scaled = static_cast<uint64_t>(length) * scale_;
    return scaled > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(scaled);
}

// Chosen by argument type for positions, which may be negative: -10 at scale 3 gives -30, and a
// result beyond either end of int32_t stops at that end.
int32_t LayoutParser::Scale(int32_t position) const
{
    const int64_t scaled = static_cast<int64_t>(position) * scale_;
    if (scaled > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (scaled < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

int32_t LayoutParser::StartElement(int32_t state, const wxString& name,
                                   const wxArrayString& attributeList, ParserDelegate*&)
{
    const Attributes attributes(attributeList);
    switch (state) {
    case kSkip:
        // kSkip is both the state in which "PageLayouts" is looked for and the state inside
        // rejected elements. Other tags met there give kSkip again, so their children are skipped
        // as well.
        if (name != L"PageLayouts")
            return kSkip;
        map_ = std::make_unique<PageLayoutMap>();
        return kRoot;
    case kRoot:
        return name == L"PageLayout" ? StartPageLayout(attributes) : kSkip;
    case kLayout:
        if (name == L"Covers")
            return kCovers;
        if (name == L"Pages")
            return kPages;
        if (name == L"ContentLayouts")
            return kContentLayouts;
        if (name == L"Backgrounds")
            return kBackgrounds;
        // Formats and covers share the option states; EndOption works out which of the two owns
        // the option.
        if (name == L"UserOptions")
            return kOptions;
        if (name == L"LayoutVariants")
            return kLayoutVariants;
        return kSkip;
    case kPages:
        if (name != L"Page")
            return kSkip;
        // A page is complete with its start tag, so EndElement has nothing to do for kPage.
        AddPage(attributes);
        return kPage;
    case kContentLayouts:
        return name == L"ContentLayout" ? StartContentLayout(attributes) : kSkip;
    case kContentLayout:
        return name == L"Frameset" ? StartFrameSet(attributes) : kSkip;
    case kFrameSet: {
        Frame frame;
        if (name != L"Frame" || !ReadFrame(attributes, frame))
            return kSkip;
        frameSet_->AddFrame(frame);
        return kFrame;
    }
    case kBackgrounds:
        return name == L"Background" ? StartBackground(attributes) : kSkip;
    case kCovers:
        return name == L"Cover" ? StartCover(attributes) : kSkip;
    case kCover:
        if (name == L"Spine")
            return StartSpine(attributes);
        if (name == L"UserOptions")
            return kOptions;
        // A frame directly inside a cover belongs to the variant made from the cover's "spine"
        // attribute; without such a variant it is skipped.
        if (name == L"Frame" && coverSpine_ != nullptr) {
            Frame frame;
            if (!ReadFrame(attributes, frame))
                return kSkip;
            coverSpine_->AddFrame(frame);
            return kFrame;
        }
        return kSkip;
    case kSpine: {
        Frame frame;
        if (name != L"Frame" || !ReadFrame(attributes, frame))
            return kSkip;
        spine_->AddFrame(frame);
        return kFrame;
    }
    case kOptions:
        return name == L"Option" ? StartOption(attributes) : kSkip;
    case kOption:
        if (name == L"Value")
            return StartValue(attributes);
        if (name == L"Heading") {
            text_.clear();
            return kHeading;
        }
        if (name == L"Description") {
            text_.clear();
            return kDescription;
        }
        return kSkip;
    case kLayoutVariants:
        return name == L"LayoutVariant" ? StartLayoutVariant(attributes) : kSkip;
    default:
        // Inside "Page", "Frame", "Background", "Value", "Heading",
        // "Description" and "LayoutVariant" nothing is expected.
        return kSkip;
    }
}

void LayoutParser::EndElement(int32_t state, const wxString&)
{
    switch (state) {
    case kLayout:
        EndPageLayout();
        break;
    case kContentLayout:
        layout_->AddContentLayout(std::move(contentLayout_));
        break;
    case kFrameSet:
        contentLayout_->AddFrameSet(std::move(frameSet_));
        break;
    case kCover:
        EndCover();
        break;
    case kSpine:
        cover_->AddSpineVariant(std::move(spine_));
        break;
    case kOption:
        EndOption();
        break;
    case kValue:
        // The text must go in first, because the next statement gives value_ away.
        value_->SetText(text_);
        option_->AddValue(std::move(value_));
        text_.clear();
        break;
    case kHeading:
        option_->SetHeading(text_);
        text_.clear();
        break;
    case kDescription:
        option_->SetDescription(text_);
        text_.clear();
        break;
    case kLayoutVariant:
        layout_->AddLayoutVariant(std::move(variant_));
        break;
    default:
        break;
    }
}

void LayoutParser::Characters(int32_t state, const wxString& text)
{
    // Appended, since the text of one element can arrive in several calls. Text of a child element
    // comes with the child's own state and is left out: a heading of "A", a child holding "x" and
    // then "C" becomes "AC".
    if (state == kValue || state == kHeading || state == kDescription)
        text_ += text;
}

int32_t LayoutParser::StartPageLayout(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    // No object is created without a name, and kSkip keeps the children from reaching for a
    // layout_ that was not made.
    if (name == nullptr)
        return kSkip;
    PageLayoutFields fields;
    if (!PageLayout::ParseProductType(attributes.Text(L"type", wxString()), fields.type))
        fields.type = kProductPhotoBook;
    const uint32_t width = attributes.Unsigned(L"width", 0);
    const uint32_t height = attributes.Unsigned(L"height", 0);
    const uint32_t pageWidth = attributes.Unsigned(L"pageWidth", 0);
    const uint32_t pageHeight = attributes.Unsigned(L"pageHeight", 0);
    const uint32_t dpi = attributes.Unsigned(L"dpi", 0);
    // The fallback covers only a missing attribute: none gives 2, while "abc" reads as 0 and
    // rejects the format below.
    fields.maxScaling = attributes.Unsigned(L"maxScaling", 2);
    // A zero here rejects the whole format, with its covers, pages and content, before anything is
    // built.
    if (width == 0 || height == 0 || pageWidth == 0 || pageHeight == 0 || dpi == 0
        || fields.maxScaling == 0)
        return kSkip;
    uint32_t outerWidth = attributes.Unsigned(L"outerWidth", 0);
    uint32_t outerHeight = attributes.Unsigned(L"outerHeight", 0);
    // The outer size counts only as a pair: 500 by 0 around a page of 400 by 300 becomes 400 by
    // 300, not 500 by 300.
    if (outerWidth == 0 || outerHeight == 0) {
        outerWidth = pageWidth;
        outerHeight = pageHeight;
    }
    fields.width = Scale(width);
    fields.height = Scale(height);
    fields.pageWidth = Scale(pageWidth);
    fields.pageHeight = Scale(pageHeight);
    fields.outerWidth = Scale(outerWidth);
    fields.outerHeight = Scale(outerHeight);
    fields.margin = Scale(attributes.Unsigned(L"margin", 0));
    fields.snap = Scale(attributes.Unsigned(L"snap", 0));
    // The resolution grows with the lengths, which keeps the printed size: 3000 pixels at 300 dpi
    // are 10 inches, and at scale 2 so are 6000 pixels at 600 dpi.
    fields.dpi = Scale(dpi);
    // Page counts are not lengths and stay unscaled.
    fields.minPages = attributes.Unsigned(L"minPages", 1);
    fields.maxPages = attributes.Unsigned(L"maxPages", 1000);
    fields.pageIncrement = attributes.Unsigned(L"pageIncrement", 1);
    fields.drawBarcode = attributes.Bool(L"drawBarcode", true);
    layout_ = std::make_unique<PageLayout>(*name, attributes.Text(L"displayName", *name), fields);
    return kLayout;
}

void LayoutParser::EndPageLayout()
{
    // Validity is asked only at the end tag, when the children have been added. An invalid format
    // is deleted with all it owns, and reading goes on with the next one.
    if (layout_->IsValid())
        map_->Put(std::move(layout_));
    else
        layout_.reset();
}

void LayoutParser::AddPage(const Attributes& attributes)
{
    // Page positions are read as unsigned numbers, unlike those of frames, and so use the unsigned
    // Scale.
    layout_->AddPage(Page(Scale(attributes.Unsigned(L"positionX", 0)),
                          Scale(attributes.Unsigned(L"positionY", 0))));
}

int32_t LayoutParser::StartCover(const Attributes& attributes)
{
    // The name is all a cover must have here; unlike for a format, sizes of 0 do not reject it.
    const wxString* name = attributes.Find(L"name");
    if (name == nullptr)
        return kSkip;
    CoverFields fields;
    if (!Cover::ParseCoverType(attributes.Text(L"type", wxString()), fields.type))
        fields.type = kCoverNone;
    const uint32_t pageWidth = attributes.Unsigned(L"pageWidth", 0);
    const uint32_t pageHeight = attributes.Unsigned(L"pageHeight", 0);
    uint32_t outerWidth = attributes.Unsigned(L"outerWidth", 0);
    uint32_t outerHeight = attributes.Unsigned(L"outerHeight", 0);
    // Done before scaling, on the raw numbers; as with the format, one zero replaces both values.
    if (outerWidth == 0 || outerHeight == 0) {
        outerWidth = pageWidth;
        outerHeight = pageHeight;
    }
    fields.width = Scale(attributes.Unsigned(L"width", 0));
    fields.height = Scale(attributes.Unsigned(L"height", 0));
    fields.pageWidth = Scale(pageWidth);
    fields.pageHeight = Scale(pageHeight);
    fields.outerWidth = Scale(outerWidth);
    fields.outerHeight = Scale(outerHeight);
    fields.wrap = Scale(attributes.Unsigned(L"wrap", 0));
    fields.margin = Scale(attributes.Unsigned(L"margin", 0));
    fields.snap = Scale(attributes.Unsigned(L"snap", 0));
    fields.background = attributes.Bool(L"background", false);
    fields.paddingInside = Scale(attributes.Unsigned(L"paddingInside", 0));
    fields.paddingOutside = Scale(attributes.Unsigned(L"paddingOutside", 0));
    fields.paddingTop = Scale(attributes.Unsigned(L"paddingTop", 0));
    fields.paddingBottom = Scale(attributes.Unsigned(L"paddingBottom", 0));
    fields.coverInside = Scale(attributes.Unsigned(L"coverInside", 0));
    fields.coverOutside = Scale(attributes.Unsigned(L"coverOutside", 0));
    fields.coverTop = Scale(attributes.Unsigned(L"coverTop", 0));
    fields.coverBottom = Scale(attributes.Unsigned(L"coverBottom", 0));
    cover_ = std::make_unique<Cover>(*name, attributes.Text(L"displayName", *name), fields);

    const uint32_t spine = attributes.Unsigned(L"spine", 0);
    // The attribute is a short form for a variant that starts at 0 pages: "12" at scale 2 makes a
    // spine 24 wide. The page height comes from the cover already scaled and must not be scaled
    // again. coverSpine_ only borrows the variant, which the cover owns.
    if (spine != 0) {
        coverSpine_ = &cover_->AddSpineVariant(
            std::make_unique<SpineVariant>(0, Scale(spine), cover_->GetPageHeight()));
    }
    return kCover;
}

void LayoutParser::EndCover()
{
    // Cleared before the cover is handed over. Otherwise a frame directly inside a later cover
    // without a "spine" attribute would go to this cover's variant.
    coverSpine_ = nullptr;
    spine_.reset();
    layout_->AddCover(std::move(cover_));
}

int32_t LayoutParser::StartSpine(const Attributes& attributes)
{
    const uint32_t width = attributes.Unsigned(L"width", 0);
    // Rejected before coverSpine_ is cleared, so a "Spine" of width 0 does not stop later direct
    // frames from reaching the variant of the attribute.
    if (width == 0)
        return kSkip;
    // From here on frames directly inside the cover no longer go to the
    // variant of the "spine" attribute.
    coverSpine_ = nullptr;
    // Without "pages" the threshold is 0. With variants from 0 and from 60 pages,
    // Cover::FindSpineVariant gives the first for 40 pages and the second for 60.
    spine_ = std::make_unique<SpineVariant>(attributes.Unsigned(L"pages", 0), Scale(width),
                                            cover_->GetPageHeight());
    return kSpine;
}

bool LayoutParser::ReadFrame(const Attributes& attributes, Frame& frame) const
{
    const uint32_t width = attributes.Unsigned(L"width", 0);
    const uint32_t height = attributes.Unsigned(L"height", 0);
    // An empty box is refused before `frame` is changed; the callers then skip the element and add
    // nothing.
    if (width == 0 || height == 0)
        return false;
    if (!Frame::ParseFrameType(attributes.Text(L"type", wxString()), frame.type))
        frame.type = Frame::kText;
    // Signed, so that a box may begin left of or above the origin.
    frame.positionX = Scale(attributes.Signed(L"positionX"));
    frame.positionY = Scale(attributes.Signed(L"positionY"));
    frame.width = Scale(width);
    frame.height = Scale(height);
    // An angle is not a length, so the scale does not apply.
    frame.angle = attributes.Unsigned(L"angle", 0);
    return true;
}

int32_t LayoutParser::StartContentLayout(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    if (name == nullptr)
        return kSkip;
    // The display name falls back to the name, but a missing group name stays empty.
    contentLayout_ = std::make_unique<ContentLayout>(
        *name, attributes.Text(L"displayName", *name), attributes.Text(L"groupName", wxString()));
    return kContentLayout;
}

int32_t LayoutParser::StartFrameSet(const Attributes& attributes)
{
    uint32_t range = 0;
    const wxString* keyword = attributes.Find(L"for");
    // Unlike a type, a range has no fallback: a frame set whose "for" is missing or does not parse
    // is skipped with its frames.
    if (keyword == nullptr || !RangeRestricted::ParseRange(*keyword, range))
        return kSkip;
    frameSet_ = std::make_unique<FrameSet>(range);
    return kFrameSet;
}

int32_t LayoutParser::StartBackground(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    const wxString* content = attributes.Find(L"content");
    const wxString* keyword = attributes.Find(L"for");
    uint32_t range = 0;
    // Name, content and range are all required, while an unreadable type below merely falls back
    // to a colour.
    if (name == nullptr || content == nullptr || keyword == nullptr
        || !RangeRestricted::ParseRange(*keyword, range))
        return kSkip;
    Background::Type type = Background::kColour;
    if (!Background::ParseBackgroundType(attributes.Text(L"type", wxString()), type))
        type = Background::kColour;
    wxString path;
    // Only an image's content is a path. "images\sky.png" becomes "images/sky.png" and is then
    // resolved against the base folder; other content is passed on as written.
    if (type == Background::kImage) {
        // Installation data written on Windows separates folders with '\'.
        wxString relative = *content;
        relative.Replace(L"\\", L"/");
        path = wxString::FromUTF8(ResolvePath(ToUTF8(baseFolder_), ToUTF8(relative)));
    }
    layout_->AddBackground(std::make_unique<Background>(
        *name, attributes.Text(L"displayName", *name), type,
        type == Background::kImage ? path : *content, range));
    return kBackground;
}

int32_t LayoutParser::StartOption(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    if (name == nullptr)
        return kSkip;
    UserOption::Selection selection = UserOption::kSingle;
    // An unreadable selection keeps the option and makes it a single choice.
    if (!UserOption::ParseSelection(attributes.Text(L"selection", wxString()), selection))
        selection = UserOption::kSingle;
    option_ = std::make_unique<UserOption>(*name, attributes.Text(L"displayName", *name), selection);
    return kOption;
}

void LayoutParser::EndOption()
{
    // A set cover_ means that the option stands inside a "Cover". This depends on EndCover giving
    // cover_ away at the end tag, so that options of the format itself, even after its covers, go
    // to layout_.
    if (cover_ != nullptr)
        cover_->AddUserOption(std::move(option_));
    else
        layout_->AddUserOption(std::move(option_));
}

int32_t LayoutParser::StartValue(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    if (name == nullptr)
        return kSkip;
    value_ = std::make_unique<UserOptionValue>(*name);
    // Starts the value with an empty buffer, which it shares with headings and descriptions.
    text_.clear();
    return kValue;
}

int32_t LayoutParser::StartLayoutVariant(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    const wxString* module = attributes.Find(L"module");
    // The module is as necessary as the name; only the display name can be left out.
    if (name == nullptr || module == nullptr)
        return kSkip;
    // Already complete at the start tag, yet held in variant_ until EndElement adds it to the
    // format.
    variant_ = std::make_unique<LayoutVariant>(*name, attributes.Text(L"displayName", *name),
                                               *module);
    return kLayoutVariant;
}
