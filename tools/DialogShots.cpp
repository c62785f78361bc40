// Shows one dialog of dialogs/ in the skin of a client archive and saves its
// pixels as PNG, for review.
// Usage: dialog-shots <folder>/resource.db <dialog> <file.png> [<pictures>]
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
//   cropbox          the crop box of the image dialog over a generated
//                    6000 x 4000 photo, with an ellipse, a fade at the left
//                    and bottom and a 3 mm border
//   cropbox-dragged  the same after a drag of the crop's right edge and a
//                    move
//   image            the image dialog on a photo box of the demo photo book,
//                    with a heart, a fade at the left and top and a 2 mm
//                    border
//   background       the background dialog on an inner spread of the demo
//                    photo book, with one picture running across it
// image and background need the demo pictures' folder as a fourth argument.
// Needs a display (xvfb-run). The exit code is 0 when the file was written.

#include "controls/GuiStyle.h"
#include "dialogs/ChangePriceDialog.h"
#include "dialogs/CropBox.h"
#include "dialogs/CropDialog.h"
#include "dialogs/GraphicDialog.h"
#include "dialogs/SelectElementRangeDialog.h"
#include "dialogs/SelectPageDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "dialogs/SpellingDialog.h"
#include "dialogs/TextEntryDialog.h"
#include "spelling/SpellCheckerInstance.h"
#include "foundation/Arithmetic.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ClipArtGraphics.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/FontInfo.h"
#include "render/FontRegistry.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"
#include "render/ImageProxy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/SimplePriceModel.h"
#include "tools/DemoBookBuilder.h"
#include "tools/WindowScreenshot.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// What the dialogs are made from: the skin, and for the element dialogs the
// demo photo book (its builder keeps the book's picture factory alive).
struct ShotContext {
    GuiStyle* style = nullptr;
    wxString pictures;
    std::unique_ptr<DemoBookBuilder> builder;
    RefPtr<Book> book;

    Book* GetPhotoBook()
    {
        if (!book && !pictures.empty() && DemoBookBuilder::SetUpProcess(
                                              ResourceStore::GetInstallDirectory())) {
            builder = std::make_unique<DemoBookBuilder>(pictures);
            book = builder->MakePhotoBook();
        }
        if (!book)
            std::fprintf(stderr, "dialog-shots: no demo photo book (pictures folder given?)\n");
        return book.get();
    }
};

wxDialog* MakeSpellingDialog(ShotContext& context)
{
    GuiStyle* style = context.style;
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

wxDialog* MakeTextBoxDialog(ShotContext& context)
{
    GuiStyle* style = context.style;
    Book* book = GetDemoBook();
    if (!book)
        return nullptr;
    return MakeTextDialog(style, book->GetRoot()->GetPage(1),
                          wxS("Das Hauss am See\nEin Sommer voller Licht, Wasser und Wind, "
                              "der nicht in diese kleine Box passt"),
                          150);
}

wxDialog* MakeSpineTextDialog(ShotContext& context)
{
    GuiStyle* style = context.style;
    Book* book = GetDemoBook();
    if (!book || !book->GetRoot()->GetSpine())
        return nullptr;
    return MakeTextDialog(style, book->GetRoot()->GetSpine(), wxS("Sommer am See"), 40);
}

wxDialog* MakeGraphicDialog(ShotContext& context)
{
    GuiStyle* style = context.style;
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

wxDialog* MakePageCountDialog(ShotContext& context)
{
    GuiStyle* style = context.style;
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

wxDialog* MakePageChoice(ShotContext& context)
{
    GuiStyle* style = context.style;
    return new SelectPageDialog(false, style, nullptr, wxS("Hintergrundfarbe"));
}

wxDialog* MakeSpineChoice(ShotContext& context)
{
    GuiStyle* style = context.style;
    return new SelectPageDialog(true, style, nullptr, wxS("Hintergrundfarbe"));
}

template <bool onSpread, bool isImageBox> wxDialog* MakeElementRangeChoice(ShotContext& context)
{
    GuiStyle* style = context.style;
    return new SelectElementRangeDialog(onSpread, isImageBox, style, nullptr, wxS("Rahmen"));
}

template <bool onSpread> wxDialog* MakePageRangeChoice(ShotContext& context)
{
    GuiStyle* style = context.style;
    return new SelectPageRangeDialog(onSpread, style, nullptr, wxS("Hintergrundfarbe"));
}

// A photo claiming 6000 x 4000 pixels, drawn from a small generated
// picture: the crop box only ever asks for screen-sized images.
class GeneratedPhoto : public ImageProxy {
public:
    GeneratedPhoto() : small_(MakeImageProduct(Draw(600, 400))) {}

    ImagePtr CreateImage(const wxSize& size) override { return ScaleImageToSize(small_, size); }
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return "photo.jpg"; }
    wxSize GetSize() override { return wxSize(6000, 4000); }
    int GetOrientation() override { return 1; }
    void Dump() override {}

private:
    // Evening sky over a chequered floor with three coloured discs, so the
    // crop and its frame stand out.
    static wxImage Draw(int width, int height)
    {
        wxImage image(width, height, false);
        const wxPoint discs[] = {{150, 170}, {300, 230}, {460, 150}};
        const unsigned char tints[][3] = {{230, 90, 60}, {80, 170, 90}, {250, 200, 70}};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned char rgb[3] = {(unsigned char)(60 + y / 3), (unsigned char)(90 + y / 4),
                                        (unsigned char)(200 - y / 5)};
                if (y > height * 2 / 3) {
                    const bool light = ((x / 40) + (y / 20)) % 2 == 0;
                    rgb[0] = rgb[1] = rgb[2] = light ? 200 : 120;
                }
                for (int i = 0; i < 3; ++i) {
                    const int dx = x - discs[i].x, dy = y - discs[i].y;
                    if (dx * dx + dy * dy < 55 * 55)
                        std::copy(tints[i], tints[i] + 3, rgb);
                }
                image.SetRGB(x, y, rgb[0], rgb[1], rgb[2]);
            }
        }
        return image;
    }

    ImagePtr small_;
};

constexpr int kCropBoxId = 6001;

// A 150 x 100 mm image box at 300 dpi; the 3 mm border comes off every side.
wxDialog* MakeCropBoxDialog(ShotContext& context)
{
    GuiStyle* style = context.style;
    RegisterBuiltinObjects();
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Bild bearbeiten", wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "cropBox");
    style->ApplyToDialog(dialog);
    const int border = MulDivRound(3, 300, 25.4);
    const wxSize box(MulDivRound(150, 300, 25.4) - 2 * border,
                     MulDivRound(100, 300, 25.4) - 2 * border);
    RotatedImageProxy picture(RefPtr<ImageProxy>::Adopt(new GeneratedPhoto));
    auto* crop = new CropBox(&picture, box, style, dialog, kCropBoxId, wxDefaultPosition,
                             wxSize(480, 360), "TestPanel");
    crop->SetMaxScaling(4);
    crop->SetBorderWidth(border);
    crop->SetShape(FindShape("ellipse"));
    crop->SetGradient(FindGradient("lb"));
    crop->SetCropRect(wxRect(1200, 900, 3000, 0));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(crop, 0, wxALL, 10);
    dialog->SetSizerAndFit(sizer);
    return dialog;
}

// What the mouse sends for a press, a motion and a release at `at`.
void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Widens the crop by its right edge, then moves it up and to the left.
void DragCropBox(wxDialog* dialog)
{
    auto* crop = dynamic_cast<CropBox*>(dialog->FindWindow(kCropBoxId));
    if (!crop)
        return;
    wxRect outer;
    crop->GetFrameRect(&outer);
    const wxPoint right(outer.GetRight() - 2, outer.y + outer.height / 2);
    SendMouse(crop, wxEVT_LEFT_DOWN, right);
    SendMouse(crop, wxEVT_MOTION, right + wxPoint(60, 0));
    SendMouse(crop, wxEVT_LEFT_UP, right + wxPoint(60, 0));
    crop->GetFrameRect(&outer);
    const wxPoint centre(outer.x + outer.width / 2, outer.y + outer.height / 2);
    SendMouse(crop, wxEVT_LEFT_DOWN, centre);
    SendMouse(crop, wxEVT_MOTION, centre - wxPoint(80, 40));
    SendMouse(crop, wxEVT_LEFT_UP, centre - wxPoint(80, 40));
}

// The first image box with a picture on the book's pages.
ImageElement* FindPhotoBox(BookRoot* root)
{
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        for (const auto& element : root->GetPage(i)->GetElements()) {
            auto* image = dynamic_cast<ImageElement*>(element.get());
            if (image && image->GetReference().GetSource())
                return image;
        }
    }
    return nullptr;
}

wxDialog* MakeImageDialog(ShotContext& context)
{
    Book* book = context.GetPhotoBook();
    ImageElement* box = book ? FindPhotoBox(book->GetRoot()) : nullptr;
    if (!box)
        return nullptr;
    box->GetReference().SetShape(FindShape("heart"));
    box->GetReference().SetGradient(FindGradient("lt"));
    box->SetBorderWidth(MulDivRound(2, 300, 25.4));
    box->SetBorderColour(wxColour(0x1b, 0x2a, 0x41));
    const int maxScaling = int(book->GetRoot()->GetPageLayout()->GetMaxScaling());
    return new CropDialog(box, maxScaling, context.style, nullptr, "Bild bearbeiten");
}

wxDialog* MakeBackgroundDialog(ShotContext& context)
{
    Book* book = context.GetPhotoBook();
    if (!book)
        return nullptr;
    BookRoot* root = book->GetRoot();
    ImageElement* photo = FindPhotoBox(root);
    for (unsigned i = 0; photo && i < root->GetSpreadCount(); ++i) {
        FacingPages* spread = root->GetSpread(i);
        auto* left = dynamic_cast<PrintableArea*>(spread->GetLeftPage());
        if (!left || !spread->GetRightPage())
            continue;
        if (!left->SetBackgroundImage(photo->GetReference().GetSource()))
            return nullptr;
        spread->SetSpreadBackground(true);
        const int maxScaling = int(root->GetPageLayout()->GetMaxScaling());
        return new CropDialog(spread, left->GetBackgroundElement(), maxScaling, context.style,
                              nullptr, "Bild bearbeiten");
    }
    return nullptr;
}

struct DialogKind {
    const char* name;
    wxDialog* (*make)(ShotContext& context);
    // Run once the dialog is shown, before its pixels are taken; may be null.
    void (*prepare)(wxDialog* dialog);
};

const DialogKind kDialogs[] = {
    {"spelling", MakeSpellingDialog, nullptr},
    {"text", MakeTextBoxDialog, nullptr},
    {"text-spine", MakeSpineTextDialog, nullptr},
    {"graphic", MakeGraphicDialog, nullptr},
    {"choice-page", MakePageChoice, nullptr},
    {"choice-page-spine", MakeSpineChoice, nullptr},
    {"choice-elements-text", MakeElementRangeChoice<false, false>, nullptr},
    {"choice-elements-text-spread", MakeElementRangeChoice<true, false>, nullptr},
    {"choice-elements-image", MakeElementRangeChoice<false, true>, nullptr},
    {"choice-elements-image-spread", MakeElementRangeChoice<true, true>, nullptr},
    {"choice-pages", MakePageRangeChoice<false>, nullptr},
    {"choice-pages-spread", MakePageRangeChoice<true>, nullptr},
    {"page-count", MakePageCountDialog, nullptr},
    {"cropbox", MakeCropBoxDialog, nullptr},
    {"cropbox-dragged", MakeCropBoxDialog, DragCropBox},
    {"image", MakeImageDialog, nullptr},
    {"background", MakeBackgroundDialog, nullptr},
};

class DialogShotsApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc != 4 && argc != 5)
            return Usage();
        if (argc == 5)
            context_.pictures = argv[4];
        const wxFileName archive(argv[1]);
        const wxString name = argv[2];
        file_ = argv[3];
        for (const DialogKind& kind : kDialogs) {
            if (name == kind.name)
                kind_ = &kind;
        }
        if (!kind_)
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
        context_.style = style_.get();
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
        context_.book = nullptr;
        context_.builder.reset();
        return wxApp::OnExit();
    }

private:
    // Shows the dialog modally until its screenshot is written.
    void Run()
    {
        wxDialog* dialog = kind_->make(context_);
        if (!dialog) {
            std::fprintf(stderr, "dialog-shots: the dialog cannot be made from this archive\n");
            ExitMainLoop();
            return;
        }
        std::unique_ptr<WindowScreenshot> taker;
        dialog->CallAfter([&] {
            if (kind_->prepare)
                kind_->prepare(dialog);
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
        std::fprintf(stderr, "Usage: dialog-shots <folder>/resource.db <dialog> <file.png> "
                             "[<pictures>]\n"
                             "Dialogs:");
        for (const DialogKind& kind : kDialogs)
            std::fprintf(stderr, " %s", kind.name);
        std::fprintf(stderr, "\n");
        return false;
    }

    std::unique_ptr<GuiStyle> style_;
    ShotContext context_;
    const DialogKind* kind_ = nullptr;
    wxString file_;
    int exitCode_ = 1;
};

} // namespace

wxIMPLEMENT_APP(DialogShotsApp);
