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
