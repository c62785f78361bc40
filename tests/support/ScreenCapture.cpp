/*
 * Copies a rectangle of the screen into an image, and builds on that to wait for a picture that
 * has stopped changing. The waiting runs inside DispatchEventsUntil, so the program goes on
 * painting between captures.
 */
#include "tests/support/ScreenCapture.h"

#include "tests/support/EventPump.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <chrono>
#include <cstring>

wxImage CaptureScreen(const wxRect& rect)
{
    wxScreenDC screen;
    wxBitmap shot(rect.GetWidth(), rect.GetHeight(), 24);
    {
        // The inner scope ends the memory DC, which releases the bitmap before it is converted.
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    return shot.ConvertToImage();
}

wxImage CaptureScreenWhenSteady(const wxRect& rect)
{
    // The toolkit paints on its frame clock: captures taken a tenth of a
    // second apart, three alike in a row, have seen every paint.
    constexpr auto kGap = std::chrono::milliseconds(100);
    constexpr int kAlike = 3;
    wxImage last;
    int alike = 0;
    auto next = std::chrono::steady_clock::now();
    const bool steady = DispatchEventsUntil([&] {
        if (std::chrono::steady_clock::now() < next)
            return false;
        next = std::chrono::steady_clock::now() + kGap;
        wxImage now = CaptureScreen(rect);
        const bool same = last.IsOk() &&
                          std::memcmp(now.GetData(), last.GetData(),
                                      size_t(rect.width) * size_t(rect.height) * 3) == 0;
        // Counts matches with the capture before: the first scores 0, so four equal captures, some
        // 300 ms apart in all, reach 3. One change starts again at 0.
        alike = same ? alike + 1 : 0;
        last = now;
        return alike >= kAlike;
    });
    return steady ? last : wxImage();
}

bool SaveScreenWhenSteady(const wxRect& rect, const wxString& file)
{
    const wxImage picture = CaptureScreenWhenSteady(rect);
    return picture.IsOk() && picture.SaveFile(file, wxBITMAP_TYPE_PNG);
}
