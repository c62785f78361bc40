// What the page overview has asked its ThumbnailLoader for: which
// thumbnails' photos are being made, for which thumbnail size, and where the
// look-ahead goes on. The overview asks for the photos of the thumbnails a
// paint shows and cannot draw yet, the screen first; after each paint and
// each answer the look-ahead asks for the thumbnails after the last one
// shown, in book order, a few per worker at a time, while their pictures fit
// the kept pictures' bound. An answer counts once: an answer to an ask
// forgotten since (the book changed, the thumbnails took another size) is
// ignored.
//
// Use, per paint: StartPaint, Shown for each thumbnail in the painted band
// in order, Ask for those to make, then AskAhead; Answer for each loader
// event; Reset when the book changes. GUI thread only. The loader is made
// with the first ask and goes with this object, which waits for its running
// jobs first.
#pragma once

#include "editor/ThumbnailLoader.h"
#include "render/ImageReference.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <vector>

class ThumbnailCache;
class wxEvtHandler;

class ThumbnailRequests {
public:
    // Thumbnails asked ahead of the screen per worker: enough that no worker
    // idles while the GUI thread draws what arrived, few enough that a jump
    // elsewhere does not queue behind them.
    static constexpr int kAheadPerWorker = 3;

    // The loader's answers go to `handler`, which is borrowed and must
    // outlive this object.
    explicit ThumbnailRequests(wxEvtHandler* handler);
    ~ThumbnailRequests();

    // A paint of `count` thumbnails of `size` over `band` of the canvas
    // begins; asks made for another size are forgotten.
    void StartPaint(int count, const wxSize& size, const wxRect& band);
    // Thumbnail i lies in the painted band; the look-ahead starts after the
    // last one.
    void Shown(int i) { lastShown_ = i; }
    // The band of the last paint, in canvas coordinates.
    const wxRect& GetLastBand() const { return lastBand_; }

    // Has the loader make thumbnail i's photos, before the waiting asks
    // when `first`.
    void Ask(int i, std::vector<ImageReference::Ahead> pictures, bool first);
    // Whether thumbnail i's photos are asked for and not yet answered.
    bool IsWaiting(int i) const;
    int GetWaitingCount() const { return waiting_; }
    // Takes the loader's answer for thumbnail i: true when it was waiting,
    // false for an answer to an ask forgotten since.
    bool Answer(int i);
    // Forgets every ask; the loader drops the jobs not started.
    void Reset();

    // Asks for the thumbnails after the last one shown, in order, that are
    // `missing` (have a node and no kept picture), each with what `prepare`
    // answers, while fewer than kAheadPerWorker per worker wait and the
    // pictures of those waiting would fit `kept`'s bound beside the ones it
    // holds; `size` is the thumbnail size in the display's pixels, `count`
    // the thumbnails'.
    void AskAhead(int count, const wxSize& size, const ThumbnailCache& kept,
                  const std::function<bool(int)>& missing,
                  const std::function<std::vector<ImageReference::Ahead>(int)>& prepare);

    // Blocks until the loader has run every job added.
    void Wait();

private:
    wxEvtHandler* handler_;
    // Per thumbnail: its photos are asked of the loader and not yet here.
    std::vector<bool> asked_;
    int waiting_ = 0;
    // The thumbnail size the asks were made for.
    wxSize askedSize_;
    wxRect lastBand_;
    int lastShown_ = -1;
    // Last: it goes first, waiting for its workers.
    std::unique_ptr<ThumbnailLoader> loader_;
};
