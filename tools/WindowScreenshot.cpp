#include "tools/WindowScreenshot.h"

#include "controls/ControlDecorator.h"

#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

WindowScreenshot::WindowScreenshot(wxTopLevelWindow* window, const wxString& file,
                                   std::function<void(bool)> done, const wxColour& corner)
    : window_(window), file_(file), done_(std::move(done)), corner_(corner)
{
    timer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Try(); });
    timer_.Start(100);
}

namespace {

// The right shift that brings a colour mask's field down to bit 0.
int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

// The screen is read with Xlib alone. Reading it through the toolkit's cairo
// (wxScreenDC) started cairo's shared-memory transfers with the X server,
// after which a window's later drawing never reached the screen under Xvfb:
// every capture after a page change showed the first page again.
wxImage WindowScreenshot::Capture() const
{
    // The X server counts device pixels: at a device scale of 2 the window
    // covers twice as many as the toolkit's logical ones.
    const double scale = std::max(1.0, window_->GetContentScaleFactor());
    const wxSize logicalSize = window_->GetClientSize();
    const wxPoint logicalOrigin = window_->ClientToScreen(wxPoint(0, 0));
    const wxSize size(int(std::lround(logicalSize.x * scale)),
                      int(std::lround(logicalSize.y * scale)));
    const wxPoint origin(int(std::lround(logicalOrigin.x * scale)),
                         int(std::lround(logicalOrigin.y * scale)));
    wxImage image(size.x, size.y);
    Display* display = wxGetX11Display();
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y,
                               unsigned(size.x), unsigned(size.y), AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return image;
    if (pixels->red_mask == 0 || pixels->green_mask == 0 || pixels->blue_mask == 0) {
        XDestroyImage(pixels); // not a true-colour screen: left black
        return image;
    }
    const int red = MaskShift(pixels->red_mask);
    const int green = MaskShift(pixels->green_mask);
    const int blue = MaskShift(pixels->blue_mask);
    const unsigned long redMax = pixels->red_mask >> red;
    const unsigned long greenMax = pixels->green_mask >> green;
    const unsigned long blueMax = pixels->blue_mask >> blue;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, (((pixel & pixels->red_mask) >> red) * 255) / redMax,
                         (((pixel & pixels->green_mask) >> green) * 255) / greenMax,
                         (((pixel & pixels->blue_mask) >> blue) * 255) / blueMax);
        }
    }
    XDestroyImage(pixels);
    return image;
}

void WindowScreenshot::ChooseSample(const wxSize& size, wxPoint* at, wxColour* colour) const
{
    *at = wxPoint(size.x - 1, size.y - 1);
    *colour = corner_.IsOk() ? corner_ : window_->GetBackgroundColour();
    const wxWindowList& children = window_->GetChildren();
    auto* frame = children.empty() ? nullptr : dynamic_cast<ControlDecorator*>(children.front());
    // Only a frame that fills the window gives it its outline.
    if (corner_.IsOk() || !frame || !frame->GetContent() || frame->GetPosition() != wxPoint(0, 0) ||
        frame->GetSize() != size || frame->GetOutline(size).IsEmpty())
        return;
    // Halfway between the content's right edge and the outline's, at the
    // content's middle height: the frame's inside, which nothing covers.
    const wxRect content(frame->ClientToScreen(frame->GetContent()->GetPosition()),
                         frame->GetContent()->GetSize());
    const wxRect outline = frame->GetOutline(size).GetBox();
    const wxPoint origin = window_->ClientToScreen(wxPoint(0, 0));
    const int right = content.GetRight() - origin.x;
    *at = wxPoint((right + outline.GetRight()) / 2, content.y - origin.y + content.height / 2);
    *colour = frame->GetBackgroundColour();
}

void WindowScreenshot::Try()
{
    const wxImage image = Capture();
    // The sample is chosen in the window's logical pixels, the capture
    // holds device pixels.
    const double scale = std::max(1.0, window_->GetContentScaleFactor());
    wxPoint at;
    wxColour expected;
    ChooseSample(window_->GetClientSize(), &at, &expected);
    const int x = std::min(image.GetWidth() - 1, int(std::lround(at.x * scale)));
    const int y = std::min(image.GetHeight() - 1, int(std::lround(at.y * scale)));
    const wxColour corner(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    // The sample shows the window's colour before its content is drawn (at
    // twice the device scale the content comes noticeably later): the
    // whole capture must also stand still.
    const bool same = previous_.IsOk() && previous_.GetSize() == image.GetSize() &&
                      std::equal(image.GetData(),
                                 image.GetData() + 3 * size_t(image.GetWidth()) *
                                                       size_t(image.GetHeight()),
                                 previous_.GetData());
    previous_ = image;
    const bool drawn = corner == expected;
    steadyCaptures_ = drawn && same ? steadyCaptures_ + 1 : 0;
    if (steadyCaptures_ < 2 && ++attempts_ < 300)
        return;
    timer_.Stop();
    const bool written = drawn && image.SaveFile(file_, wxBITMAP_TYPE_PNG);
    if (!written)
        std::fprintf(stderr, "cannot write the screenshot %s\n",
                     static_cast<const char*>(file_.utf8_str()));
    done_(written);
}
