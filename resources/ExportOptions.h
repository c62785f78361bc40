// The order-export choices the client offers: a heading and a description
// for the export page and at most one method per export type (upload, disc,
// folder). Read from the client configuration; the export page and the
// upload strategy read it.
#pragma once

#include "resources/ExportMethod.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>

class ExportOptions {
public:
    ExportOptions() = default;
    ExportOptions(const ExportOptions&) = delete;
    ExportOptions& operator=(const ExportOptions&) = delete;

    const wxString& GetHeading() const { return heading_; }
    const wxString& GetDescription() const { return description_; }
    void SetHeading(const wxString& heading) { heading_ = heading; }
    void SetDescription(const wxString& description) { description_ = description; }

    // The method in the slot of `type` (ExportType), or null for an empty
    // slot or a type outside 0..2.
    ExportMethod* GetMethod(int32_t type) const;
    // The number of filled slots, 0..3.
    int32_t GetMethodCount() const;
    // Puts the method into the slot of `type`, deleting the one there
    // before. A type outside 0..2 deletes the method.
    void SetMethod(int32_t type, std::unique_ptr<ExportMethod> method);

private:
    wxString heading_;
    wxString description_;
    std::array<std::unique_ptr<ExportMethod>, kExportTypeCount> methods_;
};
