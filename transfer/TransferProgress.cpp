/*
 * Scales each progress report and drops those that would not raise the value last posted.
 */
#include "transfer/TransferProgress.h"

#include "foundation/Arithmetic.h"
#include "foundation/EventProgressMonitor.h"

#include <algorithm>

TransferProgress::TransferProgress(wxEvtHandler* receiver, wxEventType progressType,
                                   unsigned scale)
    : receiver_(receiver), progressType_(progressType), scale_(scale)
{
}

void TransferProgress::OnCurlProgress(curl_off_t total, curl_off_t done)
{
    if (progressType_ == 0 || total <= 0)
        return;
    // With scale 100, 512 of 2048 bytes give 25. The cap holds the value at the scale should done
    // exceed total.
    const int value = std::min<int64_t>(MulDivRound(static_cast<double>(done), scale_,
                                                    static_cast<double>(total)),
                                        scale_);
    // lastProgress_ starts at 0, so 0 is never posted, and a report that falls back is ignored.
    if (value <= lastProgress_)
        return;
    lastProgress_ = value;
    PostProgressEvent(receiver_, progressType_, 0, value);
}
