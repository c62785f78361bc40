// What the window manager of the display says about the top-level windows of
// a process, for screen tests that check where windows open: whether a
// window manager runs at all, the stacking order, the active window and each
// window's kind and place on the screen, all read from the properties a
// window manager keeps on the root window (the freedesktop.org window
// manager hints) over an X connection of its own.
//
// Use: make it, WaitUntil the windows of the process under test show what is
// expected, then read them; Close asks a window to close as its close box
// does. Xlib stays inside the source file.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

class WindowManagerProbe {
public:
    // One managed top-level window of the process.
    struct Client {
        unsigned long window = 0;
        bool dialog = false;            // its window type is a dialog
        unsigned long transientFor = 0; // the window it belongs to, or 0
        bool maximized = false;         // maximised both ways
        wxRect outer;                   // on the screen, with the manager's frame
        wxRect inner;                   // on the screen, the window itself
    };

    WindowManagerProbe(); // opens the display named by DISPLAY
    ~WindowManagerProbe();
    WindowManagerProbe(const WindowManagerProbe&) = delete;
    WindowManagerProbe& operator=(const WindowManagerProbe&) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    // Whether a window manager manages the display.
    bool HasWindowManager() const;

    // The managed windows of process `pid`, from the bottom of the stack to
    // the top.
    std::vector<Client> ClientsOf(pid_t pid) const;
    // The window that has the focus, or 0.
    unsigned long ActiveWindow() const;

    // Reads what changes until `done` answers true (then true), looking
    // again after each change the display reports or every 100 ms; false
    // when `guard` ran out first.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) const;

    // Asks the window manager to close `window`, as its close box does.
    void Close(unsigned long window) const;

    // The whole screen, or the part of it in `rect`, as the display shows it
    // now.
    wxImage CaptureScreen() const;
    wxImage CaptureScreen(const wxRect& rect) const;

private:
    void* display_ = nullptr; // Display*
};
