// How much each kind of the designer's downloads may bring and how long one
// may run as a whole (the stall time-out is DownloadTimeout.h). Passing a
// bound fails the download like a broken connection: the dialog removes
// what arrived and the caller keeps its cache, so a server that never stops
// sending cannot fill the temporary folder, and one that trickles cannot
// hold start-up, whose dialogs have no cancel control.
#pragma once

#include <cstdint>

// The price list, the template-package list and the update list. A lab's
// lists are some KiB to a few hundred KiB; 16 MiB is far above any of them
// and still small beside a temporary folder.
inline constexpr uint64_t kListDownloadLimit = uint64_t(16) << 20;
// A voucher answer and the BIC and account-check answers: a few hundred
// bytes of text (the BIC reader looks at 15 of them).
inline constexpr uint64_t kAnswerDownloadLimit = uint64_t(64) << 10;
// A template's preview picture, a small image.
inline constexpr uint64_t kPreviewDownloadLimit = uint64_t(16) << 20;

// Seconds a list, answer or preview download may run, connecting included:
// 60, in which any sound server has sent such a file, unless a test changed
// it.
unsigned GetAnswerTimeLimit();
// Seconds the download of a template-package file of `bytes` declared bytes
// may run: DownloadTimeLimitFor(bytes), unless a test changed it.
unsigned GetFileTimeLimit(uint64_t bytes);
// Tests shorten both bounds to `seconds`; 0 brings back the defaults.
void SetDownloadTimeLimitForTesting(unsigned seconds);

// Seconds the downloads of one start-up refresh may run in all
// (RefreshTimeBound.h): one answer's time limit, so that the customer waits
// about as long whatever the server does, unless a test changed it.
unsigned GetRefreshTimeLimit();
// Tests set the refresh's bound apart from the downloads' own; 0 brings
// back the default.
void SetRefreshTimeLimitForTesting(unsigned seconds);
