// The origin file "origin.db" of the installation: two words, the client id
// (an unsigned decimal number, not 0) and the origin code (1 to 31
// characters). A web shop that hands out the installer writes it, so orders
// carry the shop's id and origin instead of the client configuration's.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

// Decodes the file's bytes by their byte-order mark (UTF-8, UTF-16 and
// UTF-32 in either byte order; UTF-8 without a mark), splits the text into
// words at blanks, tabs and line ends, and reads the first word's leading
// digits as the id and the second word as the origin. True, with both
// filled, only when the id is not 0 and the origin has 1 to 31 characters;
// otherwise false and nothing is changed.
bool ParseOriginText(const std::string& bytes, uint32_t* id, wxString* origin);

// ParseOriginText on the file at `path`. False when it cannot be read or is
// larger than any origin file could be (64 KiB).
bool ReadOriginFile(const wxString& path, uint32_t* id, wxString* origin);
