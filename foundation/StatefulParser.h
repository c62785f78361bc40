// Reads an XML document through a stack of ParserDelegate objects (see
// ParserDelegate.h for the protocol) and skips every element no delegate
// wants. Comments, processing instructions, the declaration and the CDATA
// markers are ignored; CDATA content arrives as ordinary text.
//
// Use, for every reader:
//     MyReader reader;                   // a ParserDelegate holding the result
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) take the result from the reader;
//     else discard it (the part before the error has been delivered).
// One parser reads one document. It never deletes a delegate.
#pragma once

#include "foundation/SAXParser.h"

#include <cstdint>
#include <vector>

class ParserDelegate;

struct ParserStackEntry {
    int32_t state;
    ParserDelegate* delegate; // not owned
};

using ParserStack = std::vector<ParserStackEntry>;

class StatefulParser : public SAXParser {
public:
    explicit StatefulParser(ParserDelegate* root);

protected:
    void StartElement(const wxString& name, const wxArrayString& attributes) override;
    void EndElement(const wxString& name) override;
    void Characters(const wxString& text) override;

private:
    // The last entry is the top; the bottom one is (0, root delegate).
    ParserStack stack_;
    // 0 when not skipping, else the number of open elements being skipped.
    int32_t skipDepth_ = 0;
};
