// Scrolling through the page overview in the overview benchmarks: a screen
// at a time from the top to the bottom, as a user does, drawn into a
// memory DC of the canvas's size; and the image caches of the screen a
// canvas is on, whatever display the bench runs on.
#pragma once

#include <memory>

class MultiPageView;
class PreshrinkImageProxyFactory;
class wxMemoryDC;
class wxSize;

namespace bench {

struct OverviewPass {
    double seconds;
    // Thumbnails rendered during the pass (the view's render hook).
    int rendered;
};

// Paints every screen of the overview; when a screen has thumbnails whose
// photos are still being made, handles the loader's events until none of
// them waits and paints the screen again: the user who looks at each screen
// until it is complete. `renders` is the count the render hook raises.
OverviewPass ScrollOverview(MultiPageView& overview, wxMemoryDC& dc, const wxSize& canvas,
                            const int& renders);

// Gives the application the image caches start-up would give it on a
// screen `displayWidth` pixels wide: the pre-shrinking factory, the
// large-image threshold and both budgets. Answers the factory replaced, for
// RestoreImageCaches, which puts back those of the display. Call while no
// book holds a picture.
std::unique_ptr<PreshrinkImageProxyFactory> UseImageCachesOf(int displayWidth);
void RestoreImageCaches(std::unique_ptr<PreshrinkImageProxyFactory> previous);

} // namespace bench
