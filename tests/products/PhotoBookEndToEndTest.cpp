// The photo book's wizard end to end on the demo formats and the demo price
// list, driven page by page as a user clicks through it: self design with
// an installed design template whose page count differs from the chosen
// one, in both client styles, and the automatic book from a folder of
// photos with a design package's backgrounds.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/CustomButton.h"
#include "document/ImageListBox.h"
#include "foundation/Arithmetic.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "products/ContentSelectDialog.h"
#include "products/NewBookDialog.h"
#include "products/PageCountList.h"
#include "products/PicturePageForm.h"
#include "products/TemplateListBox.h"
#include "products/TemplateSelectDialog.h"
#include "products/WizardRun.h"
#include "render/ImageProxy.h"
#include "render/ImageReference.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/Frame.h"
#include "resources/LayoutVariant.h"
#include "resources/PageLayout.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplatePackage.h"

#include "tests/products/TemplateFixture.h"
#include "tests/products/WizardFixtures.h"
#include "tests/products/WizardSteps.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace photo_book_end_to_end {
namespace {

using Step = WizardStep;

// Runs the photo book's wizard in the given client style with `steps` done
// one after the other on the page then current.
RefPtr<Book> RunPhotoBookWizard(bool pictures, std::vector<Step> steps)
{
    return DriveWizard(
        [pictures] {
            return RunWizard(*FindWizardRun(kProductPhotoBook), GetApplication()->GetSkin(),
                             nullptr, pictures);
        },
        std::move(steps));
}

template <typename Page>
Page* CurrentPage(MainDialog& host)
{
    auto* page = dynamic_cast<Page*>(host.GetCurrentPage());
    EXPECT_NE(page, nullptr) << "on page " << host.GetCurrentIndex();
    return page;
}

void Press(wxWindow* page, int id, wxObject* source = nullptr)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(source != nullptr ? source : page);
    page->GetEventHandler()->ProcessEvent(click);
}

void PressButton(wxWindow* page, CustomButton* button)
{
    ASSERT_NE(button, nullptr);
    Press(page, button->GetId(), button);
}

CustomButton* Labelled(const CustomButtonList& buttons, const wxString& start)
{
    for (CustomButton* button : buttons)
        if (button->GetLabel().StartsWith(start))
            return button;
    return nullptr;
}

// The first form page: "Hardcover", "A4 Hochformat" and the way of making
// the book; in self design also the page-count row `row`, whose count goes
// to `chosen`.
Step FirstFormPage(int way, size_t row = 0, unsigned* chosen = nullptr)
{
    return [=](MainDialog& host) {
        auto* page = CurrentPage<NewBookDialog>(host);
        ASSERT_NE(page, nullptr);
        PressButton(page, Labelled(page->GetBindingButtons(), "Hardcover"));
        PressButton(page, Labelled(page->GetSizeButtons(), "A4 Hochformat"));
        Press(page, way);
        if (way == NewBookDialog::kSelfDesign) {
            const auto& rows = page->GetPageCountList()->GetButtons();
            ASSERT_LT(row, rows.size());
            PressButton(page, rows[row]);
            *chosen = page->GetSelectedPageCount();
        }
        Press(page, wxID_OK);
    };
}

// The form template page: tile `k` (0 is the empty entry), then "Gestalten".
Step FormTemplateTile(unsigned k)
{
    return [k](MainDialog& host) {
        auto* page = CurrentPage<TemplateSelectDialog>(host);
        ASSERT_NE(page, nullptr);
        wxWindow* picture = page->GetList()->FindWindow(TemplateListBox::kPictureId +
                                                        int(k) * TemplateListBox::kIdsPerTile);
        ASSERT_NE(picture, nullptr);
        Press(picture, picture->GetId());
        Press(page, wxID_OK);
    };
}

// A picture page's chooser or list: entry `index`, as a click reports it;
// the row's count goes to `chosen`.
Step PictureSlot(int index)
{
    return [index](MainDialog& host) { ChooseSlot(host.GetCurrentPage(), index); };
}

Step PictureRow(int index, unsigned* chosen)
{
    return [index, chosen](MainDialog& host) {
        MainDialogPlugin* page = host.GetCurrentPage();
        auto* list = dynamic_cast<wxListBox*>(page->FindWindow(kPictureChoiceId));
        ASSERT_NE(list, nullptr);
        ASSERT_LT(index, int(list->GetCount()));
        *chosen = unsigned(wxAtoi(list->GetString(unsigned(index))));
        ChooseRow(page, index);
    };
}

// The demo's hard-cover photo book as the wizard makes it.
void ExpectHardcoverBook(const RefPtr<Book>& book, unsigned pages, const char* package,
                         bool automatic)
{
    ASSERT_TRUE(book);
    EXPECT_EQ(book->GetRefCount(), 1);
    BookRoot* root = book->GetRoot();
    EXPECT_STREQ(root->GetClassInfo()->GetClassName(), L"HardcoverRoot");
    EXPECT_EQ(root->GetPageLayout()->GetName(), "A4 hoch");
    EXPECT_EQ(root->GetCover()->GetName(), "Hardcover");
    ASSERT_NE(root->GetLayoutVariant(), nullptr);
    EXPECT_EQ(root->GetLayoutVariant()->GetName(), "Standard");
    EXPECT_EQ(root->GetPageCount(), pages);
    EXPECT_EQ(root->GetPackage(), Utf8(package));
    EXPECT_EQ(root->GetAutoLayout(), automatic);
    EXPECT_EQ(root->GetCopyCount(), 0u);
}

class PhotoBookEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        prices_ = std::make_unique<ScopedPriceList>(ReadFileBytes(VELLORA_DEMO_PRICE_LIST));
    }

    MessageBoxRecorder boxes_;
    std::unique_ptr<ScopedPriceList> prices_;
};

// The demo's "Sommerurlaub" package: a hard- and a soft-cover book of the
// A4 format, `hardPages` content pages in the hard-cover one.
TemplateFixture::Package Sommerurlaub(unsigned hardPages)
{
    return {"Sommerurlaub",
            true,
            {{"sommer-hart.vl", "Sommerurlaub (Hardcover)", "A4 hoch", "Hardcover", hardPages, ""},
             {"sommer-weich.vl", "Sommerurlaub (Softcover)", "A4 hoch", "Softcover", 24, ""}},
            {}};
}

TEST_F(PhotoBookEndToEndTest, SelfDesignWithTheInstalledTemplateTakesTheChosenPageCount)
{
    struct Case {
        const char* name;
        bool pictures;
        unsigned templatePages;
        int row;    // of the page counts, 24, 26, 28 ...
        int answer; // to the question whether to keep the template's pages
        bool asked;
    };
    const Case cases[] = {
        {"form, pages appended", false, 24, 3, wxNO, false},
        {"form, pages cut back", false, 40, 3, wxNO, true},
        {"form, template's pages kept", false, 40, 3, wxYES, true},
        {"pictures, pages appended", true, 24, 1, wxNO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFixture templates;
        templates.Install({Sommerurlaub(c.templatePages)});
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        unsigned chosen = 0;
        const std::vector<Step> steps =
            c.pictures ? std::vector<Step>{PictureSlot(0), PictureSlot(0),
                                           PictureRow(c.row, &chosen), PictureSlot(1)}
                       : std::vector<Step>{FirstFormPage(NewBookDialog::kSelfDesign,
                                                         size_t(c.row), &chosen),
                                           FormTemplateTile(1)};
        RefPtr<Book> book = RunPhotoBookWizard(c.pictures, steps);
        // Appended when the chosen count is the larger one, asked otherwise.
        ASSERT_GT(chosen, 0u);
        EXPECT_EQ(chosen < c.templatePages, c.asked);
        ExpectHardcoverBook(book, c.answer == wxYES ? c.templatePages : chosen, "Sommerurlaub",
                            false);
        ASSERT_EQ(boxes.Count(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_TRUE(boxes.Last().text.StartsWith(Utf8("Die gewählte Designvorlage")));
        }
    }
}

// The picture a box shows, or null.
ImageProxy* PictureOf(ImageElement& box)
{
    RotatedImageProxy* source = box.GetReference().GetSource();
    return source ? source->GetWrapped() : nullptr;
}

using Rects = std::vector<std::tuple<int, int, int, int>>;

Rects Sorted(Rects rects)
{
    std::sort(rects.begin(), rects.end());
    return rects;
}

// The picture boxes of every frame set of the format's content layouts
// that lay out content pages (the ungrouped ones).
std::set<Rects> ContentLayoutBoxes(const PageLayout& format)
{
    std::set<Rects> found;
    for (const ContentLayout& layout : format.GetContentLayouts()) {
        if (!layout.GetGroupName().empty())
            continue;
        for (const FrameSet& frameSet : layout.GetFrameSets()) {
            Rects rects;
            for (const Frame& frame : frameSet.GetFrames())
                if (frame.type == Frame::kImage)
                    rects.emplace_back(frame.positionX, frame.positionY, int(frame.width),
                                       int(frame.height));
            if (!rects.empty())
                found.insert(Sorted(rects));
        }
    }
    return found;
}

// One content page of a filled book: its picture boxes and what they show.
struct FilledPage {
    Rects boxes;
    std::vector<ImageProxy*> pictures;
    ImageProxy* background = nullptr;
};

std::vector<FilledPage> ContentPages(BookRoot& root)
{
    std::vector<FilledPage> pages;
    for (unsigned s = 0; s < root.GetSpreadCount(); ++s) {
        FacingPages* spread = root.GetSpread(s);
        const wxPoint offset = spread->GetRightPageOffset();
        const bool both = spread->GetLeftPage() && spread->GetRightPage();
        FilledPage left;
        FilledPage right;
        for (const auto& element : spread->GetContainer()->GetElements()) {
            auto* box = dynamic_cast<ImageElement*>(element.get());
            if (box == nullptr)
                continue;
            wxRect r = box->GetRect();
            const bool onLeft = both ? r.x + r.width / 2 < offset.x || r.y + r.height / 2 < offset.y
                                     : spread->GetLeftPage() != nullptr;
            if (both && !onLeft)
                r.Offset(-offset.x, -offset.y);
            FilledPage& page = onLeft ? left : right;
            page.boxes.emplace_back(r.x, r.y, r.width, r.height);
            if (ImageProxy* picture = PictureOf(*box))
                page.pictures.push_back(picture);
        }
        for (auto [container, page] : {std::pair{spread->GetLeftPage(), &left},
                                       std::pair{spread->GetRightPage(), &right}}) {
            if (container == nullptr)
                continue;
            page->boxes = Sorted(page->boxes);
            if (ImageElement* background = container->GetBackgroundElement())
                page->background = PictureOf(*background);
            pages.push_back(*page);
        }
    }
    return pages;
}

bool HasText(ElementContainer& container, const wxString& text)
{
    for (const auto& element : container.GetElements()) {
        auto* box = dynamic_cast<TextElement*>(element.get());
        if (box != nullptr && box->GetTextBlock().GetText() == text)
            return true;
    }
    return false;
}

// A small JPEG whose frame header claims `side` x `side` pixels.
std::string ClaimingJpeg(uint16_t side)
{
    std::string jpeg = fixtures::MakeJpeg(16, 16);
    const size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    if (frame == std::string::npos)
        return jpeg;
    for (size_t at : {frame + 5, frame + 7}) { // height, width
        jpeg[at] = char(side >> 8);
        jpeg[at + 1] = char(side & 0xFF);
    }
    return jpeg;
}

// A folder of `count` photos just large enough for the demo's A4 pages,
// every third one portrait, with an undecodable file and one whose header
// claims far more pixels than any picture is allowed.
void WritePhotos(const ScopedTempDir& dir, int count)
{
    const std::string wide = fixtures::MakeJpeg(1754, 1240);
    const std::string tall = fixtures::MakeJpeg(1240, 1754);
    for (int k = 0; k < count; ++k)
        dir.Write(wxString::Format("urlaub-%02d.jpg", k + 1).ToStdString(),
                  k % 3 == 2 ? tall : wide);
    dir.Write("kaputt.jpg", "kein Bild");
    dir.Write("riesig.jpg", ClaimingJpeg(65000));
}

TEST_F(PhotoBookEndToEndTest, TheAutomaticBookFromAFolderWithADesignPackage)
{
    // "Naturhintergründe" as the demo server offers it, installed: a pair of
    // backgrounds for the A4 format, and one of another size.
    TemplateFixture templates;
    templates.Install({Sommerurlaub(24),
                       {"Naturhintergründe", true, {}, {"A4 hoch", "A4 hoch", "Wandkalender A3"}}});
    TemplatePackage* design = templates.Catalogue().FindPackage(Utf8("Naturhintergründe"));
    ASSERT_NE(design, nullptr);
    std::set<wxString> backgrounds;
    for (const auto& background : design->GetBackgrounds()) {
        const wxString path = templates.Catalogue().GetObjectFilePath(*background);
        ASSERT_TRUE(WriteFileBytes(path.utf8_string(), fixtures::MakeJpeg(124, 175)));
        backgrounds.insert(path);
    }
    ScopedTempDir photos;
    WritePhotos(photos, 60);
    ContentSelectDialog::SetFolderChooser(
        [&photos](wxWindow*, const wxString&) { return photos.WxPath(); });
    SeedRandomIntForTesting(60);

    const wxString title = Utf8("Sommer am See");
    unsigned chosen = 0;
    std::vector<ImageProxy*> imported;
    std::vector<Step> steps = {
        FirstFormPage(NewBookDialog::kAutomatic),
        // The design packages: the empty entry, then "Naturhintergründe".
        FormTemplateTile(1),
        [&](MainDialog& host) {
            auto* page = CurrentPage<ContentSelectDialog>(host);
            ASSERT_NE(page, nullptr);
            Press(page, ContentSelectDialog::kAddFolder);
            ImageListBox* list = page->GetImageList();
            ASSERT_EQ(list->GetImageEntryCount(), 60);
            for (int k = 0; k < list->GetImageEntryCount(); ++k)
                imported.push_back(list->GetImage(k));
            chosen = page->GetChosenPageCount(); // the default row
            page->GetTitleControl()->ChangeValue(title);
            Press(page, wxID_OK); // "Buch gestalten"
        },
    };
    RefPtr<Book> book = RunPhotoBookWizard(false, steps);
    ContentSelectDialog::SetFolderChooser({});
    // The two bad files are refused, and nothing else is said.
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_TRUE(boxes_.Last().text.StartsWith(Utf8("2 Bilder hatten nicht die erforderliche")));
    ASSERT_GT(chosen, 0u);
    ExpectHardcoverBook(book, chosen, "Naturhintergründe", true);
    ASSERT_TRUE(book);
    BookRoot* root = book->GetRoot();

    // Every content page that got pictures has the boxes of a content
    // layout, the pictures follow the list without repeats, and the pages
    // left without any come last. Each page has one of the design's
    // backgrounds.
    const std::set<Rects> layouts = ContentLayoutBoxes(*root->GetPageLayout());
    const std::vector<FilledPage> pages = ContentPages(*root);
    ASSERT_EQ(pages.size(), size_t(chosen));
    std::vector<ImageProxy*> placed;
    bool emptyBefore = false;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const FilledPage& page = pages[p];
        ASSERT_NE(page.background, nullptr);
        EXPECT_EQ(backgrounds.count(page.background->GetFileName()), 1u);
        if (page.pictures.empty()) {
            emptyBefore = true;
            continue;
        }
        EXPECT_FALSE(emptyBefore) << "a page with pictures after one without";
        EXPECT_EQ(layouts.count(page.boxes), 1u);
        placed.insert(placed.end(), page.pictures.begin(), page.pictures.end());
    }
    EXPECT_GE(placed.size(), size_t(chosen));
    EXPECT_LE(placed.size(), imported.size());
    EXPECT_EQ(std::set<ImageProxy*>(placed.begin(), placed.end()).size(), placed.size());
    for (ImageProxy* picture : placed)
        EXPECT_NE(std::find(imported.begin(), imported.end(), picture), imported.end());

    // The cover: a picture on front and back, never the first one on the
    // back, and the title on the spine and the front.
    FacingPages* cover = root->GetCoverSpread();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->GetLeftPage() && cover->GetRightPage());
    ImageProxy* back = PictureOf(*cover->GetLeftPage()->GetBackgroundElement());
    ImageProxy* front = PictureOf(*cover->GetRightPage()->GetBackgroundElement());
    ASSERT_TRUE(back && front);
    EXPECT_NE(back, imported.front());
    ASSERT_NE(root->GetSpine(), nullptr);
    EXPECT_TRUE(HasText(*root->GetSpine(), title));
    EXPECT_TRUE(HasText(*cover->GetContainer(), title));
}

} // namespace
} // namespace photo_book_end_to_end
