// The page that gives every content page of a book one content layout.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/ItemChooser.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/Element.h"
#include "products/LayoutSelectDialog.h"
#include "products/ProductSettings.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Walks the page through a real dialog. The first test makes a book from the settings before the
// page is built, selects the chooser's second entry, and after OnNext compares the element count
// of each page with the frame set the layout holds for it. The second test leaves the book out and
// expects an empty chooser and a refusal.
TEST(LayoutSelectDialogTest, TheChosenLayoutFramesEveryContentPage)
{
    ProductSettings settings;
    settings.Init(kProductPhotoBook);
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    settings.pageCount = 24;
    ASSERT_NE(settings.CreateBook(), nullptr);
    auto host =
        std::make_unique<MainDialog>(false, GetApplication()->GetSkin(), nullptr, "Vellora");
    auto* page = new LayoutSelectDialog(GetApplication()->GetSkin(), host.get(), &settings);
    host->AddPage(page);

    auto* chooser =
        dynamic_cast<ItemChooser*>(page->FindWindow(LayoutSelectDialog::kLayoutChooserId));
    ASSERT_NE(chooser, nullptr);
    const PageLayout* format = settings.book->GetRoot()->GetPageLayout();
    ASSERT_EQ(chooser->GetItemCount(), int(format->GetContentLayouts().GetCount()));
    // Entry 1 is selected below, so the format needs two layouts at least.
    ASSERT_GE(chooser->GetItemCount(), 2);
    chooser->selection = 1;
    const auto* layout = static_cast<const ContentLayout*>(chooser->GetItemData(1));
    // Compares addresses: the item must carry the format's own layout object, not an equal copy.
    EXPECT_EQ(layout, &format->GetContentLayouts()[1]);

    ASSERT_TRUE(page->OnNext());
    BookRoot* root = settings.book->GetRoot();
    ASSERT_EQ(root->GetPageCount(), 24u);
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        BookPage* bookPage = root->GetPage(i);
        // The page's range mask picks the frame set, so the expected count can differ from page to
        // page.
        const FrameSet* frames = layout->FindFrameSet(uint32_t(bookPage->GetRangeMask()));
        ASSERT_NE(frames, nullptr) << i;
        ASSERT_EQ(bookPage->GetElementCount(), frames->GetFrameCount()) << i;
    }
    // The page was given the address of settings, so the dialog and its page go before the record
    // is released.
    host.reset();
    settings.Release();
}

TEST(LayoutSelectDialogTest, WithoutABookNothingCanBeChosen)
{
    ProductSettings settings;
    settings.Init(kProductPhotoBook);
    auto host =
        std::make_unique<MainDialog>(false, GetApplication()->GetSkin(), nullptr, "Vellora");
    auto* page = new LayoutSelectDialog(GetApplication()->GetSkin(), host.get(), &settings);
    host->AddPage(page);
    EXPECT_EQ(dynamic_cast<ItemChooser*>(page->FindWindow(LayoutSelectDialog::kLayoutChooserId))
                  ->GetItemCount(),
              0);
    EXPECT_FALSE(page->OnNext());
}

} // namespace
