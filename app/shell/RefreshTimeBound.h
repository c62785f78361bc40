// Holds a whole start-up refresh to about one download's time bound. The
// refresh's download dialogs have no cancel control, so against a server
// that trickles or stays silent each of its downloads would wait out its own
// bound in turn; once one has failed on a time bound, the server is taken
// for one that does not answer and the refresh's later downloads fail at
// once, leaving the caches as they are.
//
// Use: start-up opens one (an object on the stack) around its refresh and
// the price question that follows; DownloadDialog asks HasGivenUp before it
// starts a transfer and calls NoteTimedOut when one failed on a time bound.
// Outside an open bound both do nothing, so the customer's later questions
// (vouchers, bank checks, a price download asked for) always reach the
// server. Bounds may nest; the outermost one's end forgets the failure. GUI
// thread only.
#pragma once

class RefreshTimeBound {
public:
    RefreshTimeBound();
    ~RefreshTimeBound();
    RefreshTimeBound(const RefreshTimeBound&) = delete;
    RefreshTimeBound& operator=(const RefreshTimeBound&) = delete;

    // True inside an open bound after a download failed on a time bound.
    static bool HasGivenUp();
    // A download failed on a time bound; remembered only inside an open bound.
    static void NoteTimedOut();
};
