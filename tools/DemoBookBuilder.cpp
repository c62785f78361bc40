/*
 * Builds complete sample books in memory: a factory makes an empty product, its pages get content
 * layouts in rotation, and their boxes are filled with pictures and captions. The builders of
 * single products go through Make or MakeTemplate, which choose the picture list and the naming of
 * pictures, and then through Compose, which does the filling. These choices live in members, so a
 * builder works on one book at a time, and touches added after Compose still use them.
 * SetUpProcess has to succeed before an object is constructed, because the constructor already
 * reads layouts, strings and graphics from the resource store.
 */
#include "tools/DemoBookBuilder.h"

#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/ImageLoading.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/FrameSet.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "records/CustomerData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The content layouts the pages take in turn.
const wchar_t* const kLayouts[] = {L"Vollbild", L"Bild mit Titel", L"Zwei Bilder",
                                   L"Vier Bilder", L"Titelseite"};

// The crop a user gets on placing a picture: as much of it as the box's
// shape allows, centred. Without a crop the box would show the picture's
// top-left part.
void CentreAndFill(ImageElement* element)
{
    // A box without a picture is left alone, so callers need not check for an empty one.
    if (element == nullptr || element->GetReference().GetSource() == nullptr)
        return;
    ImageReference& reference = element->GetReference();
    // A crop set earlier is cleared before the crop size is asked for, so a second call on the
    // same element starts from the same state as the first.
    reference.SetCropOrigin(wxPoint(0, 0));
    reference.SetCropWidth(0);
    const wxSize picture = reference.GetSource()->GetSize();
    const wxSize crop = reference.GetCropSize(element->GetSize());
    if (crop.x <= 0 || crop.y <= 0)
        return;
    // Half of what the crop leaves over goes to either side: a 3000 x 2000 picture with a 2000 x
    // 2000 crop starts at (500, 0). Only the crop's width is stored.
    reference.SetCropOrigin(wxPoint((picture.x - crop.x) / 2, (picture.y - crop.y) / 2));
    reference.SetCropWidth(crop.x);
}

// Applies the content layout's frames for the page as a user's drop does: an
// inner page's frames on a cover page are stretched to the cover page, which
// is larger than an inner page by the board's overhang. Unstretched, a
// full-page picture would end short of the spine and leave a white strip.
bool ApplyLayout(const PageLayout& format, const Cover& cover, BookPage* page,
                 const ContentLayout& content)
{
    // False here, or from ApplyFrameSet below, tells Compose to try the next layout for this page.
    const FrameSet* frames = content.FindFrameSet(uint32_t(page->GetRangeMask()));
    if (frames == nullptr)
        return false;
    const int kind = page->GetPageKind();
    const bool coverPage = kind == kPageFrontCover || kind == kPageBackCover;
    // Inner pages, and cover pages whose frames match neither the left nor the right range, take
    // the frames unscaled. The zero checks keep the divisions below valid and stop a cover without
    // a size from shrinking the frames to nothing.
    if (!coverPage || !(frames->Matches(kRangeLeft) || frames->Matches(kRangeRight))
        || format.GetPageWidth() == 0 || format.GetPageHeight() == 0
        || cover.GetPageWidth() == 0 || cover.GetPageHeight() == 0)
        return page->ApplyFrameSet(*frames);
    const double xScale = double(cover.GetPageWidth()) / format.GetPageWidth();
    const double yScale = double(cover.GetPageHeight()) / format.GetPageHeight();
    FrameSet stretched(frames->GetRange());
    // The loop works on a copy of each frame, so the content layout keeps its own measures and can
    // serve further pages.
    for (Frame frame : frames->GetFrames()) {
        // The far edges are scaled, not the widths, so that a frame flush
        // with the bleed stays flush.
        const long right = std::lround((frame.positionX + int64_t(frame.width)) * xScale);
        // The cast to 64 bits keeps the sum signed. In 32 bits a negative position plus an
        // unsigned width would be computed unsigned, and a sum below zero would turn into a huge
        // number.
        const long bottom = std::lround((frame.positionY + int64_t(frame.height)) * yScale);
        // The positions are overwritten only now, because the far edges above need the unscaled
        // ones. With a scale of 1.02, a frame at -30 with width 2160 gets its right edge at 2173
        // and its left at -31, so its width becomes 2204. Scaling the width alone would give 2203
        // and end one unit short.
        frame.positionX = int32_t(std::lround(frame.positionX * xScale));
        frame.positionY = int32_t(std::lround(frame.positionY * yScale));
        frame.width = uint32_t(right - frame.positionX);
        frame.height = uint32_t(bottom - frame.positionY);
        stretched.AddFrame(frame);
    }
    return page->ApplyFrameSet(stretched);
}

} // namespace

// Nothing is registered when the store turns out invalid, so after false the caller has to stop
// instead of constructing a builder.
bool DemoBookBuilder::SetUpProcess(const wxString& stageFolder)
{
    InstallImageHandlers();
    ResourceStore::SetInstallDirectory(stageFolder);
    if (!ResourceStore::IsValid())
        return false;
    RegisterBuiltinObjects();
    RegisterFonts();
    RegisterShapes();
    TextElement::CaptureDefaults();
    return true;
}

DemoBookBuilder::DemoBookBuilder(const wxString& pictureFolder)
    : pictureFolder_(pictureFolder), imageFactory_(wxSize(1024, 1024))
{
    // An empty folder stays empty, so names remain relative instead of starting at the root
    // directory.
    if (!pictureFolder_.empty() && pictureFolder_.Last() != '/')
        pictureFolder_ += '/';
    // The factory receives a pointer to imageFactory_. That member is declared before factory_ in
    // the class, so it is built earlier and destroyed later; keep this order.
    factory_ = std::make_unique<BookFactory>(LoadPageLayouts(1), 1, "",
                                             ResourceStore::GetString("barcode"), &imageFactory_);
    // Keys that yield no graphic are skipped, so the list may end up empty; AddClipArt allows for
    // that.
    for (const wxString& key : ResourceStore::GetGraphics()) {
        if (std::unique_ptr<Graphic> graphic = ResourceStore::CreateGraphic(key))
            graphics_.push_back(std::move(graphic));
    }
}

// Defined here because the header only forward-declares BookFactory, and the unique_ptr needs the
// complete type to delete it.
DemoBookBuilder::~DemoBookBuilder() = default;

// The file is always addressed by its full path; bareNames_ changes only the name given along with
// it. For "/demo/strand.jpg" that name is "strand.jpg" in a template book and the whole path in a
// demo book.
RefPtr<RotatedImageProxy> DemoBookBuilder::MakePicture(Book& book, const wxString& path) const
{
    const wxString name = bareNames_ ? path.AfterLast('/') : path;
    return MakeRef<RotatedImageProxy>(book.CreateImageProxy(path, name));
}

const std::vector<DemoBookBuilder::Entry>& DemoBookBuilder::GetDemoBooks()
{
    // The table is built on the first call and shared afterwards. It holds member pointers, so an
    // entry needs a builder object to run on. The names are UTF-8 and have to be converted as
    // such.
    static const std::vector<Entry> books = {
        {"Fotobuch A4 Hardcover.vl", &DemoBookBuilder::MakePhotoBook},
        {"Wandkalender 2027.vl", &DemoBookBuilder::MakeWallCalendar},
        {"Postkarte.vl", &DemoBookBuilder::MakePostcard},
        {"Grußkarte.vl", &DemoBookBuilder::MakeGreetingCard},
        {"Klappkarte.vl", &DemoBookBuilder::MakeFoldingCard},
        {"Flipchart.vl", &DemoBookBuilder::MakeFlipchart},
        {"Leinwand.vl", &DemoBookBuilder::MakeCanvas},
    };
    return books;
}

const std::vector<DemoBookBuilder::Entry>& DemoBookBuilder::GetTemplateBooks()
{
    // Has the same type as the demo table, so that a caller can pick either one and run the same
    // loop over it.
    static const std::vector<Entry> books = {
        {"sommer-hart.vl", &DemoBookBuilder::MakeSummerHardcoverTemplate},
        {"sommer-weich.vl", &DemoBookBuilder::MakeSummerSoftcoverTemplate},
        {"klassik.vl", &DemoBookBuilder::MakeClassicCalendarTemplate},
    };
    return books;
}

wxString DemoBookBuilder::Picture(const wxString& name) const
{
    // Plain joining is enough, as the constructor has made sure of the closing slash.
    return pictureFolder_ + name;
}

wxString DemoBookBuilder::NextPhoto()
{
    // The index wraps around: with 40 photos the 41st call gives the first again. The list must
    // not be empty, or the remainder would divide by zero; Make and MakeTemplate fill it before
    // Compose runs.
    return Picture(photos_[nextPhoto_++ % photos_.size()]);
}

RefPtr<Book> DemoBookBuilder::Make(const wxString& layout, const wxString& variant,
                                   const wxString& cover, unsigned pages)
{
    // The picture list and the naming mode must be set before Compose, which reads both through
    // NextPhoto and MakePicture. The list is cleared because the previous book may have left other
    // names in it.
    photos_.clear();
    for (unsigned number = 1; number <= 40; ++number)
        photos_.push_back(wxString::Format("foto-%02u.jpg", number));
    bareNames_ = false;
    RefPtr<Book> book =
        Compose(layout, variant, cover, pages, wxString::FromUTF8("Grüße von Erika"));
    if (book) {
        book->SetFolder(0, pictureFolder_);
        SetCustomer(*book);
    }
    return book;
}

RefPtr<Book> DemoBookBuilder::MakeTemplate(const wxString& layout, const wxString& variant,
                                           const wxString& cover, unsigned pages,
                                           const std::vector<wxString>& pictures,
                                           const wxString& greeting)
{
    // Both settings outlast this call, so a template builder that adds pictures afterwards still
    // gets bare names.
    photos_ = pictures;
    bareNames_ = true;
    return Compose(layout, variant, cover, pages, greeting);
}

RefPtr<Book> DemoBookBuilder::Compose(const wxString& layout, const wxString& variant,
                                      const wxString& cover, unsigned pages,
                                      const wxString& greeting)
{
    // Each book starts with the first picture of its list, so its content does not depend on which
    // books were built before it.
    nextPhoto_ = 0;
    RefPtr<Book> book = factory_->CreateBook(layout, variant, cover, pages);
    if (!book)
        return book;
    BookRoot* root = book->GetRoot();
    const PageLayout* format = root->GetPageLayout();
    // Shared by cover and inner pages, so the rotation runs on from the covers into the book.
    unsigned turn = 0;
    auto fill = [&](BookPage* page, const wxString& caption) {
        if (page == nullptr || !page->IsEditable())
            return;
        // Each layout gets one try per page, and the turn moves on for misses too. If the fourth
        // layout does not fit, the page takes the fifth and the next page begins with the first.
        // If none fits, the boxes already on the page are filled.
        for (size_t tries = 0; tries < std::size(kLayouts); ++tries) {
            const ContentLayout* content = format->FindContentLayout(kLayouts[turn++ % std::size(kLayouts)]);
            if (content != nullptr && ApplyLayout(*format, *root->GetCover(), page, *content))
                break;
        }
        FillArea(*book, page, caption);
    };
    // The covers come first and so take the first layouts and pictures.
    for (unsigned i = 0; i < root->GetCoverPageCount(); ++i)
        fill(root->GetCoverPage(i), L"Titel");
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        fill(root->GetPage(i), wxString::Format(L"Seite %u", i + 1));
    // Every book gets a bordered text box and a clip-art box on its first
    // page that takes boxes, and an image background on its last.
    std::vector<BookPage*> editable;
    for (unsigned i = 0; i < root->GetCoverPageCount(); ++i)
        editable.push_back(root->GetCoverPage(i));
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        editable.push_back(root->GetPage(i));
    // The order is kept, covers before inner pages, so front and back are the first and last pages
    // that can be edited. With a single such page both are the same, and it gets all the extras.
    editable.erase(std::remove_if(editable.begin(), editable.end(),
                                  [](BookPage* page) { return !page || !page->IsEditable(); }),
                   editable.end());
    if (!editable.empty()) {
        BookPage* first = editable.front();
        const wxSize size = first->GetSize();
        // Multiplying before dividing loses less to rounding. On a 2100 x 2970 page the box starts
        // at (210, 2227) and measures 1680 x 371.
        auto text = std::make_unique<TextElement>(root, size.x / 10, size.y * 3 / 4,
                                                  size.x * 8 / 10, size.y / 8);
        text->GetTextBlock().SetText(greeting);
        text->SetBorderWidth(8);
        text->SetBorderColour(wxColour(0xc0, 0x39, 0x2b));
        // Added only after the pages were filled; FillArea would otherwise replace the greeting
        // with the page's caption.
        first->AddElement(std::move(text));
        AddClipArt(*book, first);
        BookPage* last = editable.back();
        // A photo is drawn from the list only if the page allows a background, and the crop is set
        // only if the picture was accepted.
        if (last->AllowsBackground() && last->SetBackgroundImage(MakePicture(*book, NextPhoto()).get()))
            CentreAndFill(last->GetBackgroundElement());
    }
    return book;
}

void DemoBookBuilder::FillArea(Book& book, ElementContainer* area, const wxString& caption)
{
    bool bordered = false;
    // Elements other than pictures and texts stay as they are, and only picture boxes move the
    // photo turn on.
    for (const auto& element : area->GetElements()) {
        if (auto* image = dynamic_cast<ImageElement*>(element.get())) {
            // The picture goes in before the crop, which is worked out from its size.
            image->GetReference().SetSource(MakePicture(book, NextPhoto()));
            CentreAndFill(image);
        } else if (auto* text = dynamic_cast<TextElement*>(element.get())) {
            text->GetTextBlock().SetText(caption);
            if (!bordered) {
                text->SetBorderWidth(6);
                text->SetBorderColour(wxColour(0x1b, 0x2a, 0x41));
                bordered = true;
            }
        }
    }
}

void DemoBookBuilder::AddClipArt(Book& book, ElementContainer* area)
{
    if (graphics_.empty())
        return;
    const wxSize size = area->GetSize();
    // The box is square, with both sides taken from the page width: on a 2100 x 2970 page it sits
    // at (105, 148) with sides of 350.
    auto clipArt = std::make_unique<GraphicsElement>(book.GetRoot(), size.x / 20, size.y / 20,
                                                     size.x / 6, size.x / 6);
    // Takes the first graphic that could be created from the store. The list keeps ownership and
    // hands over a bare pointer.
    clipArt->SetGraphic(graphics_.front().get());
    area->AddElement(std::move(clipArt));
}

void DemoBookBuilder::SetCustomer(Book& book)
{
    CustomerData& customer = book.GetCustomerData();
    customer.billing.gender = kGenderFemale;
    customer.billing.firstname = L"Erika";
    customer.billing.lastname = L"Beispiel";
    // Converted explicitly, since a narrow literal with a non-ASCII letter would otherwise be read
    // in the encoding of the current locale.
    customer.billing.street = wxString::FromUTF8("Musterstraße");
    customer.billing.houseNo = L"1";
    customer.billing.zip = L"12345";
    customer.billing.city = L"Musterstadt";
    customer.billing.country = L"Deutschland";
}

RefPtr<Book> DemoBookBuilder::MakePhotoBook()
{
    // Compose has already filled all editable pages here; the steps below replace parts of that on
    // the cover and on one inner page.
    RefPtr<Book> book = Make(L"A4 hoch", L"", L"Hardcover", 26);
    if (!book)
        return book;
    BookRoot* root = book->GetRoot();
    root->SetPageNumbers(true);
    // The cover spread shows one picture across back, spine and front. Its
    // pages keep their texts only: picture boxes over it would leave of it
    // no more than odd strips beside the spine, such as a white sliver of
    // its lettering.
    if (FacingPages* cover = root->GetCoverSpread()) {
        cover->SetSpreadBackground(true);
        if (cover->SetBackgroundImage(MakePicture(*book, Picture(L"gross.jpg")).get()))
            CentreAndFill(cover->GetBackgroundElement());
        const ContentLayout* textOnly = root->GetPageLayout()->FindContentLayout(L"Nur Text");
        // If the format has no such layout the loop does not run, and the cover pages keep the
        // boxes Compose gave them.
        for (unsigned i = 0; i < root->GetCoverPageCount() && textOnly != nullptr; ++i) {
            if (BookPage* page = root->GetCoverPage(i))
                ApplyLayout(*root->GetPageLayout(), *root->GetCover(), page, *textOnly);
        }
    }
    // The title goes into the spine's own text frame; a spine gets a box of
    // its own only when it has no frames (a book file holds no more).
    if (Spine* spine = root->GetSpine()) {
        // After the loop this is the first text box, or null if the spine has none, because each
        // failed cast resets it.
        TextElement* title = nullptr;
        for (const auto& element : spine->GetElements()) {
            title = dynamic_cast<TextElement*>(element.get());
            if (title != nullptr)
                break;
        }
        // A spine that has elements but no text box among them stays without a title.
        if (title == nullptr && spine->GetElementCount() == 0) {
            const wxSize size = spine->GetSize();
            auto text = std::make_unique<TextElement>(root, 0, size.y / 4, size.x, size.y / 2);
            // The pointer is taken before the move, which empties the unique_ptr but leaves the
            // text element itself where it is.
            title = text.get();
            spine->AddElement(std::move(text));
        }
        if (title != nullptr)
            title->GetTextBlock().SetText(wxString::FromUTF8("Sommer 2026 · Erika Beispiel"));
    }
    // A picture too small for a full page, and one with transparency.
    if (root->GetPageCount() > 2) {
        // The second inner page; the count checked above guarantees that it exists and is not the
        // last one, which may carry the background from Compose.
        BookPage* page = root->GetPage(1);
        // Clears what Compose placed, so that only the two special pictures remain.
        page->RemoveAllElements();
        const wxSize size = page->GetSize();
        auto small = std::make_unique<ImageElement>(root, 0, 0, size.x, size.y);
        small->GetReference().SetSource(MakePicture(*book, Picture(L"klein.jpg")));
        CentreAndFill(small.get());
        page->AddElement(std::move(small));
        // A quarter of the page: the order export cuts it out, as PNG.
        auto clear = std::make_unique<ImageElement>(root, size.x / 4, size.y / 4, size.x / 4,
                                                    size.x / 4);
        clear->GetReference().SetSource(MakePicture(*book, Picture(L"transparent.png")));
        CentreAndFill(clear.get());
        page->AddElement(std::move(clear));
    }
    return book;
}

RefPtr<Book> DemoBookBuilder::MakeWallCalendar()
{
    RefPtr<Book> book = Make(L"Wandkalender A3", L"Standard", L"Deckblatt", 12);
    if (book) {
        // The year is fixed, so the result does not change with the day of the run. The file name
        // in GetDemoBooks states the same year and has to change with it.
        book->GetRoot()->SetYear(2027);
        book->GetRoot()->SetMonth(0);
    }
    return book;
}

RefPtr<Book> DemoBookBuilder::MakePostcard()
{
    RefPtr<Book> book = Make(L"Postkarte A6", L"", L"Standard", 2);
    if (book)
        book->GetRoot()->SetCopyCount(10);
    return book;
}

RefPtr<Book> DemoBookBuilder::MakeGreetingCard()
{
    // The layout, cover and binding names in these short builders must match the staged resources;
    // otherwise the factory returns null and the caller reports the book as failed.
    return Make(wxString::FromUTF8("Grußkarte A6"), L"", L"Standard", 2);
}

RefPtr<Book> DemoBookBuilder::MakeFoldingCard()
{
    return Make(L"Klappkarte quer", L"", L"Faltung links", 2);
}

RefPtr<Book> DemoBookBuilder::MakeFlipchart()
{
    return Make(L"Flipchart A5", L"", L"Spiralbindung", 12);
}

RefPtr<Book> DemoBookBuilder::MakeCanvas()
{
    // With just one inner page, greeting, clip art and background all land on it unless a cover
    // page can be edited.
    return Make(L"Leinwand 40x30", L"", L"Keilrahmen 2 cm", 1);
}

// The summer templates use the pictures of their package "Sommerurlaub": the
// beach as background of the covers and of the last page, palm and wave in
// the picture boxes.
RefPtr<Book> DemoBookBuilder::MakeSummerTemplate(const wxString& cover)
{
    RefPtr<Book> book = MakeTemplate(L"A4 hoch", L"", cover, 24, {L"palme.jpg", L"welle.jpg"},
                                     wxString::FromUTF8("Unser Sommer am Meer"));
    if (!book)
        return book;
    BookRoot* root = book->GetRoot();
    root->SetPageNumbers(true);
    // One proxy serves all the beach backgrounds, while the crop is set on each page's own element
    // and so follows that page's shape.
    const RefPtr<RotatedImageProxy> beach = MakePicture(*book, Picture(L"strand.jpg"));
    for (unsigned i = 0; i < root->GetCoverPageCount(); ++i) {
        BookPage* page = root->GetCoverPage(i);
        if (page != nullptr && page->IsEditable() && page->AllowsBackground() &&
            page->SetBackgroundImage(beach.get()))
            CentreAndFill(page->GetBackgroundElement());
    }
    // The count is unsigned, so without this check an empty book would make the index below wrap
    // to a huge number.
    if (root->GetPageCount() > 0) {
        BookPage* last = root->GetPage(root->GetPageCount() - 1);
        // Replaces the palm or wave that Compose may have set as this page's background.
        if (last->AllowsBackground() && last->SetBackgroundImage(beach.get()))
            CentreAndFill(last->GetBackgroundElement());
    }
    return book;
}

RefPtr<Book> DemoBookBuilder::MakeSummerHardcoverTemplate()
{
    return MakeSummerTemplate(L"Hardcover");
}

RefPtr<Book> DemoBookBuilder::MakeSummerSoftcoverTemplate()
{
    return MakeSummerTemplate(L"Softcover");
}

// The classic calendar of the package "Kalender Klassik": its four pictures
// in turn over the months.
RefPtr<Book> DemoBookBuilder::MakeClassicCalendarTemplate()
{
    // The turn counts picture boxes, those on the cover included, so a page with four boxes uses
    // the whole set and no month is tied to one picture.
    RefPtr<Book> book = MakeTemplate(L"Wandkalender A3", L"Standard", L"Spiralbindung", 12,
                                     {L"klassik-1.jpg", L"klassik-2.jpg", L"klassik-3.jpg",
                                      L"klassik-4.jpg"},
                                     L"Unser Jahr");
    if (book) {
        book->GetRoot()->SetYear(2027);
        book->GetRoot()->SetMonth(0);
    }
    return book;
}
