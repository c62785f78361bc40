// XML reading speed: a generated book-like document of about 20 MB, parsed
// (a) by raw expat with empty handlers, fed in 64 KiB blocks, and (b) through
// StatefulParser with a delegate that accepts every element and appends its
// text, as the program's readers do. Prints MB/s for both and the ratio of
// the times (target: at most 1.5).

#include "bench/BenchSupport.h"
#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t kTargetSize = 20 * 1000 * 1000;

std::string MakeBook()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Book version=\"2\" "
                      "product=\"hardcover\">\n<Options><Option name=\"month\" value=\"0\"/>\n"
                      "<Option name=\"year\" value=\"2024\"/>\n</Options>\n";
    char line[512];
    for (int spread = 0; xml.size() < kTargetSize; ++spread) {
        std::snprintf(line, sizeof line, "<Spread index=\"%d\">", spread);
        xml += line;
        for (int page = 0; page < 2; ++page) {
            std::snprintf(line, sizeof line,
                          "<Page number=\"%d\" width=\"2100\" height=\"2970\" layout=\"L%02d\">"
                          "<Background colour=\"#f0e8d8\" image=\"\"/>\n",
                          spread * 2 + page, spread % 17);
            xml += line;
            for (int box = 0; box < 4; ++box) {
                std::snprintf(line, sizeof line,
                              "<Image x=\"%d\" y=\"%d\" w=\"900\" h=\"600\" rotation=\"%d\" "
                              "file=\"/home/anna/Bilder/Urlaub &amp; Strand/IMG_%05d.jpg\">"
                              "<Crop left=\"0.05\" top=\"0\" right=\"0.95\" bottom=\"1\"/>"
                              "<Effect name=\"sepia\"/></Image>\n",
                              100 + box * 950, 200 + box * 640, box * 90, spread * 8 + box);
                xml += line;
            }
            xml += "<Text x=\"100\" y=\"2600\" w=\"1900\" h=\"250\" font=\"DejaVu Sans\" "
                   "size=\"12\" colour=\"#202020\"><Content><![CDATA[Gr\xC3\xBC\xC3\x9F" "e aus "
                   "M\xC3\xBCnchen! Ein sch\xC3\xB6ner Tag am See \xE2\x80\xA6 <b>und</b> "
                   "abends Fisch & Chips.\nZweite Zeile mit \xE2\x82\xAC 12,50.]]></Content>\n"
                   "<Caption>Stra\xC3\x9F" "e &amp; Platz &lt;Mitte&gt; &quot;am Markt&quot; "
                   "&#8212; &#x1F4F7; Foto</Caption>\n</Text>\n";
            xml += "</Page>\n";
        }
        xml += "</Spread>\n";
    }
    xml += "</Book>\n";
    return xml;
}

// (a) expat alone: handlers that do nothing, 64 KiB blocks through expat's
// own buffer, as StatefulParser feeds it.
void StartNothing(void*, const XML_Char*, const XML_Char**) {}
void EndNothing(void*, const XML_Char*) {}
void TextNothing(void*, const XML_Char*, int) {}

bool ParseWithExpat(const std::string& xml)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, StartNothing, EndNothing);
    XML_SetCharacterDataHandler(parser, TextNothing);
    bool ok = true;
    for (size_t offset = 0; ok && offset < xml.size(); offset += 65536) {
        const size_t count = std::min<size_t>(65536, xml.size() - offset);
        void* buffer = XML_GetBuffer(parser, static_cast<int>(count));
        std::memcpy(buffer, xml.data() + offset, count);
        ok = XML_ParseBuffer(parser, static_cast<int>(count), 0) == XML_STATUS_OK;
    }
    ok = ok && XML_ParseBuffer(parser, 0, 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

// (b) the program's way: a delegate that accepts everything and keeps text.
class AppendingDelegate : public ParserDelegate {
public:
    int32_t StartElement(int32_t state, const wxString&, const wxArrayString& attributes,
                         ParserDelegate*&) override
    {
        attributes_ += attributes.GetCount();
        text_.clear();
        return state + 1;
    }
    void Characters(int32_t, const wxString& text) override { text_ += text; }

    size_t attributes_ = 0;
    wxString text_;
};

bool ParseWithStatefulParser(const std::string& xml)
{
    AppendingDelegate reader;
    StatefulParser parser(&reader);
    wxMemoryInputStream stream(xml.data(), xml.size());
    return parser.Parse(stream);
}

} // namespace

int main()
{
    wxInitializer wx;
    const std::string xml = MakeBook();
    const double megabytes = static_cast<double>(xml.size()) / 1e6;
    std::printf("document: %.1f MB\n", megabytes);
    if (!ParseWithExpat(xml) || !ParseWithStatefulParser(xml)) {
        std::printf("the generated document does not parse\n");
        return 1;
    }
    // Alternate the two, so that a change in the machine's load hits both.
    double expat = 1e300;
    double ours = 1e300;
    for (int run = 0; run < 10; ++run) {
        expat = std::min(expat, bench::TimeBest(1, [&] { ParseWithExpat(xml); }));
        ours = std::min(ours, bench::TimeBest(1, [&] { ParseWithStatefulParser(xml); }));
    }
    bench::PrintFigure("raw expat, empty handlers", megabytes / expat, "MB/s");
    bench::PrintFigure("StatefulParser, appending delegate", megabytes / ours, "MB/s");
    bench::PrintRatio("xml-parse-vs-expat", ours / expat);
    return 0;
}
