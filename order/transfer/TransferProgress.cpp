/*
 * Turns libcurl's byte counts into progress events on the receiver's scale.
 */
#include "order/transfer/TransferProgress.h"

#include "foundation/EventProgressMonitor.h"
#include "foundation/PlatformHelpers.h"

#include <algorithm>

TransferProgress::TransferProgress(wxEvtHandler* receiver, wxEventType progressType,
                                   unsigned scale)
    : receiver(receiver), progressType(progressType), scale(scale)
{
}

void TransferProgress::OnCurlProgress(curl_off_t total, curl_off_t done)
{
    // libcurl reports a total of 0 while the length is unknown, and that cannot be divided by.
    if (progressType == 0 || total <= 0)
        return;
    // On a scale of 100, 512 of 2048 bytes give 25.
    const int value = std::min<int64_t>(MulDivRound(static_cast<double>(done), scale,
                                                    static_cast<double>(total)),
                                        scale);
    // libcurl calls far more often than the value changes; only a rise is posted, so the display
    // never runs backwards.
    if (value <= lastProgress)
        return;
    lastProgress = value;
    PostProgressEvent(receiver, progressType, 0, value);
}
