/*
 * Pulls a stream through expat block by block with empty callbacks, so the cost is reading and
 * parsing alone, and reports whether expat accepted the whole document.
 */
#include "bench/ExpatReference.h"

#include <expat.h>

namespace bench {

namespace {

void StartNothing(void*, const XML_Char*, const XML_Char**) {}
void EndNothing(void*, const XML_Char*) {}
void TextNothing(void*, const XML_Char*, int) {}

} // namespace

bool ParseWithExpat(wxInputStream& stream)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, StartNothing, EndNothing);
    XML_SetCharacterDataHandler(parser, TextNothing);
    bool ok = true;
    for (;;) {
        void* buffer = XML_GetBuffer(parser, 65536);
        stream.Read(buffer, 65536);
        const size_t count = stream.LastRead();
        // An empty read marks the end and is still passed on as the final block, so that expat
        // rejects a document cut off midway.
        const bool last = count == 0;
        ok = XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_OK;
        if (!ok || last)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

} // namespace bench
