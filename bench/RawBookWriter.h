// The raw book writer the book-file benchmarks compare with: it prints the
// pages of a book file with snprintf from a flat table of the boxes' values,
// looking at each picture's file for its time as any writer of the book
// must. The document's head (before the first page) and tail (from the
// covers on) come prepared.
#pragma once

#include <string>
#include <vector>

namespace bench {

// One box of the table.
struct RawBox {
    bool text;
    int x, y, width, height;
    std::string file;        // photos
    int offsetX, offsetY;    // photos: the crop origin
    std::string font;        // texts
    unsigned size;           // texts
    const char* valign;      // texts: the file's word for the vertical alignment
    std::string content;     // texts
};

struct RawPage {
    std::vector<RawBox> boxes;
};

// Prints head, the pages and tail into `out`, which keeps its capacity.
void RawWriteBook(const std::string& head, const std::vector<RawPage>& pages,
                  const std::string& tail, std::string& out);

} // namespace bench
