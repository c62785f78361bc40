#include "tools/WizardShotScripts.h"

#include "shell/Application.h"
#include "shell/MainDialogPlugin.h"
#include "shell/WorkMode.h"
#include "controls/CustomText.h"
#include "controls/InfoPanel.h"
#include "controls/LargeCustomButton.h"
#include "editor/MultiPageView.h"
#include "document/BookDocument.h"
#include "document/ImageListBox.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "products/CalendarDataDialog.h"
#include "products/ContentSelectDialog.h"
#include "products/NewBookDialog.h"
#include "products/NewCalendarDialog.h"
#include "products/NewCanvasDialog.h"
#include "products/NewFlipchartDialog.h"
#include "products/NewPostcardDialog.h"
#include "products/PageCountList.h"
#include "products/TemplateListBox.h"
#include "products/TemplateSelectDialog.h"
#include "products/TemplateSelectDialog2.h"
#include "products/WizardRun.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/WizardPageDriver.h"
#include "tools/WizardPageShooter.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>

namespace {

using Action = WizardPageShooter::Action;

bool Complain(const wxString& what)
{
    std::fprintf(stderr, "wizard-shots: %s\n", static_cast<const char*>(what.utf8_str()));
    return false;
}

// The driver's answer, its failure told.
bool Told(WizardPageDriver& driver, bool done)
{
    return done || Complain(driver.Failure());
}

// The page's "Weiter >" (or the picture pages' next) button.
const Action kNext = [](MainDialogPlugin* page) {
    WizardPageDriver driver;
    return Told(driver, driver.PressNext(page));
};

// A click on a slot of a picture page's chooser: the picture pages move on.
Action ChooseSlot(int index)
{
    return [index](MainDialogPlugin* page) {
        WizardPageDriver driver;
        return Told(driver, driver.ChooseSlot(page, index));
    };
}

// The user picks a row of a picture page's list; the page moves on.
Action ChooseRow(int index)
{
    return [index](MainDialogPlugin* page) {
        WizardPageDriver driver;
        return Told(driver, driver.ChooseRow(page, index));
    };
}

// A page of the expected class whose first list offers at least `entries`
// rows or slots.
template <typename Page>
Action Expect(int entries)
{
    return [entries](MainDialogPlugin* page) {
        if (dynamic_cast<Page*>(page) == nullptr)
            return Complain("the wizard shows another page than expected");
        if (WizardPageDriver::OfferedEntries(page) < entries)
            return Complain("a page offers fewer entries than expected");
        return true;
    };
}

// The new photo-book page with "Hardcover" in "A4 Hochformat" chosen and
// the way of making the book given; self design takes the second page
// count (the first is where the list starts anyway).
Action ChooseNewBook(int way)
{
    return [way](MainDialogPlugin* plugin) {
        auto* page = dynamic_cast<NewBookDialog*>(plugin);
        if (page == nullptr)
            return Complain("the photo book's form run does not start on its first page");
        WizardPageDriver driver;
        return Told(driver, driver.ChooseNewBook(*page, way, 1));
    };
}

// A step's action on a page of class Page; any other page fails the step.
template <typename Page>
Action On(bool (*act)(Page& page, WizardPageDriver& driver))
{
    return [act](MainDialogPlugin* plugin) {
        auto* page = dynamic_cast<Page*>(plugin);
        if (page == nullptr)
            return Complain("the wizard shows another page than expected");
        WizardPageDriver driver;
        return Told(driver, act(*page, driver));
    };
}

// Plays the kind's run with the shooter's steps; false when one failed.
bool Play(WizardPageShooter& shooter, int type, bool pictures)
{
    shooter.Run(*FindWizardRun(type), pictures);
    return shooter.Succeeded();
}

// The next year, starting in March.
bool ChooseCalendarDate(CalendarDataDialog& page, WizardPageDriver& driver)
{
    return driver.ChooseCalendarDate(page, 2);
}

// The empty entry and at least one installed template.
bool ShowsInstalledTemplate(TemplateSelectDialog& page, WizardPageDriver&)
{
    if (page.GetList()->GetTilesUsed() < 2)
        return Complain("the template page shows no installed template");
    return true;
}

bool ChooseCanvas(NewCanvasDialog& page, WizardPageDriver& driver)
{
    if (!driver.ChooseCanvas(page))
        return false;
    auto* price = dynamic_cast<wxStaticText*>(page.FindWindow(NewCanvasDialog::kPriceTextId));
    if (price == nullptr || price->GetLabel().Trim().empty() ||
        price->GetLabel() == L"Nicht verfügbar")
        return Complain("the canvas page shows no price");
    return true;
}

// The first format, the next year, starting in January.
bool ChooseCalendar(NewCalendarDialog& page, WizardPageDriver& driver)
{
    return driver.ChooseCalendar(page, wxString(), 0);
}

bool ChooseFlipchart(NewFlipchartDialog& page, WizardPageDriver& driver)
{
    return driver.ChooseFlipchart(page);
}

// A postcard size small enough for the higher postage, and a quantity.
bool ChooseSmallPostcard(NewPostcardDialog& page, WizardPageDriver& driver)
{
    LargeCustomButton* postcard = page.GetGroups().GetButtons(0).at(0);
    WizardPageDriver::Click(&page, postcard, postcard->GetId());
    for (LargeCustomButton* size : page.GetGroups().GetButtons(1)) {
        if (!size->IsShown())
            continue;
        WizardPageDriver::Click(&page, size, size->GetId());
        if (page.GetPostageNote()->IsShown())
            break;
    }
    if (!page.GetPostageNote()->IsShown())
        return Complain("no postcard size shows the postage note");
    return driver.ClickFirstShown(&page, page.GetGroups().GetButtons(2));
}

// A folding card, its first size and quantity: the card page makes it in
// the postcard run, as the start page's "Karte" starts it.
bool ChooseFoldingCard(NewPostcardDialog& page, WizardPageDriver& driver)
{
    return driver.ChooseCard(page, 2);
}

// The folding card's template page names its empty entry after the kind.
bool OffersAnEmptyFoldingCard(TemplateSelectDialog& page, WizardPageDriver&)
{
    auto* text = dynamic_cast<InfoPanel*>(page.GetList()->FindWindow(TemplateListBox::kTextId));
    if (text == nullptr || text->GetText() != L"Leere Klappkarte")
        return Complain("the folding card's template page offers no \"Leere Klappkarte\"");
    return true;
}

// Writes `count` generated photos, landscape and portrait in turn, just
// large enough for the pages of `layout`.
bool WritePhotos(const wxString& folder, const PageLayout& layout, int count)
{
    const int scale = int(std::max(layout.GetMaxScaling(), 1u));
    const int longSide =
        int(std::max(layout.GetPageWidth(), layout.GetPageHeight())) / scale + 8;
    const int shortSide =
        int(std::min(layout.GetPageWidth(), layout.GetPageHeight())) / scale + 8;
    if (!wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    for (int i = 0; i < count; ++i) {
        const bool wide = i % 2 == 0;
        const std::string bytes = fixtures::MakePhotoJpeg(
            wide ? longSide : shortSide, wide ? shortSide : longSide, uint32_t(i + 1));
        wxFFile file(folder + wxString::Format("foto%02d.jpg", i + 1), "wb");
        if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size())
            return false;
    }
    return true;
}

// The filled book's page overview as the photo book's work mode builds it,
// every row drawn.
bool SaveOverview(RefPtr<Book> book, const wxString& file)
{
    auto* document = new BookDocument; // goes with its last view
    document->SetBook(book.release());
    auto* overview = dynamic_cast<MultiPageView*>(
        RegisteredWorkMode(kProductPhotoBook)->CreateOverviewView(document));
    if (overview == nullptr) {
        delete document;
        return Complain("the photo book has no page overview");
    }
    const int width = 960;
    const wxSize size = overview->GetVirtualSize(wxSize(width, 700));
    wxBitmap bitmap(width, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(90, 100, 120)));
        dc.Clear();
        overview->DrawPage(&dc, wxRect(0, 0, width, size.y));
    }
    delete overview;
    if (!bitmap.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG))
        return Complain("the page overview was not written");
    std::printf("picture: %s\n", static_cast<const char*>(file.utf8_str()));
    return true;
}

} // namespace

wxColour PictureCorner(wxWindow* page)
{
    const wxImage picture = ResourceStore::GetBitmap(L"dialog-bg1").ConvertToImage();
    const wxSize size = page->GetParent()->GetClientSize();
    if (picture.GetWidth() < size.x || picture.GetHeight() < size.y)
        return wxColour();
    const int x = size.x - 1, y = size.y - 1;
    return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
}

bool ShootPicturePages(const wxString& outDir)
{
    WizardPageShooter book(outDir, &PictureCorner);
    book.Step(Expect<MainDialogPlugin>(1), "wizard-format.png", ChooseSlot(0));
    book.Step(Expect<MainDialogPlugin>(1), "wizard-cover.png", ChooseSlot(0));
    book.Step(Expect<MainDialogPlugin>(2), "wizard-pagecount.png", ChooseRow(0));
    // The empty entry and the installed templates of the chosen format.
    book.Step(Expect<TemplateSelectDialog2>(1), "wizard-picture-templates.png");
    bool ok = Play(book, kProductPhotoBook, true);

    WizardPageShooter quantity(outDir, &PictureCorner);
    quantity.Step(Action(), wxString(), ChooseSlot(0));
    quantity.Step(Expect<MainDialogPlugin>(2), "wizard-quantity.png");
    ok = Play(quantity, kProductPostcard, true) && ok;

    WizardPageShooter calendar(outDir, &PictureCorner);
    calendar.Step(Action(), wxString(), ChooseSlot(0));
    calendar.Step(On<CalendarDataDialog>(&ChooseCalendarDate), "wizard-calendar-data.png");
    return Play(calendar, kProductCalendar, true) && ok;
}

bool ShootFormPages(const wxString& outDir)
{
    WizardPageShooter templates(outDir);
    templates.Step(ChooseNewBook(NewBookDialog::kSelfDesign), wxString(), kNext);
    templates.Step(On<TemplateSelectDialog>(&ShowsInstalledTemplate), "wizard-templates.png");
    bool ok = Play(templates, kProductPhotoBook, false);

    // The first page of the other kinds, chosen as far as it goes.
    const struct {
        int type;
        const char* picture;
        Action prepare;
    } kFirstPages[] = {
        {kProductCanvas, "wizard-canvas.png", On<NewCanvasDialog>(&ChooseCanvas)},
        {kProductCalendar, "wizard-calendar.png", On<NewCalendarDialog>(&ChooseCalendar)},
        {kProductFlipchart, "wizard-flipchart.png", On<NewFlipchartDialog>(&ChooseFlipchart)},
        {kProductPostcard, "wizard-card.png", On<NewPostcardDialog>(&ChooseSmallPostcard)},
    };
    for (const auto& page : kFirstPages) {
        WizardPageShooter shooter(outDir);
        shooter.Step(page.prepare, page.picture);
        ok = Play(shooter, page.type, false) && ok;
    }

    WizardPageShooter folding(outDir);
    folding.Step(On<NewPostcardDialog>(&ChooseFoldingCard), wxString(), kNext);
    folding.Step(On<TemplateSelectDialog>(&OffersAnEmptyFoldingCard), "wizard-card-templates.png");
    return Play(folding, kProductPostcard, false) && ok;
}

bool ShootAutoBook(const wxString& outDir, const wxString& scratch)
{
    const wxString photos = scratch + "fotos/";
    const int kPhotos = 60;
    WizardPageShooter shooter(outDir);
    shooter.Step(ChooseNewBook(NewBookDialog::kAutomatic), "wizard-new-book.png", kNext);
    shooter.Step(Expect<TemplateSelectDialog>(0), wxString(), kNext); // the empty entry
    shooter.Step(
        [&](MainDialogPlugin* plugin) {
            auto* page = dynamic_cast<ContentSelectDialog*>(plugin);
            const PageLayout* layout = GetApplication()->GetBookFactory()->GetLayouts().Find("A4 hoch");
            if (page == nullptr || layout == nullptr)
                return Complain("the automatic photo book does not reach its picture page");
            if (!WritePhotos(photos, *layout, kPhotos))
                return Complain("the generated photos cannot be written");
            page->ImportFolder(photos);
            page->GetTitleControl()->ChangeValue(L"Sommer am Meer");
            if (page->GetImageList()->GetImageEntryCount() != kPhotos)
                return Complain("the import did not take every generated photo");
            if (page->GetPageCountList()->GetShownCount() == 0 ||
                page->GetChosenPageCount() == 0)
                return Complain("the picture page offers no priced page count");
            return true;
        },
        "wizard-content.png",
        [](MainDialogPlugin* page) {
            WizardPageDriver::Click(page, page->FindWindow(wxID_OK), wxID_OK); // "Buch gestalten"
            return true;
        });
    RefPtr<Book> book = shooter.Run(*FindWizardRun(kProductPhotoBook), false);
    if (!shooter.Succeeded() || !book)
        return Complain("the automatic photo book was not made");
    if (!book->GetRoot()->GetAutoLayout())
        return Complain("the made book is not marked as laid out automatically");
    return SaveOverview(std::move(book), wxFileName(outDir, "autobook-overview.png").GetFullPath());
}
