/*
 * Turns each Add into one pool job that makes a thumbnail's pictures and then reports its index to
 * the handler.
 */
#include "editor/ThumbnailLoader.h"

#include <wx/event.h>

#include <algorithm>
#include <utility>

ThumbnailLoader::ThumbnailLoader(wxEvtHandler* handler)
    : handler_(handler), pool_(GetThreadCount())
{
}

int ThumbnailLoader::GetThreadCount()
{
    return WorkerPool::GetThreadCount(1);
}

void ThumbnailLoader::Add(int index, std::vector<ImageReference::Ahead> pictures, bool first)
{
    wxEvtHandler* handler = handler_;
    pool_.Add(
        [handler, index, pictures = std::move(pictures)] {
            for (const ImageReference::Ahead& picture : pictures)
                ImageReference::MakeAhead(picture);
            // Sent even when the list is empty, so each job that runs gets its answer.
            // wxQueueEvent takes ownership of the event and may be called from a worker thread.
            auto* event = new wxThreadEvent(wxEVT_THREAD, kThumbnailReadyId);
            event->SetInt(index);
            wxQueueEvent(handler, event);
        },
        first);
}

void ThumbnailLoader::Cancel()
{
    pool_.CancelWaiting();
}
