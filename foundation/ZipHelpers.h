// Packing a file into a zip archive and extracting one entry to a file.
// Create the zip streams with wxConvUTF8 so that entry names cross the byte
// boundary as UTF-8, whatever the process locale.
//
// An entry name from a downloaded archive must never choose where a file
// lands: build the target with SafeJoinPath (foundation/SafePath.h).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

class wxZipEntry;
class wxZipInputStream;
class wxZipOutputStream;

// Adds the file at `path` as a new entry `entryName`, dated now, with its
// size left for the stream to record. False when the file cannot be opened
// or is no regular file (then no entry is added) or when fewer bytes were
// copied than the file holds; an entry once started is always closed.
bool AddFileToZip(wxZipOutputStream& zip, const wxString& path, const wxString& entryName);

// The file at `path` packed on its own, so that the deflating can run on
// any thread: a zip archive in memory whose one entry `entryName` holds the
// file (AddFileToZip, deflated at `level`). Empty when the file is larger
// than `maxSize` bytes or cannot be added whole.
std::string PackFileAsZipEntry(const wxString& path, const wxString& entryName, int level,
                               uint64_t maxSize);

// Adds the one entry of `packed` (PackFileAsZipEntry) to `zip` as it is,
// without deflating it again; false when `packed` holds no entry or the
// copy fails.
bool AddPackedEntry(wxZipOutputStream& zip, const std::string& packed);

// Extracts the entry at which `zip` is positioned (after GetNextEntry) to
// `target`. The data goes to a temporary file beside the target that replaces
// it only when the whole entry was read, its size and checksum matched and
// the file was saved: on false the old target is unchanged and no temporary
// file is left.
bool ExtractZipEntry(wxZipInputStream& zip, const wxString& target);

// The same for `entry`, on which `zip` is positioned first; false when that
// fails.
bool ExtractZipEntry(wxZipInputStream& zip, wxZipEntry& entry, const wxString& target);
