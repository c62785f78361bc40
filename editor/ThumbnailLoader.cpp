#include "editor/ThumbnailLoader.h"

#include <wx/event.h>

#include <algorithm>
#include <utility>

ThumbnailLoader::ThumbnailLoader(wxEvtHandler* handler) : handler_(handler) {}

ThumbnailLoader::~ThumbnailLoader()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

int ThumbnailLoader::GetThreadCount()
{
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 8);
}

void ThumbnailLoader::Add(int index, std::vector<ImageReference::Ahead> pictures, bool first)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Job job{index, std::move(pictures)};
        if (first)
            jobs_.push_front(std::move(job));
        else
            jobs_.push_back(std::move(job));
    }
    if (threads_.empty()) {
        const int count = GetThreadCount();
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void ThumbnailLoader::Cancel()
{
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
}

void ThumbnailLoader::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        for (const ImageReference::Ahead& picture : job.pictures)
            ImageReference::MakeAhead(picture);
        // The proxies go here, on the worker, not with the event.
        job.pictures.clear();
        auto* event = new wxThreadEvent(wxEVT_THREAD, kThumbnailReadyId);
        event->SetInt(job.index);
        wxQueueEvent(handler_, event);
    }
}
