#include "tests/support/ShownWindowCheck.h"

#include "controls/ButtonHelper.h"
#include "controls/InfoPanel.h"
#include "foundation/platform/ScrollBars.h"
#include "foundation/platform/ToolTips.h"
#include "render/DCContext.h"
#include "render/TextBlock.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/vlbox.h>
#include <wx/vscroll.h>

#include <algorithm>

namespace {

// Rounding in the toolkit's and the text's measures.
constexpr int kSlack = 1;

wxString Quoted(const wxString& text)
{
    wxString flat = text;
    flat.Replace("\n", " ");
    if (flat.length() > 90)
        flat = flat.Left(87) + "...";
    return "\"" + flat + "\"";
}

bool IsScroller(wxWindow* window)
{
    return dynamic_cast<wxScrollHelperBase*>(window) != nullptr ||
           dynamic_cast<wxVarScrollHelperBase*>(window) != nullptr;
}

// The extent of a label's lines in its font.
wxSize LabelExtent(wxWindow* control, const wxString& text)
{
    wxSize extent;
    const wxFont font = control->GetFont();
    // The toolkit breaks a line at "\r\n" as at "\n" (and at a lone "\r").
    wxString lines = text;
    lines.Replace("\r\n", "\n");
    lines.Replace("\r", "\n");
    for (const wxString& line : wxSplit(lines, '\n', '\0')) {
        int width = 0;
        int height = 0;
        control->GetTextExtent(line.empty() ? wxString("Ag") : line, &width, &height, nullptr,
                               nullptr, &font);
        extent.x = std::max(extent.x, line.empty() ? 0 : width);
        extent.y += height;
    }
    return extent;
}

// What the control's text needs, wrapped as the control wraps it; a zero
// size when the control's text is not measured.
wxSize NeededSize(wxWindow* control, const wxString& text)
{
    if (auto* panel = dynamic_cast<InfoPanel*>(control)) {
        const int width = control->GetClientSize().x - 2 * panel->margin;
        if (width <= 0)
            return wxSize(1, 1);
        // Measured as the panel draws it on the screen.
        wxClientDC dc(control);
        DCContext context(&dc);
        TextBlock block;
        const wxSize text2 = block.Measure(text, context, control->GetFont(), wxSize(width, 0));
        // A wrapped text is as wide as its room.
        return wxSize(0, text2.y + 2 * panel->margin);
    }
    if (auto* label = dynamic_cast<wxStaticText*>(control)) {
        if (label->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END))
            return wxSize();
        return LabelExtent(control, text);
    }
    // Buttons, check boxes and radio buttons: their text alone must fit.
    return LabelExtent(control, text);
}

// The part of the screen where `window` can be seen: inside the client
// area of each of its parents, of its top-level window and of the display.
// Inside a scrolled window it is what scrolling reaches: the window's whole
// virtual area, in the directions it scrolls (the scrolled window itself is
// looked at as a child of its own parents). A list that scrolls by rows
// places its children itself: `scrolled` tells the caller to leave them.
wxRect VisibleArea(wxWindow* window, bool* scrolled)
{
    *scrolled = false;
    wxRect area;
    bool first = true;
    wxWindow* top = window;
    for (wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent()) {
        if (dynamic_cast<wxVarScrollHelperBase*>(parent) != nullptr)
            *scrolled = true;
        wxRect client(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
        auto* scroller = dynamic_cast<wxScrollHelperBase*>(parent);
        if (scroller != nullptr) {
            int unitX = 0;
            int unitY = 0;
            scroller->GetScrollPixelsPerUnit(&unitX, &unitY);
            const wxPoint origin =
                parent->ClientToScreen(scroller->CalcScrolledPosition(wxPoint(0, 0)));
            const wxSize reach = parent->GetVirtualSize();
            if (unitX > 0) {
                client.x = origin.x;
                client.width = std::max(client.width, reach.x);
            }
            if (unitY > 0) {
                client.y = origin.y;
                client.height = std::max(client.height, reach.y);
            }
        }
        area = first ? client : area.Intersect(client);
        first = false;
        top = parent;
        if (scroller != nullptr)
            return area;
        if (parent->IsTopLevel())
            break;
    }
    const int index = wxDisplay::GetFromWindow(top);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetGeometry();
    return first ? screen : area.Intersect(screen);
}

bool Contains(const wxRect& outer, const wxRect& inner)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.GetRight() <= outer.GetRight() + kSlack &&
           inner.GetBottom() <= outer.GetBottom() + kSlack;
}

// What a list or a long text holds, for the customer: rows or lines; empty
// for any other control.
wxString HeldThings(wxWindow* window)
{
    if (dynamic_cast<wxVListBox*>(window) || dynamic_cast<wxListBox*>(window))
        return "rows";
    if (auto* text = dynamic_cast<wxTextCtrl*>(window); text && text->IsMultiLine())
        return "lines";
    static const wxClassInfo* richText = wxClassInfo::FindClass("wxRichTextCtrl");
    if (richText && window->IsKindOf(richText))
        return "lines";
    return wxString();
}

// A list or long text that holds more than it shows must show that more
// follows: a scroll bar with room of its own (GTK's overlay indicator hides
// until the pointer comes near, and the cut row looked like the last).
void CheckWholeRows(wxWindow* window, const wxString& where, std::vector<wxString>& problems)
{
    const wxString things = HeldThings(window);
    if (things.empty())
        return;
    const VerticalScrolling scrolling = GetVerticalScrolling(*window);
    if (scrolling.overflows && !scrolling.barShown)
        problems.push_back(where + ": " + ShownWindowCheck::Describe(window) +
                           " shows only part of its " + things + " and no scroll bar");
}

void CheckOverlaps(wxWindow* parent, const wxString& where, std::vector<wxString>& problems)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsTopLevel() && child->IsShown() && !dynamic_cast<wxStaticBox*>(child) &&
            !dynamic_cast<ButtonHelper*>(child) &&
            child->GetSize().x > 0 && child->GetSize().y > 0)
            shown.push_back(child);
    }
    for (wxWindow* text : shown) {
        const wxString words = ShownWindowCheck::ShownText(text);
        if (words.empty())
            continue;
        for (wxWindow* other : shown) {
            if (other == text)
                continue;
            const wxRect common = text->GetRect().Intersect(other->GetRect());
            if (common.width > kSlack && common.height > kSlack)
                problems.push_back(where + ": " + ShownWindowCheck::Describe(other) +
                                   " lies over the text " + Quoted(words) + " of " +
                                   ShownWindowCheck::Describe(text));
        }
    }
}

void CheckTree(wxWindow* window, const wxString& where, std::vector<wxString>& problems)
{
    for (wxWindow* child : window->GetChildren()) {
        // The native stand-ins of skinned dialog buttons stay out of sight
        // on purpose: the customer sees their skinned partners.
        if (child->IsTopLevel() || !child->IsShown() || dynamic_cast<ButtonHelper*>(child))
            continue;
        // A window of no size shows nothing, nor do its children: a panel
        // the window has not laid out yet. A text squeezed to nothing is
        // lost to the customer.
        const wxString text = ShownWindowCheck::ShownText(child);
        if (child->GetSize().x <= 0 || child->GetSize().y <= 0) {
            if (!text.empty())
                problems.push_back(where + ": the text " + Quoted(text) + " of " +
                                   ShownWindowCheck::Describe(child) +
                                   wxString::Format(" has no room (%dx%d)", child->GetSize().x,
                                                    child->GetSize().y));
            continue;
        }
        CheckWholeRows(child, where, problems);
        const wxSize size = child->GetClientSize();
        if (!text.empty()) {
            const wxSize needed = NeededSize(child, text);
            if (needed.x > size.x + kSlack || needed.y > size.y + kSlack)
                problems.push_back(where + ": the text " + Quoted(text) + " of " +
                                   ShownWindowCheck::Describe(child) + " is cut: it needs " +
                                   wxString::Format("%dx%d, has %dx%d", needed.x, needed.y,
                                                    size.x, size.y));
        }
        bool scrolled = false;
        const wxRect visible = VisibleArea(child, &scrolled);
        if (!scrolled && child->GetSize().x > 0 && child->GetSize().y > 0 &&
            !Contains(visible, child->GetScreenRect())) {
            const wxRect at = child->GetScreenRect();
            problems.push_back(where + ": " + ShownWindowCheck::Describe(child) +
                               (text.empty() ? wxString() : " " + Quoted(text)) +
                               wxString::Format(" lies outside the visible part of its window "
                                                "(%d,%d %dx%d on the screen, visible %d,%d "
                                                "%dx%d)",
                                                at.x, at.y, at.width, at.height, visible.x,
                                                visible.y, visible.width, visible.height));
        }
        CheckTree(child, where, problems);
    }
    if (!IsScroller(window))
        CheckOverlaps(window, where, problems);
}

} // namespace

std::vector<wxString> ShownWindowCheck::Problems(wxWindow& window)
{
    std::vector<wxString> problems;
    if (!window.IsShownOnScreen())
        return problems;
    CheckTree(&window, Describe(&window), problems);
    return problems;
}

std::vector<wxString> ShownWindowCheck::ToolTipProblems()
{
    wxWindow* active = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShownOnScreen() && top->IsActive())
            active = top;
    }
    std::vector<wxString> problems;
    for (const ShownToolTip& tip : ListShownToolTips()) {
        if (tip.owner && tip.owner == active)
            continue;
        problems.push_back("the tool tip " + Quoted(tip.text) + " of " +
                           (tip.owner ? Describe(tip.owner) : wxString("no window of the program")) +
                           " is still shown over " +
                           (active ? Describe(active) : wxString("no active window")));
    }
    return problems;
}

wxString ShownWindowCheck::Describe(wxWindow* window)
{
    wxString text = wxString(window->GetClassInfo() ? window->GetClassInfo()->GetClassName()
                                                    : wxT("window")) +
                    " '" + window->GetName() + "'";
    if (window->GetId() > 0)
        text += wxString::Format(" #%d", window->GetId());
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
        text = "window " + Quoted(top->GetTitle()) + " (" + text + ")";
    return text;
}

wxString ShownWindowCheck::ShownText(wxWindow* window)
{
    if (auto* panel = dynamic_cast<InfoPanel*>(window))
        return panel->GetText();
    if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxCheckBox*>(window) ||
        dynamic_cast<wxRadioButton*>(window) || dynamic_cast<wxAnyButton*>(window))
        return static_cast<wxControl*>(window)->GetLabelText();
    return wxString();
}
