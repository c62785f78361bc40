// Object paths come from book files: any bytes, taken as UTF-8, must look up
// nothing or a registered object, and never crash.

#include "foundation/ObjectDirectory.h"

#include <cstdint>
#include <cstdlib>

namespace {

wxObject g_blur;
wxObject g_heart;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterObject(wxS("effect"), wxS("blur"), &g_blur);
        RegisterObject(wxS("shape/outline"), wxS("heart"), &g_heart);
        return true;
    }();
    (void)registered;

    const wxString path = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const wxArrayString parts = SplitObjectPath(path);
    for (const wxString& part : parts)
        if (part.empty() || part.Contains(wxS("/")))
            std::abort();

    wxObject* found = LookupObject(path, wxCLASSINFO(wxObject));
    if (found && found != &g_blur && found != &g_heart)
        std::abort();
    LookupObject(wxS("shape"), path, wxCLASSINFO(wxObject));
    LookupObject(path, wxS("blur"), wxCLASSINFO(wxObject));
    if (GetObjectName(&g_blur) != wxS("blur"))
        std::abort();
    return 0;
}
