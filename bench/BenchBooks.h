// The book the book-file benchmarks share: a 200-page "A4 hoch" hardcover
// with five photos (small distinct JPEG files, written into the picture
// folder given) and two text boxes on every page; with the table of its
// pages' boxes for the raw writer (RawBookWriter.h) when asked.
#pragma once

#include "bench/RawBookWriter.h"
#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "render/ImageProxyFactory.h"

#include <memory>
#include <string>
#include <vector>

class BookFactory;

namespace bench {

inline constexpr unsigned kBookPages = 200;

// Plain file pictures, as the designer's factory makes them, without its
// cache (every box of these books has its own picture).
class FilePictures : public ImageProxyFactory {
public:
    RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                wxBitmapType type) override;
};

// The image handlers and built-in objects registered, and a factory of the
// staged installation's layouts whose books take plain file pictures. For
// benchmarks without an application object.
class StagedBookFactory {
public:
    StagedBookFactory();
    ~StagedBookFactory();
    BookFactory& Get() { return *factory_; }

private:
    FilePictures pictures_;
    std::unique_ptr<BookFactory> factory_;
};

// `pictureFolder` ends with '/' and exists. The picture files' paths are
// appended to `*pictures`, and the pages to `*table`, when given.
RefPtr<Book> MakeLargePhotoBook(BookFactory& factory, const std::string& pictureFolder,
                                std::vector<std::string>* pictures = nullptr,
                                std::vector<RawPage>* table = nullptr);

} // namespace bench
