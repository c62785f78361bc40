#include "bench/OverviewScroll.h"

#include "app/shell/Application.h"
#include "app/shell/ImageCacheSizes.h"
#include "editor/MultiPageView.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxyFactory.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <chrono>
#include <utility>

namespace bench {

namespace {

void SetCacheSizes(int displayWidth)
{
    const ImageCacheSizes sizes =
        ComputeImageCacheSizes(displayWidth, GetApplication()->GetImageMemoryBudget());
    SetLargeImageThreshold(sizes.largeThreshold);
    SetLargeImageBudget(sizes.largeBudget);
    SetSmallImageBudget(sizes.smallBudget);
}

void PaintScreen(MultiPageView& overview, wxMemoryDC& dc, int top)
{
    dc.SetDeviceOrigin(0, 0);
    dc.Clear();
    dc.SetDeviceOrigin(0, -top);
    overview.OnDraw(&dc);
}

bool ScreenWaits(MultiPageView& overview, const wxRect& screen)
{
    const int count = overview.GetThumbnailCount();
    for (int i = 0; i < count; ++i)
        if (overview.IsWaiting(i) && overview.GetThumbnailRect(i).Intersects(screen))
            return true;
    return false;
}

} // namespace

OverviewPass ScrollOverview(MultiPageView& overview, wxMemoryDC& dc, const wxSize& canvas,
                            const int& renders)
{
    const int height = overview.GetVirtualSize(canvas).y;
    const int before = renders;
    const auto start = std::chrono::steady_clock::now();
    for (int top = 0; top < height; top += canvas.y) {
        PaintScreen(overview, dc, top);
        const wxRect screen(0, top, canvas.x, canvas.y);
        if (!ScreenWaits(overview, screen))
            continue;
        do {
            wxTheApp->ProcessPendingEvents();
            // The workers' events come when they come: a short nap instead
            // of spinning against them for a core.
            if (ScreenWaits(overview, screen))
                wxMilliSleep(1);
        } while (ScreenWaits(overview, screen));
        PaintScreen(overview, dc, top);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), renders - before};
}

std::unique_ptr<PreshrinkImageProxyFactory> UseImageCachesOf(int displayWidth)
{
    SetCacheSizes(displayWidth);
    return GetApplication()->SetImageFactory(std::make_unique<PreshrinkImageProxyFactory>(
        wxSize(displayWidth / 4, displayWidth / 4)));
}

void RestoreImageCaches(std::unique_ptr<PreshrinkImageProxyFactory> previous)
{
    SetCacheSizes(wxGetDisplaySize().x);
    GetApplication()->SetImageFactory(std::move(previous));
}

} // namespace bench
