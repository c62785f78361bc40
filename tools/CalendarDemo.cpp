// Renders one month in each of the eight calendar styles to PNGs for
// review, over a generated photo page, with DejaVu Sans standing in for the
// faces the styles name. Each style is shown on a format that gives its
// month the room it needs (CalendarDemoFormatFor).
// Usage: vellora-calendar-demo <output folder> [month 1-12] [year] [height in pixels]
//     xvfb-run -a build/ci/tools/vellora-calendar-demo /tmp/calendars 10 2024
// writes cal1.png ... cal8.png showing October 2024, 1400 pixels high.

#include "render/AGGContext.h"
#include "render/ImageLoading.h"
#include "render/OffscreenBuffer.h"
#include "render/RenderContext.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderers.h"
#include "tools/CalendarDemoBook.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

class DemoApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

int Fail(const char* message, const char* detail = "")
{
    std::fprintf(stderr, "vellora-calendar-demo: %s%s\n", message, detail);
    return 1;
}

// Draws `style` over the book's first calendar area into a picture `height`
// pixels high (the width follows the calendar's shape) and saves it.
bool RenderStyle(const wxString& style, CalendarDemoBook& book, int height, const wxString& path)
{
    CalendarDecorator* prototype = FindCalendarRenderer(style);
    if (!prototype)
        return false;
    std::unique_ptr<CalendarDecorator> calendar = prototype->Clone();
    calendar->SetInner(book.CalendarArea(0));
    const wxSize size = calendar->GetSize();
    const bool spread = style == "cal8";
    // The month grid covers a spread of two pages one above the other.
    const double aspect = spread ? double(size.x) / (2.0 * size.y) : double(size.x) / size.y;
    const int width = std::max(50, int(height * aspect));
    OffscreenBuffer buffer;
    RenderContext* context =
        buffer.GetContext(wxRect(0, 0, width + 40, height + 40), wxColour(128, 128, 128));
    if (!context)
        return false;
    calendar->Place(wxRect(20, 20, width, height));
    calendar->Render(*context, RenderPass::kOutput);
    const wxImage* image = buffer.GetImage();
    return image && image->SaveFile(path, wxBITMAP_TYPE_PNG);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [month 1-12] [year] [height]\n", argv[0]);
        return 2;
    }
    wxApp::SetInstance(new DemoApp);
    if (!wxEntryStart(argc, argv))
        return Fail("needs a display; run it under xvfb-run");
    wxTheApp->CallOnInit();
    InstallImageHandlers();
    if (!RegisterCalendarDemoFonts())
        return Fail("the DejaVu fonts (fonts-dejavu-core) are missing");
    RegisterCalendarRenderers();

    const wxString folder = wxFileName::DirName(wxString::FromUTF8(argv[1])).GetPath(
        wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    if (!wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL))
        return Fail("cannot make the folder ", argv[1]);
    const long month = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    const long year = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 2024;
    const int height = argc > 4 ? std::clamp(std::atoi(argv[4]), 100, 8000) : 1400;
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        return Fail("month 1-12 and year 1-9999, please");

    int failures = 0;
    for (int n = 1; n <= 8; ++n) {
        const wxString style = wxString::Format("cal%d", n);
        const wxString path = folder + style + ".png";
        CalendarDemoBook book(CalendarDemoFormatFor(style), unsigned(month - 1), unsigned(year),
                              folder);
        if (RenderStyle(style, book, height, path)) {
            std::printf("%s\n", static_cast<const char*>(path.utf8_str()));
        } else {
            std::fprintf(stderr, "vellora-calendar-demo: %s failed\n",
                         static_cast<const char*>(style.utf8_str()));
            ++failures;
        }
    }
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
