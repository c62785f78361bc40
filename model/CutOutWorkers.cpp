#include "model/CutOutWorkers.h"

#include "foundation/PlatformHelpers.h"
#include "model/ExportCutOut.h"

#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <utility>

CutOutWorkers::~CutOutWorkers()
{
    Finish();
}

int CutOutWorkers::GetThreadCount()
{
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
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
    return stream.Close() && stream.GetLastError() == wxSTREAM_NO_ERROR;
}

void CutOutWorkers::Add(RefPtr<RotatedImageProxy> picture, const wxRect& cut,
                        const wxSize& target, const wxString& path, const wxString& shownPath)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Job job;
        job.picture = std::move(picture);
        job.cut = cut;
        job.target = target;
        job.path = path;
        job.shownPath = shownPath;
        job.order = added_++;
        failures_.emplace_back();
        jobs_.push_back(std::move(job));
    }
    if (threads_.empty()) {
        const int count = GetThreadCount();
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

std::vector<wxString> CutOutWorkers::Finish()
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return finished_ == added_; });
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
    std::vector<wxString> messages;
    std::lock_guard<std::mutex> lock(mutex_);
    for (wxString& failure : failures_)
        if (!failure.empty())
            messages.push_back(std::move(failure));
    failures_.clear();
    added_ = finished_ = 0;
    stopping_ = false;
    return messages;
}

void CutOutWorkers::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        wxImage picture = MakeExportCutOut(*job.picture, job.cut, job.target);
        const bool png = picture.HasAlpha();
        wxString failure;
        if (!SaveCutOut(picture, job.path, png))
            failure = wxString::Format(
                wxString::FromUTF8("%d Fehler beim Exportieren von %s, freier Speicherplatz: "
                                   "%lu MB"),
                png ? 2004 : 2001, job.shownPath,
                static_cast<unsigned long>(GetFreeDiskSpaceMB()));
        picture.Destroy();
        job.picture.reset();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            failures_[job.order] = std::move(failure);
            ++finished_;
        }
        done_.notify_all();
    }
}
