// Reads any bytes as a dropped payload block: kind and text must come back
// without reading outside the block, and a well-formed block must read the
// same after being written again. wx assertions abort.

#include "document/BookDataObject.h"
#include "fuzz/WxFuzzSetup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitWxForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BookDataObject dropped;
    dropped.SetData(size, data);
    const int32_t kind = dropped.GetKind();
    const wxString text = dropped.GetText();
    if (kind == 0)
        return 0;
    BookDataObject again;
    again.SetContent(kind, text);
    if (again.GetKind() != kind || again.GetText() != text)
        std::abort();
    return 0;
}
