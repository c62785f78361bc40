// How long a download of the designer's download dialogs may stall before
// it fails: without a bound, a silent server would keep a modal dialog (and
// start-up with it) waiting for good. Every transfer those dialogs start
// gets this time-out.
#pragma once

// Seconds; 30 unless a test changed it.
unsigned GetDownloadTimeout();
// Tests shorten the wait for a stalled server; 0 brings back the default.
void SetDownloadTimeoutForTesting(unsigned seconds);
