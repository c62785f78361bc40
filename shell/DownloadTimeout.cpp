#include "shell/DownloadTimeout.h"

namespace {

// The updater waits as long for its downloads.
constexpr unsigned kDefaultDownloadTimeout = 30;
unsigned downloadTimeoutForTesting = 0;

} // namespace

unsigned GetDownloadTimeout()
{
    return downloadTimeoutForTesting != 0 ? downloadTimeoutForTesting : kDefaultDownloadTimeout;
}

void SetDownloadTimeoutForTesting(unsigned seconds)
{
    downloadTimeoutForTesting = seconds;
}
