/*
 * Keeps the pairs in a vector that is searched from the front, so a lookup costs time in
 * proportion to their number and the XML lists them in insertion order.
 */
#include "model/BookOptions.h"

#include "foundation/NamedObject.h"
#include "foundation/XMLWriter.h"

BookOptions::BookOptions(const BookOptions& other) : XMLExportable(other)
{
    Assign(other);
}

BookOptions& BookOptions::Assign(const BookOptions& other)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&other == this)
        return *this;
    Clear();
    pairs_.reserve(other.pairs_.size());
    for (const auto& pair : other.pairs_)
        pairs_.push_back(std::make_unique<OptionData>(*pair));
    return *this;
}

void BookOptions::SetValue(const wxString& name, const wxString& value)
{
    for (auto& pair : pairs_) {
        if (pair->name == name) {
            // The whole record is exchanged, so pointers that GetOption or GetValueAt gave out for
            // this pair become invalid. The new record is built before the old one goes, so value
            // may refer to the old text.
            pair = std::make_unique<OptionData>(OptionData{name, value});
            return;
        }
    }
    pairs_.push_back(std::make_unique<OptionData>(OptionData{name, value}));
}

void BookOptions::SetNamedValue(const wxString& name, const NamedObject& object)
{
    SetValue(name, object.GetName());
}

wxString BookOptions::GetValue(const wxString& name) const
{
    for (const auto& pair : pairs_) {
        if (pair->name == name)
            return pair->value;
    }
    // A missing name and a pair with an empty value look the same to the caller.
    return wxString();
}

const OptionData* BookOptions::GetOption(size_t index) const
{
    return index < pairs_.size() ? pairs_[index].get() : nullptr;
}

const wxString* BookOptions::GetValueAt(size_t index) const
{
    return index < pairs_.size() ? &pairs_[index]->value : nullptr;
}

bool BookOptions::WriteXML(XMLWriter& writer) const
{
    writer.StartElement(L"Options");
    for (const auto& pair : pairs_) {
        const XMLAttribute attributes[] = {
            {L"name", pair->name.wc_str()},
            {L"value", pair->value.wc_str()},
            {nullptr, nullptr},
        };
        writer.StartElement(L"Option", attributes, true);
    }
    writer.EndElement(L"Options");
    return true;
}
