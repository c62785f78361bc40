/*
 * Feeds scripted clicks to a product wizard while its modal run keeps the caller waiting. The
 * steps are queued before the run starts, so they fire once an event loop handles pending events,
 * and they work on the modal host found among the top-level windows. The chooser and list helpers
 * set the selection and then send the matching event themselves, since a selection set from code
 * raises none.
 */
#include "tests/products/WizardSteps.h"

#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/ItemChooser.h"
#include "model/Book.h"
#include "products/PicturePageForm.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>

MainDialog* RunningWizardHost()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* host = dynamic_cast<MainDialog*>(window);
        if (host != nullptr && host->IsModal())
            return host;
    }
    return nullptr;
}

void ChooseSlot(MainDialogPlugin* page, int index)
{
    auto* chooser = dynamic_cast<ItemChooser*>(page->FindWindow(kPictureChoiceId));
    ASSERT_NE(chooser, nullptr);
    ASSERT_LT(index, chooser->GetItemCount());
    chooser->selection = index;
    wxCommandEvent click(wxEVT_BUTTON, kPictureChoiceId);
    click.SetEventObject(chooser);
    click.SetInt(index);
    chooser->ProcessWindowEvent(click);
}

void ChooseRow(MainDialogPlugin* page, int index)
{
    auto* list = dynamic_cast<wxListBox*>(page->FindWindow(kPictureChoiceId));
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, int(list->GetCount()));
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, kPictureChoiceId);
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
}

RefPtr<Book> DriveWizard(const std::function<RefPtr<Book>()>& run, std::vector<WizardStep> steps)
{
    wxTheApp->CallAfter([steps] {
        MainDialog* host = RunningWizardHost();
        ASSERT_NE(host, nullptr);
        for (const WizardStep& step : steps) {
            // A step may end the run; later steps would then act on a closed wizard, so they are
            // dropped without a failure.
            if (!host->IsModal())
                break;
            step(*host);
        }
        if (host->IsModal()) {
            ADD_FAILURE() << "the wizard did not end on page " << host->GetCurrentIndex();
            host->Navigate(0);
        }
    });
    return run();
}
