/*
 * Gives the calendar tests a book built in code, fonts from a scripted system and a context that
 * stores each drawn text. A test keeps the fonts object alive, builds a book, passes one of its
 * pages to MakeCalendar and renders the result into the context, then searches the stored texts.
 * The font registry and font system are global state, so they are set up and undone around each
 * test.
 */
#include "tests/calendar/CalendarFixture.h"

#include "model/CalendarRoot.h"
#include "model/FacingCalendarRoot.h"
#include "render/FontRegistry.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderers.h"
#include "tests/support/FontFixtures.h"
#include "tests/support/ScriptedFontSystem.h"

#include <cmath>

TextCapturingContext::TextCapturingContext() : RecordingRenderContext(wxSize(2000, 2000))
{
    // With both factors at 1, expected positions are plain sums: four characters at 50 points are
    // 200 px wide.
    charWidthPerPoint = 1.0;
    lineHeightPerPoint = 1.0;
}

void TextCapturingContext::DrawText(const wxPoint& at, const wxString& text)
{
    RecordingRenderContext::DrawText(at, text);
    // Mapping and rounding here let tests compare whole device pixels even when a style draws
    // under a scaled or shifted matrix.
    const wxRealPoint mapped = matrix.Map(at.x, at.y);
    texts.push_back({text, int(std::lround(mapped.x)), int(std::lround(mapped.y)), brushColour,
                     fontFace, fontPointSize, fontWeight});
}

std::vector<DrawnText> TextCapturingContext::Find(const wxString& text) const
{
    std::vector<DrawnText> found;
    for (const DrawnText& drawn : texts)
        if (drawn.text == text)
            found.push_back(drawn);
    return found;
}

std::vector<DrawnText> TextCapturingContext::FindPrefix(const wxString& prefix) const
{
    std::vector<DrawnText> found;
    for (const DrawnText& drawn : texts)
        if (drawn.text.StartsWith(prefix))
            found.push_back(drawn);
    return found;
}

CalendarFonts::CalendarFonts()
{
    // Clears faces left by earlier users before the scripted system is listed.
    ResetFontRegistryForTesting();
    auto system = std::make_unique<ScriptedFontSystem>();
    system->installed = Names({wxS("Verdana"), wxS("montaukproreg"), wxS("Trebuchet MS"),
                               wxS("Georgia")});
    SetFontSystem(std::move(system));
    // Called for its side effect; the returned names are not needed.
    GetFontFaceNames(); // system mode fills the registry on first listing
}

CalendarFonts::~CalendarFonts()
{
    ResetFontRegistryForTesting();
    SetFontSystem(nullptr);
}

CalendarBook::CalendarBook(unsigned month, unsigned year, int pages, bool facing,
                           const CalendarLayoutSizes& sizes)
{
    PageLayoutFields fields;
    fields.type = kProductCalendar;
    fields.width = fields.pageWidth = uint32_t(sizes.pageWidth);
    fields.height = fields.pageHeight = uint32_t(sizes.pageHeight);
    fields.outerWidth = uint32_t(sizes.outerWidth);
    fields.outerHeight = uint32_t(sizes.outerHeight);
    fields.margin = 10;
    fields.snap = 5;
    fields.dpi = uint32_t(sizes.dpi);
    fields.drawBarcode = false;
    layout_ = std::make_unique<PageLayout>("K", "K", fields);
    CoverFields coverFields;
    coverFields.type = facing ? kCoverDuplex : kCoverPage;
    coverFields.width = coverFields.pageWidth = uint32_t(sizes.pageWidth);
    coverFields.height = coverFields.pageHeight = uint32_t(sizes.pageHeight);
    coverFields.margin = 10;
    coverFields.snap = 5;
    cover_ = std::make_unique<Cover>("C", "C", coverFields);
    // The root gets raw pointers; layout and cover are declared before it in the class, so they
    // are destroyed after it.
    if (facing)
        root_ = std::make_unique<FacingCalendarRoot>(layout_.get(), nullptr, cover_.get());
    else
        root_ = std::make_unique<CalendarRoot>(layout_.get(), nullptr, cover_.get());
    // Counts from 0 for the first month page: 2 with 2021 shows March 2021 there.
    root_->SetMonth(month);
    root_->SetYear(year);
    auto cover = std::make_unique<BookPage>(root_.get());
    // Ownership passes to the root only on success; a refused page is still freed here.
    if (root_->AddCoverPage(cover.get()))
        cover.release();
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_unique<BookPage>(root_.get());
        if (root_->AddPage(page.get()))
            page.release();
    }
}

CalendarBook::~CalendarBook() = default;

BookPage* CalendarBook::Page(unsigned index) const
{
    return root_->GetPage(index);
}

BookPage* CalendarBook::CoverPage() const
{
    return root_->GetCoverPage(0);
}

std::unique_ptr<CalendarDecorator> MakeCalendar(const wxString& name, PrintableArea* area,
                                                const wxRect& target, int previewMode)
{
    RegisterCalendarRenderers();
    CalendarDecorator* prototype = FindCalendarRenderer(name);
    if (!prototype)
        return nullptr;
    // Cloning keeps this test's mode, page and placement out of the shared registered style.
    std::unique_ptr<CalendarDecorator> calendar = prototype->Clone();
    calendar->SetPreviewMode(previewMode);
    calendar->SetInner(area);
    // Placing comes last because the result depends on the mode: 490 x 490 offered to "cal1" gives
    // 350 x 490 in mode 1 but 490 x 686 in mode 0.
    calendar->Place(target);
    return calendar;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}
