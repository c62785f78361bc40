// Makes the photos of the page overview's thumbnails on worker threads, so
// that the GUI thread only draws them: decoding a book's photos one after
// the other on the GUI thread made the overview's first pass as slow as
// one core, and froze the window meanwhile. The overview hands in, for each
// thumbnail it wants, what its drawing will ask of each picture
// (ImageReference::Ahead); a worker makes those products, which the proxies
// keep, and then queues a wxThreadEvent (id kThumbnailReadyId, the
// thumbnail's index in GetInt) to the handler, whose render then finds them
// made.
//
// Jobs run in the order they were added, except that Add with `first` puts
// a job before all waiting ones (what the screen shows goes before the
// look-ahead). The workers start with the first job and run at normal
// priority: the user waits for what they make.
//
// Use: Add from the GUI thread; Cancel drops the jobs not started (a book
// change); the destructor drops them too and waits for the running ones, so
// no event is queued after it.
#pragma once

#include "foundation/WorkerPool.h"
#include "render/ImageReference.h"

#include <vector>

class wxEvtHandler;

class ThumbnailLoader {
public:
    static constexpr int kThumbnailReadyId = 1;

    // `handler` is borrowed and must outlive the loader.
    explicit ThumbnailLoader(wxEvtHandler* handler);

    void Add(int index, std::vector<ImageReference::Ahead> pictures, bool first);
    void Cancel();
    // Blocks until every job added has run.
    void Wait() { pool_.Wait(); }

    // The workers a loader runs: one per processor but the one the GUI
    // thread draws on, at least one, at most eight.
    static int GetThreadCount();

private:
    wxEvtHandler* handler_;
    // Last: it goes first, waiting for the running jobs.
    WorkerPool pool_;
};
