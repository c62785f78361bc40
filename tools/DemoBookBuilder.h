// Builds the demo books: one filled product of each kind, made through the
// book factory on the staged demo client, with pictures from the demo
// picture folder (drawn at build time from tools/DemoPictures.txt). Shared
// by the demo-books generator and the tests that check its books.
//
// It also builds the template books of the demo template server
// (data/server/): designs without customer, whose pictures are the template
// packages' own (drawn from data/server/pictures.txt) and carry their bare
// file names, since a template package keeps them beside the book.
//
// Use: construct once (after wx, the image handlers and the staged resource
// store are set up: see DemoBookBuilder::SetUpProcess) on the folder of the
// pictures, then call the builder of each book; GetDemoBooks() and
// GetTemplateBooks() list them with their file names.
#pragma once

#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "render/Graphic.h"
#include "render/PreshrinkImageProxyFactory.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class BookFactory;
class ElementContainer;
class RotatedImageProxy;

class DemoBookBuilder {
public:
    // Points the resource store at `stageFolder`, registers the built-in
    // objects, fonts and shapes. Once per process, on the main thread.
    static bool SetUpProcess(const wxString& stageFolder);

    // `pictureFolder`: where "foto-01.jpg" ... (the demo books) or
    // "strand.jpg" ... (the template books) live, with or without '/'.
    explicit DemoBookBuilder(const wxString& pictureFolder);
    ~DemoBookBuilder();

    // Each answers a filled book, or null when the staged client lacks the
    // format.
    RefPtr<Book> MakePhotoBook();      // "A4 hoch", Hardcover, 26 pages
    RefPtr<Book> MakeWallCalendar();   // "Wandkalender A3", Deckblatt, 2027
    RefPtr<Book> MakePostcard();
    RefPtr<Book> MakeGreetingCard();
    RefPtr<Book> MakeFoldingCard();
    RefPtr<Book> MakeFlipchart();
    RefPtr<Book> MakeCanvas();

    // The template books, with the layout and cover the served template
    // list gives them.
    RefPtr<Book> MakeSummerHardcoverTemplate(); // "A4 hoch", Hardcover, 24 pages
    RefPtr<Book> MakeSummerSoftcoverTemplate(); // "A4 hoch", Softcover, 24 pages
    RefPtr<Book> MakeClassicCalendarTemplate(); // "Wandkalender A3", Deckblatt, 2027

    struct Entry {
        const char* fileName; // UTF-8, e.g. "Fotobuch A4 Hardcover.vl"
        RefPtr<Book> (DemoBookBuilder::*make)();
    };
    static const std::vector<Entry>& GetDemoBooks();
    static const std::vector<Entry>& GetTemplateBooks();

    // The path of a demo picture by file name.
    wxString Picture(const wxString& name) const;

private:
    // A demo book: pages filled from the demo photos, the customer set.
    RefPtr<Book> Make(const wxString& layout, const wxString& variant, const wxString& cover,
                      unsigned pages);
    // A template book: pages filled from `pictures` (file names in the
    // picture folder) in turn, recorded by bare name; no customer.
    RefPtr<Book> MakeTemplate(const wxString& layout, const wxString& variant,
                              const wxString& cover, unsigned pages,
                              const std::vector<wxString>& pictures, const wxString& greeting);
    // Lays out every editable page in turn and fills it; the first one gets
    // a bordered text box with `greeting` and a clip-art box, the last one a
    // picture background.
    RefPtr<Book> Compose(const wxString& layout, const wxString& variant, const wxString& cover,
                         unsigned pages, const wxString& greeting);
    RefPtr<Book> MakeSummerTemplate(const wxString& cover);
    // The picture at `path`, named by its path (demo books) or by its bare
    // file name (template books).
    RefPtr<RotatedImageProxy> MakePicture(Book& book, const wxString& path) const;
    // Fills every box of the area: photos in turn from the picture list,
    // texts with `caption`; the first text box gets a border.
    void FillArea(Book& book, ElementContainer* area, const wxString& caption);
    // One clip-art box at the area's top-left.
    void AddClipArt(Book& book, ElementContainer* area);
    void SetCustomer(Book& book);
    wxString NextPhoto();

    wxString pictureFolder_;
    // The file names NextPhoto takes in turn.
    std::vector<wxString> photos_;
    bool bareNames_ = false;
    PreshrinkImageProxyFactory imageFactory_;
    std::unique_ptr<BookFactory> factory_;
    std::vector<std::unique_ptr<Graphic>> graphics_;
    unsigned nextPhoto_ = 0;
};
