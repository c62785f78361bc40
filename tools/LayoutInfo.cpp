// Prints what a client's layout file offers: per format its product keyword,
// page size, covers with their types and spine widths, content layouts with
// the ranges of their frame sets, backgrounds, variants and options.
//
//   vellora-layout-info LAYOUT.XML
//   vellora-layout-info INSTALLATION-FOLDER
//
// Given a folder, it reads "layout.xml" from the folder's "resource.db" as
// the designer does at start-up, and prints the layout hash too. Image
// backgrounds are resolved against the installation folder, or the layout
// file's folder.

#include "foundation/platform/Paths.h"
#include "render/ColourHelpers.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <memory>

namespace {

// Converts into the caller's buffer, so the returned pointer outlives this call. It stays good
// until keep is assigned again or destroyed; a second U8 call in the same expression needs a
// buffer of its own.
const char* U8(const wxString& text, wxScopedCharBuffer& keep)
{
    keep = text.utf8_str();
    return keep.data();
}

// Prints one line, UTF-8, whatever the locale.
void Line(const wxString& text)
{
    // The named buffer keeps the bytes alive until printf has read them. The text goes in as an
    // argument, not as the format, so a percent sign in a layout's name prints as it stands.
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::printf("%s\n", bytes.data());
}

// One inch is 25.4 mm: 2480 pixels at 300 dpi give 2480 * 25.4 / 300 = 209.97, printed as "210.0".
// FromCDouble writes a decimal point whatever the locale.
wxString Millimetres(uint32_t pixels, uint32_t dpi)
{
    // A layout without a resolution has no physical size, and the division below would be by zero.
    if (dpi == 0)
        return L"?";
    return wxString::FromCDouble(pixels * 25.4 / dpi, 1);
}

// "Name" or "Name „Display“" when the two differ.
wxString Label(const NamedObject& object)
{
    if (object.GetDisplayName() == object.GetName())
        return object.GetName();
    // The escapes are the UTF-8 bytes of the low opening and the high closing quotation mark, so
    // the result does not depend on the source file's encoding.
    return object.GetName() + wxString::FromUTF8(" \xE2\x80\x9E") + object.GetDisplayName()
           + wxString::FromUTF8("\xE2\x80\x9C");
}

// Gives "Label (selection: name = text, name = text)". An option without values ends right after
// the selection name, because the colon comes with the first value.
wxString DescribeOption(const UserOption& option)
{
    wxString text = Label(option) + L" (" + UserOption::GetSelectionName(option.GetSelection());
    wxString separator = L": ";
    for (const UserOptionValue& value : option.GetValues()) {
        text += separator + value.GetName() + L" = " + value.GetText();
        separator = L", ";
    }
    return text + L")";
}

wxString DescribeFrames(const FrameSet& frameSet)
{
    wxString text;
    for (const Frame& frame : frameSet.GetFrames()) {
        text += text.empty() ? L"" : L" ";
        text += frame.type == Frame::kImage ? L"I" : L"T";
    }
    return text.empty() ? wxString(L"-") : text;
}

// Collects the cover's line piece by piece, leaving out what is zero or absent, then prints its
// options indented below it.
void PrintCover(const Cover& cover)
{
    wxString text = L"    " + Label(cover) + L": " + Cover::GetCoverTypeName(cover.GetType());
    // One non-zero dimension is enough. Margin and snap hang on this test too, so a cover without
    // a page size shows neither.
    if (cover.GetPageWidth() != 0 || cover.GetPageHeight() != 0) {
        text += wxString::Format(L", cover page %u x %u", cover.GetPageWidth(),
                                 cover.GetPageHeight());
        // The outer size appears when at least one of its dimensions differs from the page's.
        if (cover.GetOuterWidth() != cover.GetPageWidth()
            || cover.GetOuterHeight() != cover.GetPageHeight())
            text += wxString::Format(L" (outer %u x %u)", cover.GetOuterWidth(),
                                     cover.GetOuterHeight());
        text += wxString::Format(L", margin %u, snap %u", cover.GetMargin(), cover.GetSnap());
    }
    if (cover.GetWrap() != 0)
        text += wxString::Format(L", wrap %u", cover.GetWrap());
    if (cover.AcceptsBackground())
        text += L", backgrounds";
    if (!cover.GetSpineVariants().IsEmpty()) {
        // "from page count: width" per spine variant, with its box count.
        text += L", spine";
        wxString separator = L" ";
        for (const SpineVariant& spine : cover.GetSpineVariants()) {
            // A variant from 48 pages, 60 pixels wide with one box, reads "48 pages: 60 px/1
            // boxes". The cast makes the box count match %u.
            text += separator
                    + wxString::Format(L"%u pages: %u px/%u boxes", spine.GetPages(),
                                       spine.GetWidth(),
                                       static_cast<unsigned>(spine.GetFrameSet().GetFrameCount()));
            separator = L", ";
        }
    }
    // An invalid cover is still listed, with a mark, so that it can be found in the layout file.
    if (!cover.IsValid())
        text += L" [invalid]";
    Line(text);
    for (const UserOption& option : cover.GetUserOptions())
        Line(L"      option " + DescribeOption(option));
}

void PrintLayout(const PageLayout& layout)
{
    Line(Label(layout));
    // Millimetres returns text, hence %s for the two converted sizes; both use the layout's own
    // dpi.
    Line(wxString::Format(L"  product %s, page %u x %u px = %s x %s mm at %u dpi",
                          PageLayout::GetProductTypeName(layout.GetType()),
                          layout.GetPageWidth(), layout.GetPageHeight(),
                          Millimetres(layout.GetPageWidth(), layout.GetDpi()),
                          Millimetres(layout.GetPageHeight(), layout.GetDpi()), layout.GetDpi()));
    Line(wxString::Format(L"  outer %u x %u, nominal %u x %u, margin %u, snap %u, "
                          L"max scaling %u, pages %u..%u step %u%s",
                          layout.GetOuterWidth(), layout.GetOuterHeight(), layout.GetWidth(),
                          layout.GetHeight(), layout.GetMargin(), layout.GetSnap(),
                          layout.GetMaxScaling(), layout.GetMinPages(), layout.GetMaxPages(),
                          layout.GetPageIncrement(),
                          layout.DrawsBarcode() ? L"" : L", no barcode"));
    Line(L"  covers:");
    for (const Cover& cover : layout.GetCovers())
        PrintCover(cover);
    Line(L"  content layouts:");
    for (const ContentLayout& content : layout.GetContentLayouts()) {
        wxString text = L"    " + Label(content);
        if (!content.GetGroupName().empty())
            text += L" [" + content.GetGroupName() + L"]";
        text += L":";
        // Each frame set adds its page range and, in brackets, its frame letters. A content layout
        // without frame sets ends at the colon.
        for (const FrameSet& frameSet : content.GetFrameSets())
            text += L" " + RangeRestricted::GetRangeName(frameSet.GetRange()) + L" ("
                    + DescribeFrames(frameSet) + L")";
        Line(text);
    }
    Line(L"  backgrounds:");
    for (const Background& background : layout.GetBackgrounds()) {
        // Every type other than kColour is printed as an image, with the background's content as
        // its source.
        const wxString what = background.GetType() == Background::kColour
                                  ? L"color " + ColourToHex(background.GetColour())
                                  : L"image " + background.GetContent();
        Line(L"    " + Label(background) + L": " + what + L", for "
             + RangeRestricted::GetRangeName(background.GetRange()));
    }
    wxString variants = L"  variants:";
    for (const LayoutVariant& variant : layout.GetLayoutVariants())
        variants += L" " + Label(variant) + L" [module \"" + variant.GetModule() + L"\"]";
    Line(variants);
    for (const UserOption& option : layout.GetUserOptions())
        Line(L"  option " + DescribeOption(option));
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when the input cannot be opened or yields no
// format, and 0 after printing.
int main(int argc, char** argv)
{
    // Declared first and so destroyed last: wxWidgets stays initialised until the layouts are
    // gone.
    wxInitializer wx;
    // Silences the library's own log output; failures are reported below on stderr.
    wxLog::EnableLogging(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellora-layout-info LAYOUT.XML | INSTALLATION-FOLDER\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(NormalizePath(argv[1]));
    std::unique_ptr<PageLayoutMap> layouts;
    if (wxFileName::DirExists(path)) {
        // Must come before the load and the hash: neither call is given the folder, they depend on
        // this setting.
        ResourceStore::SetInstallDirectory(path);
        layouts = LoadPageLayouts(1);
        if (layouts != nullptr)
            Line(L"layout hash " + ComputeLayoutHash());
    } else {
        wxFileInputStream stream(path);
        if (!stream.IsOk()) {
            std::fprintf(stderr, "cannot open %s\n", argv[1]);
            return 1;
        }
        // The third argument is the layout file's folder with its trailing separator, the base for
        // image backgrounds.
        layouts = LoadPageLayouts(stream, 1, wxFileName(path).GetPath(wxPATH_GET_SEPARATOR));
    }
    // Catches a failed load from either branch.
    if (layouts == nullptr) {
        std::fprintf(stderr, "%s holds no valid format\n", argv[1]);
        return 1;
    }
    wxScopedCharBuffer keep;
    std::printf("%zu formats in %s\n\n", layouts->GetCount(), U8(path, keep));
    for (const PageLayout& layout : *layouts) {
        PrintLayout(layout);
        std::printf("\n");
    }
    return 0;
}
