#include "tools/WindowScreenshot.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <cstdio>

WindowScreenshot::WindowScreenshot(wxTopLevelWindow* window, const wxString& file,
                                   std::function<void(bool)> done, const wxColour& corner)
    : window_(window), file_(file), done_(std::move(done)), corner_(corner)
{
    timer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Try(); });
    timer_.Start(100);
}

wxImage WindowScreenshot::Capture() const
{
    const wxSize size = window_->GetClientSize();
    const wxPoint origin = window_->ClientToScreen(wxPoint(0, 0));
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
}

void WindowScreenshot::Try()
{
    const wxImage image = Capture();
    const int x = image.GetWidth() - 1, y = image.GetHeight() - 1;
    const wxColour corner(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    const bool drawn = corner == (corner_.IsOk() ? corner_ : window_->GetBackgroundColour());
    steadyCaptures_ = drawn ? steadyCaptures_ + 1 : 0;
    if (steadyCaptures_ < 2 && ++attempts_ < 300)
        return;
    timer_.Stop();
    const bool written = drawn && image.SaveFile(file_, wxBITMAP_TYPE_PNG);
    if (!written)
        std::fprintf(stderr, "cannot write the screenshot %s\n",
                     static_cast<const char*>(file_.utf8_str()));
    done_(written);
}
