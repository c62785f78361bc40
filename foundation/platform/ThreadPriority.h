// Lowers the priority of the calling thread, so background work (thumbnail
// loading) does not slow the GUI. Failures are ignored.
#pragma once

void LowerCurrentThreadPriority();
