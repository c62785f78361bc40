// Decoding UTF-8 bytes into wxString at the byte boundaries of the program
// (expat, files, archive entry names), and encoding text into them. Never
// depends on the C locale.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// The text's UTF-8 bytes, as file names and system calls take them.
std::string ToUTF8(const wxString& text);

// Decodes `length` bytes of UTF-8; with a negative length the bytes are taken
// up to their terminating zero byte. Decoding stops at an embedded zero byte.
// Bytes that are not strict UTF-8 (stray continuation bytes, overlong forms,
// surrogates, values above U+10FFFF, a cut-off sequence) give the empty text.
// Never fails otherwise; a null pointer gives the empty text.
wxString FromUTF8(const char* bytes, int length);

// For callers that decode many texts, such as the XML parser: replaces
// `text` with the decoded bytes, reusing its storage, so that decoding into
// the same object again allocates nothing once it has grown. Zero bytes are
// decoded like any other character. Returns false, leaving `text` empty,
// when the bytes are not strict UTF-8.
bool AssignUTF8(wxString& text, const char* bytes, size_t length);
// The same for zero-terminated bytes.
bool AssignUTF8(wxString& text, const char* bytes);
