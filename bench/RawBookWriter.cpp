/*
 * Prints a book file from a flat table: the prepared head, each page with its boxes in table
 * order, then the prepared tail. A box is formatted into a buffer on the stack and then appended
 * to the output. Nothing is kept between calls except the caller's string, which is emptied first.
 */
#include "bench/RawBookWriter.h"

#include <sys/stat.h>

#include <cstdio>

namespace bench {

void RawWriteBook(const std::string& head, const std::vector<RawPage>& pages,
                  const std::string& tail, std::string& out)
{
    out.clear();
    out += head;
    char buffer[1024];
    for (const RawPage& page : pages) {
        out += "<Page background=\"color:ffffff\" spreadImage=\"false\">";
        for (const RawBox& r : page.boxes) {
            int n;
            // The flag decides which fields are read: font, size, valign and content for a text,
            // file and offsets for a picture. A text's valign must point to a string, since it is
            // printed with %s.
            if (r.text) {
                n = std::snprintf(buffer, sizeof buffer,
                                  "<TextElement posX=\"%d\" posY=\"%d\" sizeX=\"%u\" sizeY=\"%u\" "
                                  "angle=\"0\" border=\"0\" bordercolor=\"000000\" bgcolor=\"\" "
                                  "opacity=\"100\" font=\"%s\" size=\"%u\" style=\"90\" "
                                  "weight=\"400\" lineheight=\"100\" color=\"000000\" "
                                  "align=\"left\" valign=\"%s\"><![CDATA[%s]]></TextElement>\n",
                                  r.x, r.y, unsigned(r.width), unsigned(r.height),
                                  r.font.c_str(), r.size, r.valign, r.content.c_str());
            } else {
                // The file is looked up again for each picture on each call, so this cost is part
                // of the measured time. If the lookup fails, lastMod becomes 4294967295, the
                // largest 32-bit unsigned value.
                struct stat info;
                const unsigned lastMod =
                    stat(r.file.c_str(), &info) == 0 ? unsigned(info.st_mtime) : 4294967295u;
                n = std::snprintf(buffer, sizeof buffer,
                                  "<ImageElement posX=\"%d\" posY=\"%d\" sizeX=\"%u\" sizeY=\"%u\" "
                                  "angle=\"0\" border=\"0\" bordercolor=\"000000\" opacity=\"100\" "
                                  "file=\"%s\" lastMod=\"%u\" offsetX=\"%d\" offsetY=\"%d\" "
                                  "width=\"0\" rotate=\"none\" mirror=\"none\" effect=\"\" "
                                  "shape=\"none\" gradient=\"none\"/>\n",
                                  r.x, r.y, unsigned(r.width), unsigned(r.height),
                                  r.file.c_str(), lastMod, r.offsetX, r.offsetY);
            }
            out.append(buffer, size_t(n));
        }
        out += "</Page>\n";
    }
    out += tail;
}

} // namespace bench
