/*
 * Gives downloads their time limits, fixed for answers and computed from the byte count for files;
 * a nonzero test value replaces both until zero is set.
 */
#include "app/shell/DownloadLimits.h"

#include "order/transfer/FileDownload.h"

namespace {

constexpr unsigned kAnswerTimeLimit = 60;
unsigned timeLimitForTesting = 0;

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
