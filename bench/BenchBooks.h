// The book the book-file benchmarks share: a 200-page "A4 hoch" hardcover
// with five photos (small distinct JPEG files, written into the picture
// folder given) and two text boxes on every page.
#pragma once

#include "foundation/RefPtr.h"
#include "model/Book.h"

#include <string>

class BookFactory;

namespace bench {

inline constexpr unsigned kBookPages = 200;

// `pictureFolder` ends with '/' and exists.
RefPtr<Book> MakeLargePhotoBook(BookFactory& factory, const std::string& pictureFolder);

} // namespace bench
