// Collects error messages in the order they happen, for one message box at
// the end of an operation. Lists are passed around by reference and merged
// with Append(). No lock: one list belongs to one thread at a time.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class ErrorList : public wxArrayString {
public:
    ErrorList() = default;

    void Add(const wxString& message) { wxArrayString::Add(message); }
    void Append(const ErrorList& other);
    bool HasErrors() const { return !IsEmpty(); }
    unsigned GetCount() const { return static_cast<unsigned>(wxArrayString::GetCount()); }

    // Every message followed by CR LF, the last one included; "" when empty.
    wxString GetText() const;
    // The same for the first min(maxCount, count) messages; nothing marks
    // the messages left out.
    wxString GetText(unsigned maxCount) const;
};
