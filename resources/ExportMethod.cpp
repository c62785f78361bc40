/*
 * Looks up delivery parameters in a hash map without adding one on a read, and converts export
 * types to keywords and back through one shared table.
 */
#include "resources/ExportMethod.h"

#include "foundation/EmptyText.h"

namespace {

// Indexed by type number, so the order must follow ExportType: entry 1, "cdr", is kExportDisc.
const wchar_t* const kTypeNames[kExportTypeCount] = {L"ftp", L"cdr", L"local"};

} // namespace

ExportMethod::ExportMethod(const wxString& name) : NamedObject(name) {}

ExportMethod::ExportMethod(const wxString& name, const wxString& displayName)
    : NamedObject(name, displayName)
{
}

const wxString& ExportMethod::GetParameter(const wxString& name) const
{
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? EmptyText : found->second;
}

bool ExportMethod::HasParameter(const wxString& name) const
{
    return parameters_.count(name) != 0;
}

void ExportMethod::SetParameter(const wxString& name, const wxString& value)
{
    parameters_[name] = value;
}

wxString ExportMethod::GetTypeName(int32_t type)
{
    if (type < 0 || type >= kExportTypeCount)
        return wxString();
    return kTypeNames[type];
}

bool ExportMethod::ParseType(const wxString& text, int32_t* type)
{
    for (int32_t i = 0; i < kExportTypeCount; ++i) {
        if (text == kTypeNames[i]) {
            // A null `type` is allowed, for a caller that only asks whether the keyword exists.
            if (type != nullptr)
                *type = i;
            return true;
        }
    }
    return false;
}
