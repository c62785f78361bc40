// Driving a running product wizard the way a user clicks through it: the
// host of the open run, the clicks on a picture page's chooser and list, and
// a run with one step per page.
#pragma once

#include "foundation/RefPtr.h"

#include <functional>
#include <vector>

class Book;
class MainDialog;
class MainDialogPlugin;

// The wizard host whose modal run is open; null when none is.
MainDialog* RunningWizardHost();

// A click on entry `index` of the picture page's chooser, or on row `index`
// of its list, as the control reports it.
void ChooseSlot(MainDialogPlugin* page, int index);
void ChooseRow(MainDialogPlugin* page, int index);

// What the user does on the page the host shows.
using WizardStep = std::function<void(MainDialog& host)>;

// Runs `run` with the steps done one after the other once the wizard shows;
// a run the steps leave waiting fails the test and is cancelled, so no test
// hangs.
RefPtr<Book> DriveWizard(const std::function<RefPtr<Book>()>& run, std::vector<WizardStep> steps);
