// Makes the order export's cut-outs of one book save on worker threads:
// each is a decode, a resampling and a JPEG (or PNG) encode of one picture,
// independent of the others and of the book file being written, which only
// needs the name the packager gave the cut-out. Writing them one after the
// other kept the export on one core. Each worker reuses the memory of its
// previous cut-out (ExportCutOut); it is given back with the workers.
//
// Use: Add a cut-out for each picture as the saver meets it, then Finish,
// which waits for all of them and answers the messages of those that could
// not be saved, in the order they were added; the files are complete by
// then. The destructor drops the cut-outs not started and waits for the
// running ones. Jobs hold their picture: the book may
// change after Finish only. One thread adds; the workers start with the
// first job.
#pragma once

#include "foundation/RefPtr.h"
#include "foundation/WorkerPool.h"
#include "render/RotatedImageProxy.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>
#include <mutex>
#include <vector>

class ExportCutOut;

class CutOutWorkers {
public:
    CutOutWorkers();
    ~CutOutWorkers();

    // The cut `cut` of `picture` at `target` (MakeExportCutOut), saved to
    // `path`: PNG when it has transparency, else JPEG. A save that fails
    // gives message 2004 (PNG) or 2001 (JPEG) naming `shownPath`.
    void Add(RefPtr<RotatedImageProxy> picture, const wxRect& cut, const wxSize& target,
             const wxString& path, const wxString& shownPath);
    std::vector<wxString> Finish();

    // Writes `image` to `path` as PNG (with alpha) or JPEG 90; false on any
    // failure. Quiet; any thread.
    static bool SaveCutOut(wxImage& image, const wxString& path, bool png);

    // WorkerPool::GetThreadCount's rule.
    static int GetThreadCount();

private:
    std::mutex mutex_;
    // Indexed by the order of Add; empty for a cut-out saved.
    std::vector<wxString> failures_;
    // The makers not in use, with the memory of their last cut-out: a job
    // takes one and gives it back, so there are never more than workers.
    std::vector<std::unique_ptr<ExportCutOut>> idle_;
    // Last: it goes first, waiting for the running jobs.
    WorkerPool pool_;
};
