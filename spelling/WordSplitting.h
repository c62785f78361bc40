// How the spell checker cuts a text into words.
//
// A word is a maximal run of characters that are not separators. The 36
// separators are tab, line feed, carriage return, space and the printable
// ASCII characters that are neither letters nor digits; everything else,
// digits and every character above U+007E included, belongs to words.
// Typographic marks that stand at either end of such a run (quotation marks
// U+2018 to U+201F, guillemets, the en and em dash, the ellipsis and the
// no-break space) are trimmed off, so „Haus“ is checked and replaced as
// "Haus" with its marks left in place; a run of marks only is no word.
#pragma once

#include "spelling/WordBoundaryList.h"

#include <wx/string.h>

bool IsWordSeparator(wxUniChar c);
// The marks trimmed off both ends of a word.
bool IsWordEdgeMark(wxUniChar c);

// The ranges of the trimmed words of `text`, in text order, none of them
// empty. Characters beyond index INT32_MAX are not looked at.
WordBoundaryList SplitIntoWords(const wxString& text);
