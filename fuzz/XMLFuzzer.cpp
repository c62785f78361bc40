// Parses any bytes through StatefulParser. The root delegate accepts every
// element; elements whose name starts with 'c' are handed to a child and
// those starting with 's' are skipped, so every path of the delegate stack
// runs. Also decodes the bytes with FromUTF8.

#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"

#include "fuzz/FuzzInputStream.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

class AcceptingDelegate : public ParserDelegate {
public:
    explicit AcceptingDelegate(ParserDelegate* child) : child_(child) {}

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override
    {
        attributeCount_ += attributes.GetCount();
        if (!name.empty() && name[0] == 's')
            return 0;
        if (child_ != nullptr && !name.empty() && name[0] == 'c')
            child = child_;
        return state < std::numeric_limits<int32_t>::max() ? state + 1 : 1;
    }

    void Characters(int32_t, const wxString& text) override
    {
        // Keep a bounded tail of the text, as a reader appending it would.
        text_ += text;
        if (text_.length() > 4096)
            text_.erase(0, text_.length() - 1024);
    }

private:
    ParserDelegate* child_;
    size_t attributeCount_ = 0;
    wxString text_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size <= static_cast<size_t>(std::numeric_limits<int>::max()))
        FromUTF8(bytes, static_cast<int>(size));

    AcceptingDelegate child(nullptr);
    AcceptingDelegate root(&child);
    StatefulParser parser(&root);
    FuzzInputStream stream(bytes, size);
    if (!parser.Parse(stream))
        parser.GetError();
    return 0;
}
