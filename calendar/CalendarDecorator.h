// The base of the calendar styles: a decorator stacked directly above a page
// (or, for the month grid, a spread) of a calendar book that takes over the
// page's placement and drawing and draws the page's month around or over it.
//
// Use: take a copy of a registered style with Clone (CalendarRenderers.h),
// set its preview mode (1 for the read-only preview, 0 for the editor),
// stack it above the page (SetInner), then Place and Render it like any
// area. Everything drawn is derived afresh at each drawing from the inner
// area, its book root (options "month" and "year", the page index) and the
// root's page layout; nothing is kept between drawings.
//
// Without an inner area, a root or a page layout, and when placed into an
// empty rectangle, a calendar draws nothing and its sizes are 0. A month the
// calendar cannot show (a year outside the calendar years) draws the page
// without its calendar.
//
// Units: rectangles in device pixels; the page layout's sizes in layout
// units with `dpi` layout units per inch. U, one centimetre in device pixels
// at the decorator's scale, is the measure of the styles' geometry.
#pragma once

#include "model/RenderableDecorator.h"

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>

#include <cstdint>
#include <memory>

class PageLayout;
class TextBlock;

class CalendarDecorator : public RenderableDecorator {
public:
    // No root and no inner area, preview mode 1.
    CalendarDecorator();
    ~CalendarDecorator() override;

    // A fresh decorator of the same style (no inner area, preview mode 1);
    // the caller owns it.
    virtual std::unique_ptr<CalendarDecorator> Clone() const = 0;

    // 1 in the read-only preview, 0 in the editor; read by the placement of
    // the styles that give the editor a taller box.
    int32_t GetPreviewMode() const { return previewMode_; }
    void SetPreviewMode(int32_t mode) { previewMode_ = mode; }

    // The layout's outer size (the page with the room for the calendar).
    wxSize GetSize() override;
    // The layout's margin, and its snap distance, on every side.
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    // The inner area's foreground and clipped background into its drawn
    // rectangle grown by the layout's margin, and its background into its
    // drawn rectangle; the rectangle given is not used.
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

    // White over the drawn rectangle, then the background and the content
    // (page and calendar) as their flags say, then a one-pixel black frame.
    // False, drawing nothing, when the calendar cannot be drawn.
    bool Render(RenderContext& context, RenderPass pass) override;

    // The base colours of the styles.
    static const wxColour kWhite;
    static const wxColour kBlack;
    static const wxColour kNone; // no outline, no fill

protected:
    // The page layout of the inner area's book; null when the decorator is
    // not stacked, or its inner area has no root or the root no layout.
    const PageLayout* GetLayout() const;
    // Whether there is a layout, a non-empty drawn rectangle and a sane
    // centimetre: the styles draw only then.
    bool CanDraw() const;
    // One centimetre in device pixels at the decorator's scale.
    int32_t Centimetre() const;
    // The layout's dpi (layout units per inch); 0 without a layout.
    int32_t Dpi() const;
    // Day 1 of the month a calendar page shows: the book's month option plus
    // `monthOffset`, in the book's year. Invalid when the month cannot be
    // shown.
    wxDateTime GetMonthOf(int32_t monthOffset) const;
    // The page index of `area` in its book (1 for the first month page), 0
    // for cover pages and areas that are no page.
    unsigned GetPageIndexOf(PrintableArea* area) const;

    // The placement of the list and planner styles: in the preview the
    // layout's outer size fitted into target; in the editor (previewMode 0)
    // into a box made from the page made 40 % taller. Then the page is
    // hung 1.2 cm below the top, flush left.
    void PlaceWithEditorBox(const wxRect& target);
    // The outer size fitted into target, the page hung as above.
    void PlaceFitted(const wxRect& target);
    // What the styles that draw the month below the page start from.
    struct MonthPage {
        wxDateTime::Month month = wxDateTime::Inv_Month;
        int year = 0;
        wxRect page;       // the page's drawn rectangle
        wxSize layoutPage; // the page's size in layout units
    };
    // The page's own content into its drawn rectangle, then white over the
    // parts of `area` above and below the page. Fills `out` with the month
    // the page shows; false when the month cannot be shown, so that the
    // page is all there is to draw.
    bool DrawMonthPage(RenderContext& context, const wxRect& area, RenderPass pass, MonthPage* out);

    // A length in device pixels rounded to whole ones (halves away from 0).
    static int Round(double value);
    // A font of the registry: default family, normal style, no underline.
    static wxFont MakeFont(int pointSize, int weight, const wxString& face);
    // The pen settings every style uses: width 1, bevel join, butt cap.
    static void SetThinPen(RenderContext& context, const wxColour& colour);
    // A date's ISO 8601 week number (weeks from Monday, week 1 holds
    // 4 January), in local time.
    static int WeekNumber(const wxDateTime& day);

private:
    void HangPage();

    int32_t previewMode_ = 1;

    wxDECLARE_ABSTRACT_CLASS(CalendarDecorator);
};
