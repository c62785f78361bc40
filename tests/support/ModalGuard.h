// Runs a dialog's real modal loop under a hang guard: the dialog ends its
// own run, and when it has not after `guard` the guard ends it with
// kModalHung, so a broken dialog fails its test instead of hanging the
// binary. The guard (five minutes) is generous on purpose, so that a loaded
// machine never meets it; tests never assert a duration.
//
// Use: EXPECT_EQ(ShowModalGuarded(dialog), wxID_OK);
// Steps during the run go in with dialog.CallAfter(...) before the call.
#pragma once

#include <chrono>

class wxDialog;

constexpr int kModalHung = -4242;

int ShowModalGuarded(wxDialog& dialog,
                     std::chrono::milliseconds guard = std::chrono::seconds(300));
