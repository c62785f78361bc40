#include "editor/ThumbnailRequests.h"

#include "editor/ThumbnailCache.h"

#include <algorithm>
#include <utility>

ThumbnailRequests::ThumbnailRequests(wxEvtHandler* handler) : handler_(handler) {}

ThumbnailRequests::~ThumbnailRequests() = default;

void ThumbnailRequests::StartPaint(int count, const wxSize& size, const wxRect& band)
{
    if (size != askedSize_) {
        Reset();
        askedSize_ = size;
    }
    lastBand_ = band;
    asked_.resize(size_t(std::max(count, 0)), false);
}

void ThumbnailRequests::Ask(int i, std::vector<ImageReference::Ahead> pictures, bool first)
{
    if (i < 0)
        return;
    if (size_t(i) >= asked_.size())
        asked_.resize(size_t(i) + 1, false);
    if (!loader_)
        loader_ = std::make_unique<ThumbnailLoader>(handler_);
    asked_[size_t(i)] = true;
    ++waiting_;
    loader_->Add(i, std::move(pictures), first);
}

bool ThumbnailRequests::IsWaiting(int i) const
{
    return i >= 0 && size_t(i) < asked_.size() && asked_[size_t(i)];
}

bool ThumbnailRequests::Answer(int i)
{
    if (!IsWaiting(i))
        return false;
    asked_[size_t(i)] = false;
    --waiting_;
    return true;
}

void ThumbnailRequests::Reset()
{
    if (loader_)
        loader_->Cancel();
    asked_.assign(asked_.size(), false);
    waiting_ = 0;
}

void ThumbnailRequests::AskAhead(
    int count, const wxSize& size, const ThumbnailCache& kept,
    const std::function<bool(int)>& missing,
    const std::function<std::vector<ImageReference::Ahead>(int)>& prepare)
{
    asked_.resize(size_t(std::max(count, 0)), false);
    const int limit = kAheadPerWorker * ThumbnailLoader::GetThreadCount();
    if (size.x <= 0 || size.y <= 0)
        return;
    const uint64_t each = ThumbnailCache::BytesOf(kept.KeptSize(size, count));
    for (int i = lastShown_ + 1; i < count && waiting_ < limit; ++i) {
        if (IsWaiting(i) || !missing(i))
            continue;
        // Only what the kept pictures' bound holds: a picture made ahead and
        // dropped before it is seen was made for nothing. Display copies
        // give way to kept pictures.
        if (kept.GetBytes() - kept.GetDisplayBytes() + uint64_t(waiting_ + 1) * each >
            kept.GetBound())
            return;
        // Also a thumbnail with nothing to make goes through the loader: it
        // is rendered when its answer comes, not in this paint.
        Ask(i, prepare(i), false);
    }
}

void ThumbnailRequests::Wait()
{
    if (loader_)
        loader_->Wait();
}
