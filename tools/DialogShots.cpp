// Shows one dialog of dialogs/ in the skin of a client archive and saves its
// pixels as PNG, for review.
// Usage: dialog-shots <folder>/resource.db <dialog> <file.png>
// Dialogs:
//   spelling  the spelling dialog asking about "Hauss", with the suggestions
//             of the checker the designer would make for that installation
//             folder (its "de" folder, then the system's hunspell folder)
//   text      the text box dialog on a small box of a photo book in the
//             archive's "DejaVu Serif", its text too long (the fit hint
//             warns) and holding "Hauss", underlined when a German
//             dictionary is installed
//   text-spine the reduced text box dialog of a spine text
//   graphic   the clip-art dialog on a box showing the archive's "stern"
//   choice-page, choice-page-spine, choice-elements-text,
//   choice-elements-text-spread, choice-elements-image,
//   choice-elements-image-spread, choice-pages, choice-pages-spread
//             the question dialogs in each of their forms
//   page-count the page-count dialog with a price list of this tool's own,
//             one of its counts without a price
// Needs a display (xvfb-run). The exit code is 0 when the file was written.

#include "controls/GuiStyle.h"
#include "dialogs/ChangePriceDialog.h"
#include "dialogs/GraphicDialog.h"
#include "dialogs/SelectElementRangeDialog.h"
#include "dialogs/SelectPageDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "dialogs/SpellingDialog.h"
#include "dialogs/TextEntryDialog.h"
#include "dialogs/spelling/SpellCheckerInstance.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ClipArtGraphics.h"
#include "model/GraphicsElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/FontInfo.h"
#include "render/FontRegistry.h"
#include "render/ImageLoading.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/TextBlock.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/SimplePriceModel.h"
#include "tools/WindowScreenshot.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

wxDialog* MakeSpellingDialog(GuiStyle* style)
{
    const wxString word = wxS("Hauss");
    std::unique_ptr<SpellChecker> checker =
        CreateSpellChecker(ResourceStore::GetInstallDirectory(), kSystemDictionaryFolder);
    const wxArrayString suggestions = checker->GetSuggestions(word);
    if (suggestions.IsEmpty())
        std::fprintf(stderr, "dialog-shots: no suggestions (is a German dictionary installed?)\n");
    auto* dialog = new SpellingDialog(style, nullptr, wxString::FromUTF8("Rechtschreibprüfung"));
    dialog->SetWord(word);
    dialog->SetSuggestions(suggestions);
    return dialog;
}

// The photo book the text dialogs edit, with the factories it points into;
// made on first use, dropped when the application exits.
struct DemoBook {
    std::unique_ptr<PreshrinkImageProxyFactory> images;
    std::unique_ptr<BookFactory> factory;
    RefPtr<Book> book;
    std::unique_ptr<SimplePriceModel> prices;
};

std::unique_ptr<DemoBook>& TheDemoBook()
{
    static std::unique_ptr<DemoBook> demo;
    return demo;
}

Book* GetDemoBook()
{
    if (!TheDemoBook()) {
        auto demo = std::make_unique<DemoBook>();
        TextElement::CaptureDefaults();
        std::unique_ptr<PageLayoutMap> layouts = LoadPageLayouts(1);
        if (!layouts)
            return nullptr;
        demo->images = std::make_unique<PreshrinkImageProxyFactory>(
            PreshrinkImageProxyFactory::GetDisplayPreshrinkSize());
        demo->factory = std::make_unique<BookFactory>(std::move(layouts), 1, ComputeLayoutHash(),
                                                      wxString(), demo->images.get());
        demo->book =
            demo->factory->CreateBook(wxS("A4 hoch"), wxString(), wxS("Hardcover"), 24);
        TheDemoBook() = std::move(demo);
    }
    return TheDemoBook()->book.get();
}

wxDialog* MakeTextDialog(GuiStyle* style, ElementContainer* container, const wxString& text,
                         int size)
{
    auto box = std::make_unique<TextElement>(container->GetRoot(), 100, 100, 900, 300);
    box->SetFontFace(wxS("DejaVu Serif"), size, FontInfo::kNormalStyle, FontInfo::kNormalWeight);
    auto* element = static_cast<TextElement*>(container->AddElement(std::move(box)));
    auto* dialog = new TextEntryDialog(element, style, nullptr, wxS("Text bearbeiten"));
    // Typed, as the user would: the fit hint follows at once, the spelling
    // after the pause, which is not waited for here.
    wxDynamicCast(dialog->FindWindow(TextEntryDialog::kTextId), wxRichTextCtrl)->SetValue(text);
    dialog->UpdateMisspelledWords();
    return dialog;
}

wxDialog* MakeTextBoxDialog(GuiStyle* style)
{
    Book* book = GetDemoBook();
    if (!book)
        return nullptr;
    return MakeTextDialog(style, book->GetRoot()->GetPage(1),
                          wxS("Das Hauss am See\nEin Sommer voller Licht, Wasser und Wind, "
                              "der nicht in diese kleine Box passt"),
                          150);
}

wxDialog* MakeSpineTextDialog(GuiStyle* style)
{
    Book* book = GetDemoBook();
    if (!book || !book->GetRoot()->GetSpine())
        return nullptr;
    return MakeTextDialog(style, book->GetRoot()->GetSpine(), wxS("Sommer am See"), 40);
}

wxDialog* MakeGraphicDialog(GuiStyle* style)
{
    Book* book = GetDemoBook();
    if (!book)
        return nullptr;
    BookPage* page = book->GetRoot()->GetPage(1);
    auto box = std::make_unique<GraphicsElement>(page->GetRoot(), 300, 300, 600, 600);
    box->SetGraphic(GetSharedGraphic(wxS("stern")));
    box->SetBorderWidth(24);
    box->SetOpacity(80);
    auto* element = static_cast<GraphicsElement*>(page->AddElement(std::move(box)));
    return new GraphicDialog(element, style, nullptr, wxS("Clipart bearbeiten"));
}

wxDialog* MakePageCountDialog(GuiStyle* style)
{
    Book* book = GetDemoBook();
    if (!book)
        return nullptr;
    auto prices = std::make_unique<SimplePriceModel>(wxS("EUR"), 2147483000);
    prices->AddProduct(wxS("A4 hoch"), 7, wxS("buch"));
    const struct {
        uint32_t pages;
        int32_t cents;
    } rows[] = {{24, 2999}, {26, 3199}, {28, -1}, {30, 3599}, {32, 3799}};
    for (const auto& row : rows)
        prices->AddPageCountPrice(wxS("A4 hoch"), wxS("Hardcover"), 0, row.pages, row.cents, 900, 0);
    TheDemoBook()->prices = std::move(prices);
    return new ChangePriceDialog(book, TheDemoBook()->prices.get(), style, nullptr,
                                 wxString::FromUTF8("Seitenzahl ändern"));
}

wxDialog* MakePageChoice(GuiStyle* style)
{
    return new SelectPageDialog(false, style, nullptr, wxS("Hintergrundfarbe"));
}

wxDialog* MakeSpineChoice(GuiStyle* style)
{
    return new SelectPageDialog(true, style, nullptr, wxS("Hintergrundfarbe"));
}

template <bool onSpread, bool isImageBox> wxDialog* MakeElementRangeChoice(GuiStyle* style)
{
    return new SelectElementRangeDialog(onSpread, isImageBox, style, nullptr, wxS("Rahmen"));
}

template <bool onSpread> wxDialog* MakePageRangeChoice(GuiStyle* style)
{
    return new SelectPageRangeDialog(onSpread, style, nullptr, wxS("Hintergrundfarbe"));
}

struct DialogKind {
    const char* name;
    wxDialog* (*make)(GuiStyle* style);
};

const DialogKind kDialogs[] = {
    {"spelling", MakeSpellingDialog},
    {"text", MakeTextBoxDialog},
    {"text-spine", MakeSpineTextDialog},
    {"graphic", MakeGraphicDialog},
    {"choice-page", MakePageChoice},
    {"choice-page-spine", MakeSpineChoice},
    {"choice-elements-text", MakeElementRangeChoice<false, false>},
    {"choice-elements-text-spread", MakeElementRangeChoice<true, false>},
    {"choice-elements-image", MakeElementRangeChoice<false, true>},
    {"choice-elements-image-spread", MakeElementRangeChoice<true, true>},
    {"choice-pages", MakePageRangeChoice<false>},
    {"choice-pages-spread", MakePageRangeChoice<true>},
    {"page-count", MakePageCountDialog},
};

class DialogShotsApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc != 4)
            return Usage();
        const wxFileName archive(argv[1]);
        const wxString name = argv[2];
        file_ = argv[3];
        for (const DialogKind& kind : kDialogs) {
            if (name == kind.name)
                make_ = kind.make;
        }
        if (!make_)
            return Usage();
        if (archive.GetFullName() != wxS("resource.db") || !archive.FileExists()) {
            std::fprintf(stderr, "dialog-shots: %s is no resource.db\n",
                         static_cast<const char*>(archive.GetFullPath().utf8_str()));
            return false;
        }
        InstallImageHandlers();
        ResourceStore::SetInstallDirectory(archive.GetPathWithSep());
        if (!ResourceStore::IsValid()) {
            std::fprintf(stderr, "dialog-shots: the archive is not a usable client configuration\n");
            return false;
        }
        // The client's faces, as the designer registers them at start-up.
        RegisterFonts();
        GetFontFaceNames();
        style_ = std::make_unique<GuiStyle>();
        CallAfter([this] { Run(); });
        return true;
    }

    int OnRun() override
    {
        const int result = wxApp::OnRun();
        return result != 0 ? result : exitCode_;
    }

    int OnExit() override
    {
        TheDemoBook().reset();
        return wxApp::OnExit();
    }

private:
    // Shows the dialog modally until its screenshot is written.
    void Run()
    {
        wxDialog* dialog = make_(style_.get());
        if (!dialog) {
            std::fprintf(stderr, "dialog-shots: the dialog cannot be made from this archive\n");
            ExitMainLoop();
            return;
        }
        std::unique_ptr<WindowScreenshot> taker;
        dialog->CallAfter([&] {
            taker = std::make_unique<WindowScreenshot>(dialog, file_, [this, dialog](bool written) {
                exitCode_ = written ? 0 : 1;
                dialog->EndModal(wxID_CANCEL);
            });
        });
        dialog->ShowModal();
        taker.reset();
        dialog->Destroy();
        ExitMainLoop();
    }

    bool Usage()
    {
        std::fprintf(stderr, "Usage: dialog-shots <folder>/resource.db <dialog> <file.png>\n"
                             "Dialogs:");
        for (const DialogKind& kind : kDialogs)
            std::fprintf(stderr, " %s", kind.name);
        std::fprintf(stderr, "\n");
        return false;
    }

    std::unique_ptr<GuiStyle> style_;
    wxDialog* (*make_)(GuiStyle* style) = nullptr;
    wxString file_;
    int exitCode_ = 1;
};

} // namespace

wxIMPLEMENT_APP(DialogShotsApp);
