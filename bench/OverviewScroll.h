// Scrolling through the page overview in the overview benchmarks: a screen
// at a time from the top to the bottom, as a user does, drawn into a
// memory DC of the canvas's size.
#pragma once

class MultiPageView;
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

} // namespace bench
