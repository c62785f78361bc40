/*
 * Defaults that skip each element and ignore text and end tags, plus a linear lookup in flat
 * attribute lists.
 */
#include "foundation/ParserDelegate.h"

int32_t ParserDelegate::StartElement(int32_t /*state*/, const wxString& /*name*/,
                                     const wxArrayString& /*attributes*/,
                                     ParserDelegate*& /*child*/)
{
    return 0;
}

void ParserDelegate::EndElement(int32_t /*state*/, const wxString& /*name*/)
{
}

void ParserDelegate::Characters(int32_t /*state*/, const wxString& /*text*/)
{
}

const wxString* FindAttributeValue(const wxArrayString& attributes, const wchar_t* key)
{
    // Testing i + 1 keeps a trailing name without a value from being read past the end.
    for (size_t i = 0; i + 1 < attributes.size(); i += 2) {
        if (attributes[i] == key)
            return &attributes[i + 1];
    }
    return nullptr;
}
