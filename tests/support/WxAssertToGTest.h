// Turns wx assertions into test failures: the default handler opens a modal
// dialog, which would hang a headless run. Both test mains install it.
#pragma once

void InstallWxAssertHandlerForTests();
