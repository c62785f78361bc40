// Builds the demo books: one filled product of each kind, made through the
// book factory on the staged demo client, with pictures from the demo
// picture folder (drawn at build time from tools/DemoPictures.txt). Shared
// by the demo-books generator and the tests that check its books.
//
// Use: construct once (after wx, the image handlers and the staged resource
// store are set up: see DemoBookBuilder::SetUpProcess), then call the
// builder of each book; GetDemoBooks() lists them with their file names.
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

class DemoBookBuilder {
public:
    // Points the resource store at `stageFolder`, registers the built-in
    // objects, fonts and shapes. Once per process, on the main thread.
    static bool SetUpProcess(const wxString& stageFolder);

    // `pictureFolder`: where "foto-01.jpg" ... live, with or without '/'.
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

    struct Entry {
        const char* fileName; // UTF-8, e.g. "Fotobuch A4 Hardcover.vl"
        RefPtr<Book> (DemoBookBuilder::*make)();
    };
    static const std::vector<Entry>& GetDemoBooks();

    // The path of a demo picture by file name.
    wxString Picture(const wxString& name) const;

private:
    RefPtr<Book> Make(const wxString& layout, const wxString& variant, const wxString& cover,
                      unsigned pages);
    // Fills every box of the area: photos in turn from the picture list,
    // texts with `caption`; the first text box gets a border.
    void FillArea(Book& book, ElementContainer* area, const wxString& caption);
    // One clip-art box at the area's top-left.
    void AddClipArt(Book& book, ElementContainer* area);
    void SetCustomer(Book& book);
    wxString NextPhoto();

    wxString pictureFolder_;
    PreshrinkImageProxyFactory imageFactory_;
    std::unique_ptr<BookFactory> factory_;
    std::vector<std::unique_ptr<Graphic>> graphics_;
    unsigned nextPhoto_ = 0;
};
