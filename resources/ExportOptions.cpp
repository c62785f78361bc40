/*
 * Keeps the export methods in an array indexed by type, range-checking a given type before it is
 * used as an index.
 */
#include "resources/ExportOptions.h"

ExportMethod* ExportOptions::GetMethod(int32_t type) const
{
    if (type < 0 || type >= kExportTypeCount)
        return nullptr;
    // The slot keeps ownership; the pointer dies when SetMethod replaces the method.
    return methods_[type].get();
}

int32_t ExportOptions::GetMethodCount() const
{
    int32_t count = 0;
    for (const auto& method : methods_)
        count += method ? 1 : 0;
    return count;
}

void ExportOptions::SetMethod(int32_t type, std::unique_ptr<ExportMethod> method)
{
    if (type < 0 || type >= kExportTypeCount)
        return;
    methods_[type] = std::move(method);
}
