/*
 * Answers questions about the windows on the display by reading X properties over a connection of
 * its own. The constructor opens the connection and asks for the root window's property changes,
 * which WaitUntil then sleeps on. The property queries go through Property, which gives an empty
 * list for what is not set, and each public query has an empty answer when no display could be
 * opened. Nothing is cached: every call reads the state anew, so two calls may see different
 * windows.
 */
#include "tests/support/WindowManagerProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>

#include <algorithm>
#include <string>

namespace {

Display* Dpy(void* display)
{
    return static_cast<Display*>(display);
}

Atom Intern(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// The values of a 32-bit property (windows, atoms, cardinals) of `window`.
std::vector<unsigned long> Property(Display* display, Window window, const char* name,
                                    Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    // Stays null when the request fails. A property that is missing or of another type leaves the
    // count at 0, so the caller gets an empty list.
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, Intern(display, name), 0, 4096, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands out 32-bit items as an array of long, even where long has 64 bits, so
            // they must be read as unsigned long and not as a 32-bit type.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

bool Contains(const std::vector<unsigned long>& values, unsigned long value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Tolerates windows that vanish between two requests.
int IgnoreErrors(Display*, XErrorEvent*)
{
    // Xlib ignores this value. What counts is that the default handler, which ends the process on
    // an error, is replaced.
    return 0;
}

// The number of zero bits below the lowest set bit: 0xff00 gives 8. A mask of 0 gives 0; without
// the test for it the loop would not end.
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

WindowManagerProbe::WindowManagerProbe()
{
    display_ = XOpenDisplay(nullptr);
    if (display_) {
        // The handler holds for the whole process, not just for this connection.
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(Dpy(display_), DefaultRootWindow(Dpy(display_)), PropertyChangeMask);
    }
}

WindowManagerProbe::~WindowManagerProbe()
{
    if (display_)
        XCloseDisplay(Dpy(display_));
}

bool WindowManagerProbe::HasWindowManager() const
{
    if (!display_)
        return false;
    Display* display = Dpy(display_);
    const std::vector<unsigned long> check = Property(
        display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && check[0] != 0;
}

std::vector<WindowManagerProbe::Client> WindowManagerProbe::ClientsOf(pid_t pid) const
{
    std::vector<Client> clients;
    if (!display_)
        return clients;
    Display* display = Dpy(display_);
    const Window root = DefaultRootWindow(display);
    const Atom dialogType = Intern(display, "_NET_WM_WINDOW_TYPE_DIALOG");
    const Atom maxHorizontal = Intern(display, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const Atom maxVertical = Intern(display, "_NET_WM_STATE_MAXIMIZED_VERT");
    // The list runs from the bottom of the stack to the top, and the result keeps that order.
    for (const unsigned long window :
         Property(display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
        const std::vector<unsigned long> owner =
            Property(display, window, "_NET_WM_PID", XA_CARDINAL);
        // A window that does not name its process cannot be matched and is left out.
        if (owner.empty() || owner[0] != static_cast<unsigned long>(pid))
            continue;
        Client client;
        client.window = window;
        client.dialog =
            Contains(Property(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM), dialogType);
        Window parent = 0;
        // Without the hint the call returns 0 and transientFor keeps its 0.
        if (XGetTransientForHint(display, window, &parent))
            client.transientFor = parent;
        const std::vector<unsigned long> state =
            Property(display, window, "_NET_WM_STATE", XA_ATOM);
        client.maximized = Contains(state, maxHorizontal) && Contains(state, maxVertical);
        XWindowAttributes attributes{};
        // The window may have gone since the list was read; its half-filled entry is then dropped.
        if (!XGetWindowAttributes(display, window, &attributes))
            continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        // The position in the attributes is relative to the parent, which may be the manager's
        // frame, so the window's own corner is translated to the root instead.
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
        // The manager's frame around the window: left, right, top, bottom.
        std::vector<unsigned long> frame =
            Property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        // Without frame extents all four become 0, and outer equals inner.
        frame.resize(4, 0);
        client.inner = wxRect(x, y, attributes.width, attributes.height);
        // A 400 x 300 window at (105, 130) with the extents 5, 5, 30, 5 gets an outer rectangle of
        // 410 x 335 at (100, 100).
        client.outer = wxRect(x - int(frame[0]), y - int(frame[2]),
                              attributes.width + int(frame[0] + frame[1]),
                              attributes.height + int(frame[2] + frame[3]));
        clients.push_back(client);
    }
    return clients;
}

unsigned long WindowManagerProbe::ActiveWindow() const
{
    if (!display_)
        return 0;
    Display* display = Dpy(display_);
    const std::vector<unsigned long> active =
        Property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active[0];
}

bool WindowManagerProbe::WaitUntil(const std::function<bool()>& done,
                                   std::chrono::milliseconds guard) const
{
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (true) {
        // Asked before the deadline is looked at, so the condition is tested at least once, even
        // with a guard of 0 or no display, and once more after the last pause.
        if (done())
            return true;
        if (!display_ || std::chrono::steady_clock::now() >= deadline)
            return false;
        Display* display = Dpy(display_);
        // Wakes on the next change of the root's properties, or after a
        // while for changes it is not told about (a window's own geometry).
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        // Set up anew on each round, as is the descriptor set, because select may change both.
        timeval pause{0, 100000};
        // Events Xlib has already read into its queue no longer make the socket readable; select
        // would sleep the full pause over them.
        if (XPending(display) == 0)
            select(fd + 1, &readable, nullptr, nullptr, &pause);
        // The events only serve to wake the loop, so they are emptied out unread; left in the
        // queue they would keep the next round from pausing.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
}

// Sent to the root window with the substructure masks, so that the window manager receives it and
// not the window itself. This is only a request: the window may still be there on return, so wait
// for it to go with WaitUntil.
void WindowManagerProbe::Close(unsigned long window) const
{
    if (!display_)
        return;
    Display* display = Dpy(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(display, "_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // asked by a pager or tool, as the user would
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // No reply is awaited, so without the flush the message could stay in Xlib's buffer.
    XFlush(display);
}

wxImage WindowManagerProbe::CaptureScreen() const
{
    if (!display_)
        return wxImage();
    Display* display = Dpy(display_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &attributes);
    return CaptureScreen(wxRect(0, 0, attributes.width, attributes.height));
}

wxImage WindowManagerProbe::CaptureScreen(const wxRect& rect) const
{
    if (!display_ || rect.IsEmpty())
        return wxImage();
    Display* display = Dpy(display_);
    // A rectangle reaching beyond the screen is an X error; the call then gives null and the
    // caller an invalid image.
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                               unsigned(rect.width), unsigned(rect.height), AllPlanes, ZPixmap);
    if (!pixels)
        return wxImage();
    const wxSize size = rect.GetSize();
    // The new image is not cleared, since both ways below write every pixel.
    wxImage image(size.x, size.y, false);
    unsigned char* out = image.GetData();
    if (pixels->bits_per_pixel == 32 && pixels->red_mask == 0xff0000 &&
        pixels->green_mask == 0xff00 && pixels->blue_mask == 0xff &&
        pixels->byte_order == LSBFirst) {
        // The usual 24-bit TrueColor screen: each pixel is four bytes, blue
        // first; the rows are read as they are.
        const auto* data = reinterpret_cast<const unsigned char*>(pixels->data);
        for (int y = 0; y < size.y; ++y) {
            // Rows may be padded at the end, so each start is computed from bytes_per_line and not
            // from the width.
            const unsigned char* row = data + size_t(y) * size_t(pixels->bytes_per_line);
            for (int x = 0; x < size.x; ++x, out += 3, row += 4) {
                out[0] = row[2];
                out[1] = row[1];
                out[2] = row[0];
            }
        }
        XDestroyImage(pixels);
        return image;
    }
    // Any other pixel layout: each colour is cut out by its mask and scaled to 0..255. With the
    // red mask 0xf800 the shift is 11 and the maximum 31, so 31 becomes 255 and 16 becomes 131.
    const int red = MaskShift(pixels->red_mask);
    const int green = MaskShift(pixels->green_mask);
    const int blue = MaskShift(pixels->blue_mask);
    // At least 1, so that an empty mask does not lead to a division by zero.
    const unsigned long redMax = std::max(1ul, pixels->red_mask >> red);
    const unsigned long greenMax = std::max(1ul, pixels->green_mask >> green);
    const unsigned long blueMax = std::max(1ul, pixels->blue_mask >> blue);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, out += 3) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            out[0] = ((pixel & pixels->red_mask) >> red) * 255 / redMax;
            out[1] = ((pixel & pixels->green_mask) >> green) * 255 / greenMax;
            out[2] = ((pixel & pixels->blue_mask) >> blue) * 255 / blueMax;
        }
    }
    XDestroyImage(pixels);
    return image;
}
