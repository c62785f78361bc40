// Fixtures for the calendar style tests: a calendar book made in code, the
// faces the styles name known to the font registry, and a recording context
// that keeps every drawn text with where, in which colour and in which font
// it was drawn. The layout's 254 dpi make one centimetre 100 pixels at
// scale 1.
#pragma once

#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "tests/support/RecordingRenderContext.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class CalendarDecorator;

// Colours the styles draw in.
const wxColour kBlack(0, 0, 0);
const wxColour kRed(236, 0, 22);

// One text drawn: its position mapped to device pixels, the brush colour and
// the font selected at the time.
struct DrawnText {
    wxString text;
    int x = 0;
    int y = 0;
    wxColour colour;
    wxString face;
    int pointSize = 0;
    int weight = 0;
};

// Characters 1 px per point wide, texts 1 px per point high.
class TextCapturingContext : public RecordingRenderContext {
public:
    TextCapturingContext();

    void DrawText(const wxPoint& at, const wxString& text) override;

    // The drawn texts equal to `text`, in drawing order.
    std::vector<DrawnText> Find(const wxString& text) const;
    // The drawn texts that start with `prefix`.
    std::vector<DrawnText> FindPrefix(const wxString& prefix) const;

    std::vector<DrawnText> texts;
};

// The registry in system mode over a scripted system that has the faces
// the styles name (known in lower case: "verdana"); restores the registry
// when it goes.
class CalendarFonts {
public:
    CalendarFonts();
    ~CalendarFonts();
    CalendarFonts(const CalendarFonts&) = delete;
    CalendarFonts& operator=(const CalendarFonts&) = delete;
};

struct CalendarLayoutSizes {
    int pageWidth = 1000;
    int pageHeight = 700;
    int outerWidth = 1000;
    int outerHeight = 1400;
    int dpi = 254;
};

// A calendar book: a cover page and `pages` month pages on a calendar root,
// or, with `facing`, on a duplex calendar root (upper and lower page of
// each spread). Options "month" and "year" as given.
class CalendarBook {
public:
    CalendarBook(unsigned month, unsigned year, int pages = 4, bool facing = false,
                 const CalendarLayoutSizes& sizes = CalendarLayoutSizes());
    ~CalendarBook();

    BookRoot* Root() const { return root_.get(); }
    // Month page i, from 0.
    BookPage* Page(unsigned index) const;
    BookPage* CoverPage() const;
    const PageLayout& Layout() const { return *layout_; }

private:
    std::unique_ptr<PageLayout> layout_;
    std::unique_ptr<Cover> cover_;
    std::unique_ptr<BookRoot> root_;
};

// A clone of the registered style `name` stacked over `area` and placed
// into `target`.
std::unique_ptr<CalendarDecorator> MakeCalendar(const wxString& name, PrintableArea* area,
                                                const wxRect& target, int previewMode = 1);

std::string Utf8(const wxString& text);
