// Writes the options, the page list, the pages and their boxes of one book
// into a book file; Book::Save writes the root element, the folders and the
// customer record around it. It walks the book tree as a visitor and hands
// every picture to the packager, recording the name the packager answers.
// Spreads leave no trace: all pages of a product stand side by side in
// "Pages", in the order the tree's walk visits them.
//
// With a packager that exports images (the order export) every picture
// whose print uses much less than the picture is cut and shrunk to what the
// frame needs and handed over as a temporary picture; those are made on
// worker threads (CutOutWorkers) and complete when the root's walk ends.
//
// Made by Book::Save for one save. Picture problems go to the packager's
// error list and never stop the writing; the caller checks the list and the
// stream afterwards. The book is not changed: the boxes whose picture the
// packager copied are listed in a StoredPictures, which the caller applies
// once the save has succeeded.
#pragma once

#include "model/BookNodeVisitor.h"

#include <wx/string.h>

#include <deque>
#include <memory>
#include <utility>

class BookPackager;
class CutOutWorkers;
class StoredPictures;
class XMLWriter;
class wxObject;

class BookSaver : public BookNodeVisitor {
public:
    // All three borrowed; `stored` gets the boxes whose picture was copied.
    BookSaver(XMLWriter& writer, BookPackager& packager, StoredPictures& stored);
    ~BookSaver() override;

    void VisitRootBegin(BookRoot* root) override;
    void VisitRootEnd(BookRoot* root) override;
    void VisitSpineBegin(Spine* spine) override;
    void VisitSpineEnd(Spine* spine) override;
    void VisitPageBegin(BookPage* page) override;
    void VisitPageEnd(BookPage* page) override;
    void VisitBackground(ImageElement* element) override;
    void VisitText(TextElement* element) override;
    void VisitImage(ImageElement* element) override;
    void VisitGraphics(GraphicsElement* element) override;

    // The "effect" attribute of a colour effect's transformations: names
    // joined by ",", each with "(parameter × 1000000)" when not 0.
    static wxString FormatEffectList(const class ColorEffect* effect);
    // "lastMod": seconds since 1970, or 4294967295 for a time that is
    // invalid or outside 1970 to 2038.
    static wxString FormatModificationTime(const class wxDateTime& time);

private:
    void WriteImage(ImageElement* element, bool background);
    void WriteTextAsImage(TextElement* element);
    static const wxString& None();
    // The registered name of a shared object, "none" for null.
    const wxString& NameOf(const wxObject* object);
    // The face as the font registry writes it.
    const wxString& CanonicalFace(const wxString& face);

    XMLWriter& writer_;
    BookPackager& packager_;
    StoredPictures& stored_;
    // What this save learnt once: the names of the shared objects met so far
    // (a deque: the names are handed out by reference) and the last face.
    std::deque<std::pair<const wxObject*, wxString>> names_;
    // The export's cut-outs, made on workers; until the first one, none.
    std::unique_ptr<CutOutWorkers> cutOuts_;
    bool faceKnown_ = false;
    wxString face_;
    wxString canonicalFace_;
};
