// Reads a book file ("vl", root "Book", versions 1 and 2) into a new Book
// made by the BookFactory. Strict about what it needs: every element it must
// refuse adds its message and the read yields no book, but reading goes on,
// so that one read collects every problem. Lenient about everything else:
// attributes in any order, unknown attributes and elements skipped, missing
// numbers read as 0.
//
// Use, once per file (the persistence strategies do this on their loader
// thread, the template choosers for template books):
//     BookParser reader(&factory);
//     reader.SetBookPath(path);              // or ConfinePicturesTo(folder)
//     StatefulParser parser(&reader);
//     RefPtr<Book> book;
//     if (parser.Parse(stream)) book = reader.GetBook();
//     errors.Append(reader.GetErrors());     // shown only when book is null
//
// Pictures: relative paths resolve against the book file's folder (never the
// process's working folder). A path written on Windows (a drive letter or a
// backslash) that does not exist here is looked for by its file name in the
// book's picture folder "<book>-Dateien", then beside the book. A reader
// confined to a folder (template books come from a server) resolves every
// path inside that folder and leaves a box empty whose path would leave it.
//
// Numbers from the file are bounded before they reach the model: sizes of 0
// or less or beyond 16 times the page's outer size count as 0 (the box keeps
// its geometry), positions and borders are clamped to 16 times the page, a
// font size of 0 or beyond the font limit takes the box's default size.
#pragma once

#include "foundation/ErrorList.h"
#include "foundation/ParserDelegate.h"
#include "foundation/RefPtr.h"
#include "model/Book.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class BookFactory;
class BookOptions;
class BookPage;
class CustomerData;
class CustomerDataParser;
class Element;
class ElementContainer;
class ImageElement;
class PrintableArea;
class RotatedImageProxy;
class Spine;
class TextElement;

class BookParser : public ParserDelegate {
public:
    // The first message of every report.
    static const wxString kOpeningMessage;

    // The factory is borrowed and must outlive the parser.
    explicit BookParser(BookFactory* factory);
    ~BookParser() override;
    BookParser(const BookParser&) = delete;
    BookParser& operator=(const BookParser&) = delete;

    // The book file's path: its folder becomes the base of relative picture
    // paths, "<path>-Dateien" the picture folder of Windows-written paths.
    void SetBookPath(const wxString& path);
    // Every picture path is joined to `folder` with SafeJoinPath; a path it
    // refuses (absolute, a drive or UNC prefix, "..", NUL, a link on the
    // way) leaves its box without picture.
    void ConfinePicturesTo(const wxString& folder);

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The normalised book with the parser's reference, when the read was
    // valid and made a book; else null. Call once, after a well-formed parse.
    RefPtr<Book> GetBook();
    // "Die Datei enthält kein gültiges Vellora", then the refusals in the
    // order they were met.
    const ErrorList& GetErrors() const { return errors_; }

private:
    // The element the reader is in, as the parser stack keeps it.
    enum State : int32_t {
        kSkip = 0,
        kBook = 1,
        kFolders = 2,
        kFolder = 3,
        kPages = 4,
        kPage = 5,
        kCovers = 6,
        kCoverPage = 7,
        kSpine = 8,
        kBackground = 9,
        kText = 10,
        kImage = 11,
        kGraphics = 12,
        kCustomerData = 13,
        kOptions = 14,
        kOption = 15,
    };

    class Attributes;
    struct KnownNames;

    int32_t StartBook(const Attributes& attributes);
    int32_t StartPages(const Attributes& attributes);
    int32_t StartPage(const Attributes& attributes, bool cover, const wxString& message);
    int32_t StartSpine(const Attributes& attributes);
    int32_t StartOption(const Attributes& attributes);
    int32_t StartText(int32_t state, const Attributes& attributes);
    int32_t StartImage(int32_t state, const Attributes& attributes);
    int32_t StartBackground(int32_t state, const Attributes& attributes);
    int32_t StartGraphics(int32_t state, const Attributes& attributes);
    void EndPage(bool cover);
    void EndSpine();
    void EndBook();

    // Adds the message (when not empty), clears valid; answers 0 (skip).
    int32_t Refuse(const wxString& message);
    // The page or spine being read.
    ElementContainer* CurrentArea() const;
    // The element at the counter, or a new one made by `make` when the area
    // may take new ones; null when neither.
    Element* FindElement(int32_t state, const wxClassInfo* kind, const Attributes& attributes,
                         bool isText);
    std::unique_ptr<Element> MakeElement(const wxClassInfo* kind, const wxRect& rect);
    void ApplyBackgroundValue(PrintableArea& area, const wxString& value);
    // The frame read from the file, bounded for the current area; a side of
    // 0 means the box keeps its geometry.
    wxRect ReadFrame(const Attributes& attributes) const;
    // When the frame has both sides, the box takes its position and size.
    void ApplyFrame(Element& element, const Attributes& attributes) const;
    // What every kind of box reads alike: the angle, the border (its width
    // bounded like a position) and the opacity.
    void ApplyBoxLook(Element& element, const Attributes& attributes) const;
    // 16 times the larger side of the current area's outer size.
    int64_t Limit() const;
    // The framework's picture for a stored path, or null when the path is
    // refused or empty.
    RefPtr<ImageProxy> MakePicture(const wxString& stored, const wxString& name);
    wxString ResolvePicture(const wxString& stored) const;
    // What Book::ResolvePicturePath gives for `path`, with the folder part
    // resolved once for the pictures that share it.
    wxString FullPicturePath(const wxString& path);
    void SetPicture(ImageElement& element, const Attributes& attributes);

    BookFactory* factory_;
    int32_t scale_;
    ErrorList errors_;
    bool valid_ = true;
    int32_t version_ = 1;
    RefPtr<Book> book_;
    std::unique_ptr<CustomerData> pendingCustomerData_;
    std::unique_ptr<CustomerDataParser> customerDataParser_;
    std::unique_ptr<BookOptions> pendingOptions_;
    std::unique_ptr<BookPage> page_;
    std::unique_ptr<Spine> spine_;
    int32_t elementCounter_ = 0;
    bool newElements_ = false;
    bool spreadFlag_ = false;
    wxString text_;
    // The text box whose text is being collected.
    TextElement* textElement_ = nullptr;
    std::vector<wxString> folders_;
    int32_t creationTime_ = 0;
    wxString baseFolder_;
    wxString pictureFolder_;
    wxString confineFolder_;
    // The last folder part FullPicturePath resolved, for which book.
    const Book* folderBook_ = nullptr;
    wxString folderKey_;
    wxString folderResolved_;
    std::unique_ptr<KnownNames> known_;
};
