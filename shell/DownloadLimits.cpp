/*
 * Answers each time limit from a test value when one is set, else from the default; 0 means unset.
 */
#include "shell/DownloadLimits.h"

#include "transfer/FileDownload.h"

namespace {

constexpr unsigned kAnswerTimeLimit = 60;
unsigned timeLimitForTesting = 0;
unsigned refreshLimitForTesting = 0;

} // namespace

unsigned GetAnswerTimeLimit()
{
    return timeLimitForTesting != 0 ? timeLimitForTesting : kAnswerTimeLimit;
}

unsigned GetFileTimeLimit(uint64_t bytes)
{
    return timeLimitForTesting != 0 ? timeLimitForTesting : DownloadTimeLimitFor(bytes);
}

void SetDownloadTimeLimitForTesting(unsigned seconds)
{
    timeLimitForTesting = seconds;
}

unsigned GetRefreshTimeLimit()
{
    // Falls back to the answer limit with its test value: download limit 5 and no refresh limit
    // give 5.
    return refreshLimitForTesting != 0 ? refreshLimitForTesting : GetAnswerTimeLimit();
}

void SetRefreshTimeLimitForTesting(unsigned seconds)
{
    refreshLimitForTesting = seconds;
}
