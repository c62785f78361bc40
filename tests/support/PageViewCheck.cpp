#include "tests/support/PageViewCheck.h"

#include "editor/BookView.h"
#include "editor/PageEditor.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// The band around the canvas's client area that the drawing is made with.
constexpr int kBand = 32;

// The view drawn as the canvas draws it with its view start at `start`
// (pixels), into a picture that reaches kBand pixels past each edge of the
// client area: what the view draws there lies beyond what can be seen.
wxBitmap DrawAt(PageEditor& canvas, BookView& view, const wxPoint& start)
{
    const wxSize client = canvas.GetClientSize();
    wxBitmap bitmap(client.x + 2 * kBand, client.y + 2 * kBand, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(canvas.GetBackgroundColour()));
        dc.Clear();
        dc.SetDeviceOrigin(kBand - start.x, kBand - start.y);
        view.DrawPage(&dc, wxRect(wxPoint(0, 0), client));
    }
    return bitmap;
}

// How many pixels of a row (or column) of the band show something else
// than `desk`, along the client area's length. Only that line is read
// back from the drawing.
int Covered(const wxBitmap& drawing, bool row, int at, int length, const wxColour& desk)
{
    const wxRect line = row ? wxRect(kBand, at, length, 1) : wxRect(at, kBand, 1, length);
    const wxImage pixels = drawing.GetSubBitmap(line).ConvertToImage();
    const unsigned char* rgb = pixels.GetData();
    int covered = 0;
    for (int i = 0; i < length; ++i, rgb += 3) {
        if (rgb[0] != desk.Red() || rgb[1] != desk.Green() || rgb[2] != desk.Blue())
            ++covered;
    }
    return covered;
}

} // namespace

std::vector<wxString> PageViewCheck::Problems(PageEditor& canvas, const wxString& where)
{
    std::vector<wxString> problems;
    BookView* view = canvas.GetView();
    const wxSize client = canvas.GetClientSize();
    if (!view || !canvas.IsShownOnScreen() || client.x < 8 || client.y < 8)
        return problems;
    int unitX = 0;
    int unitY = 0;
    canvas.GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxSize virtualSize = canvas.GetVirtualSize();
    // The farthest view start the scroll bars (and the keys that move them)
    // reach: in whole scroll units.
    const wxPoint end(
        unitX > 0 ? std::max(0, (virtualSize.x - client.x + unitX - 1) / unitX) * unitX : 0,
        unitY > 0 ? std::max(0, (virtualSize.y - client.y + unitY - 1) / unitY) * unitY : 0);
    const wxColour desk = canvas.GetBackgroundColour();
    const wxBitmap first = DrawAt(canvas, *view, wxPoint(0, 0));
    // A page that does not scroll is drawn once: both ends are its start.
    const wxBitmap last = end == wxPoint(0, 0) ? first : DrawAt(canvas, *view, end);
    // A shadow may reach a pixel past an edge; a page cut by it covers more.
    const struct {
        const wxBitmap& drawing;
        bool row;
        int at;
        const char* edge;
    } edges[] = {
        {first, true, kBand - 2, "top"},
        {first, false, kBand - 2, "left"},
        {last, true, kBand + client.y + 1, "bottom"},
        {last, false, kBand + client.x + 1, "right"},
    };
    // The room the canvas leaves its bars, against the width of a bar.
    if (view->AcceptsDrops()) {
        const wxSize window = canvas.GetSize();
        const struct {
            bool scrolls;
            int room;
            int bar;
            const char* which;
        } bars[] = {
            {virtualSize.y > client.y, window.x - client.x,
             wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &canvas), "vertical"},
            {virtualSize.x > client.x, window.y - client.y,
             wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &canvas), "horizontal"},
        };
        for (const auto& bar : bars) {
            if (bar.scrolls && bar.room < bar.bar)
                problems.push_back(
                    where + wxString::Format(": the page of %s reaches past its view (%dx%d of "
                                             "%dx%d), but the %s scroll bar has %d of %d pixels "
                                             "beside it; it cannot be seen",
                                             view->GetClassInfo()->GetClassName(), client.x,
                                             client.y, virtualSize.x, virtualSize.y, bar.which,
                                             bar.room, bar.bar));
        }
    }
    for (const auto& edge : edges) {
        const int length = edge.row ? client.x : client.y;
        const int covered = Covered(edge.drawing, edge.row, edge.at, length, desk);
        if (covered * 10 > length)
            problems.push_back(
                where + wxString::Format(": the page of %s runs past the %s edge of its view "
                                         "(%d of %d pixels beyond the edge drawn; view %dx%d, "
                                         "scrolls to %d,%d of %dx%d); that part cannot be seen",
                                         view->GetClassInfo()->GetClassName(), edge.edge, covered,
                                         length, client.x, client.y, end.x, end.y,
                                         virtualSize.x, virtualSize.y));
    }
    return problems;
}
