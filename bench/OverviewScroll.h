// What the overview benchmarks share: scrolling through the page overview
// a screen at a time from the top to the bottom, as a user does, drawn into
// a memory DC of the canvas's size; the image caches of the screen a canvas
// is on, whatever display the bench runs on; generated photos and a count
// of the process's JPEG decodes.
#pragma once

#include "foundation/RefPtr.h"

#include <memory>
#include <string>
#include <vector>

class Book;
class MultiFacingView;
class MultiPageView;
class PreshrinkImageProxyFactory;
class wxMemoryDC;
class wxSize;

namespace bench {

struct OverviewPass {
    double seconds;
    // Thumbnails rendered during the pass (the view's render hook).
    int rendered;
    // The processor time the painting thread spent on the pass: a pass that
    // waits for no worker costs it the same however busy the machine is.
    double threadSeconds = 0;
};

// Paints every screen of the overview; when a screen has thumbnails whose
// photos are still being made, handles the loader's events until none of
// them waits and paints the screen again: the user who looks at each screen
// until it is complete. `renders` is the count the render hook raises.
OverviewPass ScrollOverview(MultiPageView& overview, wxMemoryDC& dc, const wxSize& canvas,
                            const int& renders);

// An "A4 hoch" hardcover of `pages` pages with `perPage` photo boxes (one,
// or two one above the other) on every page, each showing a file of its own
// in `folder` (made here): hard links to the `distinct` photos in turn,
// which decode alike. Its pictures come from the application's image
// factory of the moment. Null when it cannot be made.
RefPtr<Book> MakePhotoBook(unsigned pages, const std::string& folder,
                           const std::vector<std::string>& distinct, int perPage = 1);

// A photo book's overview grid over `book`, in a document of its own that
// goes with the view; `renders` counts the thumbnails it renders from now.
MultiFacingView* OpenOverview(RefPtr<Book> book, int& renders);

// Gives the application the image caches start-up would give it on a
// screen `displayWidth` pixels wide: the pre-shrinking factory, the
// large-image threshold and both budgets. Answers the factory replaced, for
// RestoreImageCaches, which puts back those of the display. Call while no
// book holds a picture.
std::unique_ptr<PreshrinkImageProxyFactory> UseImageCachesOf(int displayWidth);
void RestoreImageCaches(std::unique_ptr<PreshrinkImageProxyFactory> previous);

// Prints message boxes instead of showing them, and counts every JPEG
// decode from now on (GetJpegDecodes). Call once, before the first picture.
void PrepareOverviewBench();
int GetJpegDecodes();

// Writes `count` distinct generated photos of `width` x `height` into
// `folder` (ends with '/'); answers their paths.
std::vector<std::string> WritePhotos(const std::string& folder, int count, int width, int height);

} // namespace bench
