// The photo book's form wizard run end to end on the demo formats: self
// design ends after the first page with a book of the chosen page count;
// the automatic fill goes on to the picture page and hands back the filled
// book.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/CustomButton.h"
#include "document/ImageListBox.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/ContentSelectDialog.h"
#include "products/NewBookDialog.h"
#include "products/PageCountList.h"
#include "products/TemplateSelectDialog.h"
#include "products/WizardRun.h"
#include "resources/PageLayout.h"

#include "tests/products/AutoBookFixtures.h"
#include "tests/products/WizardFixtures.h"
#include "tests/products/WizardSteps.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace {

void Click(wxWindow* page, wxWindow* button, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    page->GetEventHandler()->ProcessEvent(event);
}

CustomButton* FindLabelled(const CustomButtonList& buttons, const wxString& start)
{
    for (CustomButton* button : buttons)
        if (button->GetLabel().StartsWith(start))
            return button;
    return nullptr;
}

// Binding "Hardcover", size "A4 hoch" and the given way of making the book.
void ChooseOnFirstPage(NewBookDialog& page, int way)
{
    CustomButton* binding = FindLabelled(page.GetBindingButtons(), "Hardcover");
    CustomButton* size = FindLabelled(page.GetSizeButtons(), "A4 Hochformat");
    ASSERT_TRUE(binding && size);
    Click(&page, binding, binding->GetId());
    Click(&page, size, size->GetId());
    Click(&page, page.FindWindow(way), way);
}

// Runs the photo book's form sequence; `steps` run one after the other
// while it is modal, each once the previous one has returned; a run the
// steps do not end is cancelled.
RefPtr<Book> RunFormWizard(std::vector<std::function<void(MainDialog&)>> steps)
{
    auto queue = std::make_shared<std::vector<std::function<void(MainDialog&)>>>(std::move(steps));
    std::function<void()> next;
    size_t at = 0;
    next = [&] {
        MainDialog* host = RunningWizardHost();
        if (!host)
            return;
        if (at >= queue->size()) {
            host->EndModal(0); // a step failed to end the run: fail, never hang
            return;
        }
        (*queue)[at++](*host);
        wxTheApp->CallAfter(next);
    };
    wxTheApp->CallAfter(next);
    return RunWizard(*FindWizardRun(kProductPhotoBook), GetApplication()->GetSkin(), nullptr,
                     false);
}

// The template page's first entry is the empty one: moving on keeps the
// book the first page made.
void KeepTheBook(MainDialog& host)
{
    auto* page = dynamic_cast<TemplateSelectDialog*>(host.GetCurrentPage());
    ASSERT_NE(page, nullptr);
    Click(page, page->FindWindow(wxID_OK), wxID_OK);
}

TEST(PhotoBookWizardTest, SelfDesignEndsWithTheChosenPageCount)
{
    ScopedPriceList prices(PriceListDocument(HardcoverPrices(10)));
    MessageBoxRecorder boxes;
    RefPtr<Book> book = RunFormWizard({[](MainDialog& host) {
                                           auto* page = dynamic_cast<NewBookDialog*>(
                                               host.GetCurrentPage());
                                           ASSERT_NE(page, nullptr);
                                           ChooseOnFirstPage(*page, NewBookDialog::kSelfDesign);
                                           CustomButton* pages =
                                               page->GetPageCountList()->GetButtons()[1];
                                           Click(page, pages, pages->GetId());
                                           Click(page, page->FindWindow(wxID_OK), wxID_OK);
                                       },
                                       KeepTheBook});
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetRoot()->GetPageCount(), 26u);
    EXPECT_FALSE(book->GetRoot()->GetAutoLayout());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(PhotoBookWizardTest, AutomaticFillHandsBackTheFilledBook)
{
    ScopedPriceList prices(PriceListDocument(HardcoverPrices(49)));
    MessageBoxRecorder boxes;
    std::vector<RefPtr<ImageProxy>> pictures;
    uint32_t chosen = 0;
    RefPtr<Book> book = RunFormWizard({
        [](MainDialog& host) {
            auto* page = dynamic_cast<NewBookDialog*>(host.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            ChooseOnFirstPage(*page, NewBookDialog::kAutomatic);
            Click(page, page->FindWindow(wxID_OK), wxID_OK);
        },
        KeepTheBook,
        [&](MainDialog& host) {
            auto* page = dynamic_cast<ContentSelectDialog*>(host.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            std::string kinds;
            for (int k = 0; k < 60; ++k)
                kinds += k % 4 == 0 ? 'L' : 'P';
            pictures = MakePictures(kinds);
            for (const auto& picture : pictures)
                page->GetImageList()->AddImage(picture.get(), picture->GetFileName(), 0);
            page->UpdatePageCounts();
            chosen = page->GetChosenPageCount();
            ASSERT_GT(chosen, 0u); // the default
            page->GetTitleControl()->ChangeValue("Sommer");
            Click(page, page->FindWindow(wxID_OK), wxID_OK);
        },
    });
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetRoot()->GetPageCount(), chosen);
    EXPECT_TRUE(book->GetRoot()->GetAutoLayout());
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
