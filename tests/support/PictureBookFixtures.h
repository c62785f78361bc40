// Photo books over real picture files, for the order export's tests and
// benchmark: a hard-cover format "Fotobuch XL" (6000 x 4000 pages, cover
// "Hardcover") in which every picture lies whole in a frame of its own pixel
// size, so that the transfer form of the book hands each picture file over
// unchanged (nothing is cut or shrunk). Link vellora_test_book_support.
//
//     PictureBookMaker maker;
//     RefPtr<Book> book = maker.Make({{"/tmp/a.jpg", 40, 30}, {"/tmp/b.jpg", 30, 40}});
#pragma once

#include "foundation/RefPtr.h"
#include "model/Book.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class BookFactory;
class RecordingImageFactory;

struct BookPicture {
    wxString path;
    int width;  // pixels
    int height;
};

class PictureBookMaker {
public:
    static constexpr unsigned kPageCount = 4;
    static constexpr wchar_t kLayoutHash[] = L"0123456789abcdef0123456789abcdef";

    PictureBookMaker();
    ~PictureBookMaker();
    PictureBookMaker(const PictureBookMaker&) = delete;
    PictureBookMaker& operator=(const PictureBookMaker&) = delete;

    // A new book of kPageCount pages; picture i goes to page i mod
    // kPageCount, at the page's top-left corner, in the order given (which
    // is the order the book data names them in). Books point into this
    // maker's format: the maker must outlive them.
    RefPtr<Book> Make(const std::vector<BookPicture>& pictures);

    BookFactory& GetFactory() { return *factory_; }

private:
    std::unique_ptr<RecordingImageFactory> images_;
    std::unique_ptr<BookFactory> factory_;
};
