/*
 * Describes each product's wizard as a row of a constant table and runs it. A row names the
 * presets, the texts and two lists of page makers, one for picture pages and one for form pages.
 * RunWizard picks a list, sets up one ProductSettings record, lets each maker build its page on a
 * common host and shows the host. The pages work on that one record, and the book it holds at the
 * end is the result. The lookups return pointers into the table, or null.
 */
#include "products/WizardRun.h"

#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/GuiStyle.h"
#include "model/Book.h"
#include "products/CalendarDataDialog.h"
#include "products/ContentSelectDialog.h"
#include "products/CopyCountSelectDialog.h"
#include "products/CoverSelectDialog.h"
#include "products/NewBookDialog.h"
#include "products/NewCalendarDialog.h"
#include "products/NewCanvasDialog.h"
#include "products/NewFlipchartDialog.h"
#include "products/NewPostcardDialog.h"
#include "products/PageCountSelectDialog.h"
#include "products/PageLayoutSelectDialog.h"
#include "products/ProductKind.h"
#include "products/ProductSettings.h"
#include "products/TemplateSelectDialog.h"
#include "products/TemplateSelectDialog2.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"

namespace {

// The picture pages take (skin, host, record).
template <typename Page>
MainDialogPlugin* MakePicturePage(const WizardPageArgs& args)
{
    // The page keeps the address of the record, not a copy, which is how its changes reach
    // RunWizard.
    return new Page(args.style, args.host, &args.settings);
}

// The first form pages take (record, skin, host, headline).
template <typename Page>
MainDialogPlugin* MakeFormPage(const WizardPageArgs& args)
{
    return new Page(&args.settings, args.style, args.host, GetWizardHeadline(args.run));
}

// The template pages get the kind's empty entry; the framed one also the
// first page's headline, read again.
MainDialogPlugin* MakeTemplateForm(const WizardPageArgs& args)
{
    // The final false is showPageLimit: the tiles show no page counts.
    return new TemplateSelectDialog(&args.settings, args.style, args.host,
                                    GetWizardHeadline(args.run), args.run.emptyLabel,
                                    args.run.emptyImageKey, false);
}

MainDialogPlugin* MakeTemplatePicture(const WizardPageArgs& args)
{
    return new TemplateSelectDialog2(&args.settings, args.style, args.host, args.run.emptyLabel,
                                     args.run.emptyImageKey);
}

// Short names for the table below. They are plain function pointers, so naming a page in a row
// builds nothing; RunWizard makes the pages when the wizard starts.
constexpr WizardPageMaker kFormat = &MakePicturePage<PageLayoutSelectDialog>;
constexpr WizardPageMaker kCover = &MakePicturePage<CoverSelectDialog>;
constexpr WizardPageMaker kPageCount = &MakePicturePage<PageCountSelectDialog>;
constexpr WizardPageMaker kQuantity = &MakePicturePage<CopyCountSelectDialog>;
constexpr WizardPageMaker kCalendarData = &MakePicturePage<CalendarDataDialog>;
constexpr WizardPageMaker kCanvasForm = &MakeFormPage<NewCanvasDialog>;
constexpr WizardPageMaker kCalendarForm = &MakeFormPage<NewCalendarDialog>;
constexpr WizardPageMaker kFlipchartForm = &MakeFormPage<NewFlipchartDialog>;
constexpr WizardPageMaker kCardForm = &MakeFormPage<NewPostcardDialog>;
constexpr WizardPageMaker kTemplateForm = &MakeTemplateForm;
constexpr WizardPageMaker kTemplatePicture = &MakeTemplatePicture;
constexpr WizardPageMaker kBookForm = &MakeFormPage<NewBookDialog>;

// The automatic photo book's picture page, the photo book's last form page.
MainDialogPlugin* MakeContentSelectPage(const WizardPageArgs& args)
{
    // This page takes no headline, so MakeFormPage does not fit it.
    return new ContentSelectDialog(&args.settings, args.style, args.host);
}

// Each row: type, kind, cover and page-count presets, title, empty entry
// (label, picture), first form page's headline (key, text), framed form
// pages, then the picture pages and the form pages in order.
const WizardRun kWizardRuns[] = {
    {kProductPhotoBook, &ProductKind::kPhotoBook, L"", 0, L"Neues Vellora erstellen",
     L"Leeres Vellora", L"empty-book", L"newBookHeadline", L"", false,
     {kFormat, kCover, kPageCount, kTemplatePicture},
     {kBookForm, kTemplateForm, &MakeContentSelectPage}},
    {kProductCalendar, &ProductKind::kCalendar, L"Spiralbindung", 12, L"Neuen Kalender erstellen",
     L"Leerer Kalender", L"empty-calendar", L"newCalendarHeadline", L"", false,
     {kFormat, kCalendarData, kTemplatePicture},
     {kCalendarForm, kTemplateForm}},
    {kProductPostcard, &ProductKind::kPostcard, L"keine", 0, L"Neue Postkarte erstellen",
     L"Leere Postkarte", L"empty-card", L"newPostcardHeadline", L"", false,
     {kFormat, kQuantity, kTemplatePicture},
     {kCardForm, kTemplateForm}},
    {kProductGreetingCard, &ProductKind::kGreetingCard, L"keine", 0, L"Neue Grußkarte erstellen",
     L"Leere Grußkarte", L"empty-card", L"newPostcardHeadline", L"", false,
     {kFormat, kQuantity, kTemplatePicture},
     {kCardForm, kTemplateForm}},
    {kProductFoldingCard, &ProductKind::kFoldingCard, L"keine", 0, L"Neue Klappkarte erstellen",
     L"Leere Klappkarte", L"empty-card", L"newPostcardHeadline", L"", false,
     {kFormat, kQuantity, kTemplatePicture},
     {kCardForm, kTemplateForm}},
    {kProductFlipchart, &ProductKind::kFlipchart, L"", 0, L"Neues Flipchart erstellen",
     L"Leeres Flipchart", L"empty-chart", L"", L"Ihr Flipchart", true,
     {kFormat, kCover, kQuantity, kTemplatePicture},
     {kFlipchartForm, kTemplateForm}},
    {kProductCanvas, &ProductKind::kCanvas, L"keine", 0, L"Neue Leinwand erstellen",
     L"Leere Leinwand", L"empty-card", L"newCanvasHeadline", L"", false,
     {kFormat, kQuantity, kTemplatePicture},
     {kCanvasForm, kTemplateForm}},
};

} // namespace

// Null for a type without a row, so callers must check. A found row stays valid for the whole
// program run.
const WizardRun* FindWizardRun(int productType)
{
    for (const WizardRun& run : kWizardRuns) {
        if (run.productType == productType)
            return &run;
    }
    return nullptr;
}

// Compares addresses, so it finds only the ProductKind constants the table points to; an equal
// copy gives null.
const WizardRun* FindWizardRun(const ProductKind& kind)
{
    for (const WizardRun& run : kWizardRuns) {
        if (run.kind == &kind)
            return &run;
    }
    return nullptr;
}

wxString GetWizardHeadline(const WizardRun& run)
{
    // A row with a key gets the client's text from the resources, a row with an empty key its own
    // headlineText. The key is read without a null check, so a row must give an empty string
    // rather than null.
    if (*run.headlineKey != L'\0')
        return ResourceStore::GetString(run.headlineKey);
    return run.headlineText;
}

RefPtr<Book> RunWizard(const WizardRun& run, GuiStyle* style, wxWindow* parent)
{
    // The style's variant decides between picture and form pages; the other overload lets the
    // caller choose.
    return RunWizard(run, style, parent, style->GetVariant() == GuiStyle::kKestreviaVariant);
}

RefPtr<Book> RunWizard(const WizardRun& run, GuiStyle* style, wxWindow* parent, bool pictures)
{
    const std::vector<WizardPageMaker>& pages = pictures ? run.picturePages : run.formPages;
    // A run without pages of the chosen sort returns an empty pointer before any window is made.
    if (pages.empty())
        return RefPtr<Book>();

    ProductSettings settings;
    settings.Init(run.productType);
    // Presets go in after Init, so they stand whatever Init puts into these fields. A calendar
    // starts with "Spiralbindung" and 12 pages, for example.
    settings.coverName = run.coverPreset;
    settings.pageCount = run.pageCountPreset;

    int code = 0;
    {
        // The inner block destroys the host before the record is released or its book handed over.
        // The first argument asks for the framed look, which applies only to form pages of a run
        // marked framedForm.
        MainDialog host(!pictures && run.framedForm, style, parent, run.title);
        const WizardPageArgs args{run, settings, style, &host};
        // The order in the list is the order of the pages. All of them are made before the host is
        // shown, so a constructor cannot see what an earlier page entered; a page that depends on
        // it, like the template page, reads the record in OnEnter.
        for (const WizardPageMaker make : pages)
            host.AddPage(make(args));
        code = host.ShowModal();
    }
    // Code 0 means the wizard was not finished, so the record is released before its book pointer
    // is read below. With any other code the book goes to the caller, who must be ready for an
    // empty result.
    if (code == 0)
        settings.Release();
    return RefPtr<Book>::Adopt(settings.book);
}
