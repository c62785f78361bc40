/*
 * Turns each added picture into a pool job that takes a cut-out maker, saves the image and records
 * any failure text in a slot reserved by Add, so messages keep the adding order however the jobs
 * finish. One mutex guards the slots and the idle makers, while the picture work and the encoding
 * run outside it. Finish waits for the pool before it collects and clears the slots.
 */
#include "model/CutOutWorkers.h"

#include "foundation/platform/TempFolder.h"
#include "model/ExportCutOut.h"

#include <wx/log.h>
#include <wx/wfstream.h>

#include <utility>

CutOutWorkers::CutOutWorkers() : pool_(GetThreadCount()) {}

// Out of line: the makers' class is complete here.
CutOutWorkers::~CutOutWorkers() = default;

int CutOutWorkers::GetThreadCount()
{
    return WorkerPool::GetThreadCount();
}

bool CutOutWorkers::SaveCutOut(wxImage& image, const wxString& path, bool png)
{
    wxLogNull quiet;
    if (path.empty() || !image.IsOk())
        return false;
    wxFileOutputStream stream(path);
    if (!stream.IsOk())
        return false;
    if (!png)
        image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    if (!image.SaveFile(stream, png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG))
        return false;
    // Closing can itself fail, so a file counts as saved only when Close and the stream's last
    // error both agree.
    return stream.Close() && stream.GetLastError() == wxSTREAM_NO_ERROR;
}

void CutOutWorkers::Add(RefPtr<RotatedImageProxy> picture, const wxRect& cut,
                        const wxSize& target, const wxString& path, const wxString& shownPath)
{
    size_t order;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        order = failures_.size();
        failures_.emplace_back();
    }
    pool_.Add([this, picture = std::move(picture), cut, target, path, shownPath, order] {
        std::unique_ptr<ExportCutOut> maker;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                maker = std::move(idle_.back());
                idle_.pop_back();
            }
        }
        if (!maker)
            maker = std::make_unique<ExportCutOut>();
        bool png;
        bool saved;
        {
            wxImage made = maker->Make(*picture, cut, target);
            png = made.HasAlpha();
            saved = SaveCutOut(made, path, png);
        } // the cut-out may lie in the maker's memory
        wxString failure;
        if (!saved)
            failure = wxString::Format(
                wxString::FromUTF8("%d Fehler beim Exportieren von %s, freier Speicherplatz: %lu MB"),
                png ? 2004 : 2001, shownPath, static_cast<unsigned long>(GetFreeDiskSpaceMB()));
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(maker));
        // Reached by index, since a later Add may reallocate failures_ while this job runs.
        failures_[order] = std::move(failure);
    });
}

std::vector<wxString> CutOutWorkers::Finish()
{
    // Must come before the lock: running jobs need mutex_ to store their results, so waiting with
    // it held would deadlock.
    pool_.Wait();
    std::vector<wxString> messages;
    std::lock_guard<std::mutex> lock(mutex_);
    for (wxString& failure : failures_)
        if (!failure.empty())
            messages.push_back(std::move(failure));
    failures_.clear();
    return messages;
}
