// Makes the order export's cut-outs of one book save on worker threads:
// each is a decode, a resampling and a JPEG (or PNG) encode of one picture,
// independent of the others and of the book file being written, which only
// needs the name the packager gave the cut-out. Writing them one after the
// other kept the export on one core.
//
// Use: Add a cut-out for each picture as the saver meets it, then Finish,
// which waits for all of them and answers the messages of those that could
// not be saved, in the order they were added; the files are complete by
// then. The destructor waits too. Jobs hold their picture: the book may
// change after Finish only. One thread adds; the workers start with the
// first job.
#pragma once

#include "foundation/RefPtr.h"
#include "render/RotatedImageProxy.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CutOutWorkers {
public:
    CutOutWorkers() = default;
    ~CutOutWorkers();
    CutOutWorkers(const CutOutWorkers&) = delete;
    CutOutWorkers& operator=(const CutOutWorkers&) = delete;

    // The cut `cut` of `picture` at `target` (MakeExportCutOut), saved to
    // `path`: PNG when it has transparency, else JPEG. A save that fails
    // gives message 2004 (PNG) or 2001 (JPEG) naming `shownPath`.
    void Add(RefPtr<RotatedImageProxy> picture, const wxRect& cut, const wxSize& target,
             const wxString& path, const wxString& shownPath);
    std::vector<wxString> Finish();

    // Writes `image` to `path` as PNG (with alpha) or JPEG 90; false on any
    // failure. Quiet; any thread.
    static bool SaveCutOut(wxImage& image, const wxString& path, bool png);

    // One per processor, at most eight.
    static int GetThreadCount();

private:
    struct Job {
        RefPtr<RotatedImageProxy> picture;
        wxRect cut;
        wxSize target;
        wxString path;
        wxString shownPath;
        size_t order = 0;
    };

    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    size_t added_ = 0;
    size_t finished_ = 0;
    bool stopping_ = false;
    // Indexed by the order of Add; empty for a cut-out saved.
    std::vector<wxString> failures_;
    std::vector<std::thread> threads_;
};
