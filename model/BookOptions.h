// The small name/value store of a product: the calendar's year and first
// month, the copy count, the design-template package, the automatic-layout
// and page-number switches. Every book root owns one and reads it through
// typed accessors; the book file holds it as the "Options" element.
//
// Names are compared exactly (case-sensitive, untrimmed). Filled through
// SetValue, the store keeps one pair per name at the place of its first
// setting. Names and values may be any text: the XML writer escapes them.
#pragma once

#include "foundation/XMLExportable.h"
#include "model/OptionData.h"

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class NamedObject;

// In insertion order; owns its records.
using OptionDataList = std::vector<std::unique_ptr<OptionData>>;

class BookOptions : public XMLExportable {
public:
    BookOptions() = default;
    // Copies of all pairs, in their order.
    BookOptions(const BookOptions& other);
    BookOptions& operator=(const BookOptions& other) { return Assign(other); }

    // Clears, then appends a copy of each pair of other in order.
    BookOptions& Assign(const BookOptions& other);
    void Clear() { pairs_.clear(); }

    // Replaces the value of an existing pair in place, else appends a pair.
    void SetValue(const wxString& name, const wxString& value);
    // SetValue with the object's name as value.
    void SetNamedValue(const wxString& name, const NamedObject& object);

    // The value of the pair of that name; empty when there is none.
    wxString GetValue(const wxString& name) const;
    size_t GetCount() const { return pairs_.size(); }
    // Null when index is not below GetCount.
    const OptionData* GetOption(size_t index) const;
    const wxString* GetValueAt(size_t index) const;

    // <Options> with one empty <Option name value> per pair, in order;
    // an empty store writes an "Options" element without children.
    bool WriteXML(XMLWriter& writer) const override;

private:
    OptionDataList pairs_;
};
