/*
 * Arms a one-shot timer before the modal loop; being local, it stops when the function returns.
 */
#include "tests/support/ModalGuard.h"

#include <wx/dialog.h>
#include <wx/timer.h>

int ShowModalGuarded(wxDialog& dialog, std::chrono::milliseconds guard)
{
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(kModalHung);
    });
    timer.StartOnce(static_cast<int>(guard.count()));
    return dialog.ShowModal();
}
