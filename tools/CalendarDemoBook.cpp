/*
 * Builds a calendar in memory for one month and year, so that a calendar style can be drawn
 * without a saved project. A CalendarDemoFormat carries the sizes; the constructor passes them to
 * the layout and the cover, creates the root that suits the format, and fills it with pages
 * showing a generated photo. CalendarArea() then hands out the page or spread to draw on.
 * Registering the fonts is a separate step, which the demo program takes before it makes a book.
 */
#include "tools/CalendarDemoBook.h"

#include "foundation/RefPtr.h"
#include "model/BookPage.h"
#include "model/CalendarRoot.h"
#include "model/FacingCalendarRoot.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "render/FileImageProxy.h"
#include "render/FontRegistry.h"
#include "render/RotatedImageProxy.h"

#include <wx/image.h>

#include <cmath>

namespace {

// Ends with a slash because file names are appended directly.
const char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";

// Centimetres in layout pixels at 300 dpi.
constexpr uint32_t Cm(double centimetres)
{
    // Adding 0.5 before the cast rounds to the nearest pixel: 29.7 cm is 3507.87 and becomes 3508.
    return uint32_t(centimetres * 300 / 2.54 + 0.5);
}

// A landscape in soft gradients: sky, sun, hills.
wxImage MakePhoto(const wxSize& size)
{
    // The pixels are not cleared, since the loop below writes every one.
    wxImage image(size.x, size.y, false);
    // wxImage keeps three bytes per pixel, row after row without padding, so one pointer can walk
    // the whole picture as long as y is the outer loop.
    unsigned char* p = image.GetData();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, p += 3) {
            const double u = double(x) / size.x;
            const double v = double(y) / size.y;
            // v grows downwards, and the two waves keep the ridge between 0.50 and 0.74 of the
            // height.
            const double hill = 0.62 + 0.08 * std::sin(u * 7.0) + 0.04 * std::sin(u * 17.0 + 1.0);
            // The factor 1.4 is about the picture's width over its height (1754 / 1240), which
            // keeps the sun round. Its lower edge, at 0.25 + 0.09 = 0.34, stays above the hills.
            const double sun = std::hypot((u - 0.72) * 1.4, v - 0.25);
            if (v > hill) {
                p[0] = (unsigned char)(40 + 60 * u);
                p[1] = (unsigned char)(110 + 60 * (v - hill));
                p[2] = (unsigned char)(50 + 20 * v);
            } else if (sun < 0.09) {
                p[0] = 255;
                // Falls from 220 in the centre to 193 at the rim, where sun reaches 0.09.
                p[1] = (unsigned char)(220 - 300 * sun);
                p[2] = 120;
            } else {
                p[0] = (unsigned char)(120 + 100 * v);
                p[1] = (unsigned char)(170 + 60 * v);
                p[2] = (unsigned char)(235 - 20 * v);
            }
        }
    }
    return image;
}

// Covers the whole page with the picture at `path`. The element is given the path and not the
// pixels, so the constructor saves the PNG before it adds pages.
void AddPhoto(BookRoot* root, BookPage* page, const wxString& path)
{
    const wxSize size = page->GetSize();
    auto photo = std::make_unique<ImageElement>(root, 0, 0, size.x, size.y);
    photo->GetReference().SetSource(RefPtr<RotatedImageProxy>::Adopt(new RotatedImageProxy(
        RefPtr<ImageProxy>::Adopt(new FileImageProxy(path, path, wxBITMAP_TYPE_PNG)))));
    page->AddElement(std::move(photo));
}

} // namespace

bool RegisterCalendarDemoFonts()
{
    const wxString folder = wxString::FromUTF8(kFontFolder);
    // Both files are checked before anything is registered, so a missing font leaves the
    // registered fonts as they were.
    if (!wxFileExists(folder + "DejaVuSans.ttf") || !wxFileExists(folder + "DejaVuSans-Bold.ttf"))
        return false;
    wxArrayString folders;
    folders.Add(folder);
    SetFontDirectories(folders);
    FontDefinitionList definitions;
    // Makes the list the owner of the definitions appended below, which are created with new.
    definitions.DeleteContents(true);
    // Both definitions share one face name; the first flag tells the bold file from the regular
    // one.
    definitions.Append(new FontDefinition(wxS("DejaVu Sans"), false, false, wxS("DejaVuSans.ttf"), 0));
    definitions.Append(
        new FontDefinition(wxS("DejaVu Sans"), true, false, wxS("DejaVuSans-Bold.ttf"), 0));
    FontAliasMap aliases;
    for (const wchar_t* face : {L"Verdana", L"montaukproreg", L"Trebuchet MS", L"Georgia"})
        aliases.emplace(face, FontAlias(wxS("DejaVu Sans"), 100));
    RegisterTemplateFonts(definitions, aliases);
    // Asks for an alias, not for DejaVu Sans itself, so that the answer covers the alias table
    // too.
    return IsKnownFace(wxS("Verdana"));
}

CalendarDemoFormat WallCalendarFormat()
{
    return CalendarDemoFormat();
}

CalendarDemoFormat DeskCalendarFormat()
{
    CalendarDemoFormat desk;
    desk.monthGrid = true;
    // With the outer height equal to the page height there is no band below the page; the grid
    // goes on the lower page of each spread.
    desk.outerHeight = desk.pageHeight;
    return desk;
}

CalendarDemoFormat CalendarDemoFormatFor(const wxString& style)
{
    // A style without a branch below, such as cal6, keeps this default format.
    CalendarDemoFormat format;
    if (style == "cal1") {
        // 21 x 14.8 cm of photo over 31 rows of 0.9 cm and the heading:
        // 48 cm in all.
        format.pageWidth = Cm(21);
        format.pageHeight = Cm(14.8);
        // The photo and the rows take 14.8 + 31 x 0.9 = 42.7 cm, which leaves 5.3 cm for the
        // heading.
        format.outerHeight = Cm(48);
    } else if (style == "cal2" || style == "cal7") {
        // Sizes 30 and 33: a strip of about 22 cm fits 29.7 cm; the band
        // below the page holds it.
        format.outerHeight = Cm(27);
    } else if (style == "cal3" || style == "cal4") {
        // Sizes 46 and 50: strips of about 30 to 32 cm, on 42 cm.
        format.pageWidth = Cm(42);
        format.pageHeight = Cm(29.7);
        // Leaves a band of 36 - 29.7 = 6.3 cm below the page for the strip.
        format.outerHeight = Cm(36);
    } else if (style == "cal5") {
        // Size 64: a strip of about 40 cm, on 50 cm.
        format.pageWidth = Cm(50);
        format.pageHeight = Cm(35);
        format.outerHeight = Cm(42);
    } else if (style == "cal8") {
        format = DeskCalendarFormat();
    }
    return format;
}

CalendarDemoBook::CalendarDemoBook(bool monthGrid, unsigned month, unsigned year,
                                   const wxString& photoFolder)
    : CalendarDemoBook(monthGrid ? DeskCalendarFormat() : WallCalendarFormat(), month, year,
                       photoFolder)
{
}

CalendarDemoBook::CalendarDemoBook(const CalendarDemoFormat& format, unsigned month,
                                   unsigned year, const wxString& photoFolder)
{
    const bool monthGrid = format.monthGrid;
    PageLayoutFields fields;
    fields.type = kProductCalendar;
    fields.width = fields.pageWidth = format.pageWidth;
    fields.height = fields.pageHeight = format.pageHeight;
    fields.outerWidth = format.pageWidth;
    // Whatever this exceeds the page height by is the band below the page.
    fields.outerHeight = format.outerHeight;
    fields.margin = 35;
    fields.snap = 59;
    fields.dpi = 300;
    fields.drawBarcode = false;
    layout_ = std::make_unique<PageLayout>("Demo", "Demo", fields);
    CoverFields coverFields;
    coverFields.type = monthGrid ? kCoverDuplex : kCoverPage;
    coverFields.width = coverFields.pageWidth = format.pageWidth;
    coverFields.height = coverFields.pageHeight = format.pageHeight;
    coverFields.margin = 35;
    coverFields.snap = 59;
    cover_ = std::make_unique<Cover>("Demo", "Demo", coverFields);
    if (monthGrid)
        root_ = std::make_unique<FacingCalendarRoot>(layout_.get(), nullptr, cover_.get());
    else
        root_ = std::make_unique<CalendarRoot>(layout_.get(), nullptr, cover_.get());
    // Counted from 0: the demo program passes 9 for October.
    root_->SetMonth(month);
    root_->SetYear(year);

    wxString photoPath;
    if (!photoFolder.empty()) {
        // The folder must end with a separator, as the name is appended directly. An empty folder
        // name means pages without a photo.
        photoPath = photoFolder + "calendar-photo.png";
        MakePhoto(wxSize(1754, 1240)).SaveFile(photoPath, wxBITMAP_TYPE_PNG);
    }
    // One page a month on the wall calendar, two on the desk calendar.
    const int pages = monthGrid ? 24 : 12;
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_unique<BookPage>(root_.get());
        // Kept because `page` is empty after release(), while the photo still has to be added.
        BookPage* added = page.get();
        if (!root_->AddPage(added))
            continue;
        // Only a page that was added is given up here; one that AddPage() refused is still deleted
        // by its unique_ptr.
        page.release();
        // The desk calendar's lower pages carry the grid.
        if (!photoPath.empty() && (!monthGrid || i % 2 == 0))
            AddPhoto(root_.get(), added, photoPath);
    }
}

CalendarDemoBook::~CalendarDemoBook() = default;

PrintableArea* CalendarDemoBook::CalendarArea(unsigned index) const
{
    // The root's type follows the format's monthGrid, so `index` counts spreads on a desk calendar
    // and pages on a wall calendar.
    if (dynamic_cast<FacingCalendarRoot*>(root_.get()))
        return root_->GetSpread(index);
    return root_->GetPage(index);
}
