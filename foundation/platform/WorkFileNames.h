// Names that prove what the program made: the hidden names of its work
// files beside a file it saves or copies (a save's temporary file, the
// previous version kept aside for the moment of a swap, a copy not yet
// whole), and the names of its folders in the temporary folder. A tidy after a kill removes a
// hidden file only when its name proves it one of these, so a customer's own
// hidden files beside a book (".Urlaub.vl.backup") are never taken for
// leftovers.
//
// A work file's name is ".<name>.<code><suffix>": the file's name (cut to
// kMaxNameInWorkFile bytes at a character boundary, so the whole stays
// within the file system's limit), then sixteen letters or digits, eight
// random ones and eight computed from them and the whole name the work file
// stands for, then the caller's suffix (".vorher", ".part", or none). A
// name of that shape made by anyone else checks by chance about once in
// 10^14 tries, and a long name cut short still tells whose work file it is.
#pragma once

#include <cstddef>
#include <string>

// The longest part of a file's name kept in its work files' names.
constexpr size_t kMaxNameInWorkFile = 64;

// `name` (UTF-8, no folder) cut to kMaxNameInWorkFile bytes at a character
// boundary: the part of it a work file's name keeps.
std::string ShortenForWorkFileName(const std::string& name);

// A new, random work file name for the file `name` (UTF-8, no folder),
// ending with `suffix`. The code is bound to `name` as given: pass the
// shortened name when the work file must prove itself without the file it
// stands for being known (IsSelfProvingWorkFileName).
std::string MakeWorkFileName(const std::string& name, const char* suffix);

// The length in bytes of every work file name MakeWorkFileName makes for
// `name` with `suffix`: what a save beside a file needs of the file
// system's limits besides the file's own name.
size_t WorkFileNameLength(const std::string& name, const char* suffix);

// Whether `entry` (a name without folder) is a work file name that
// MakeWorkFileName made for `name` with `suffix`.
bool IsWorkFileName(const std::string& entry, const std::string& name, const char* suffix);

// Whether `entry` is a work file name with `suffix` whose code is bound to
// the part of the name it keeps, whoever it stands for.
bool IsSelfProvingWorkFileName(const std::string& entry, const char* suffix);
// The part of the name that `entry`, a work file name with `suffix` that
// proves itself, keeps; "" for any other entry.
std::string GetWorkFileNameOwner(const std::string& entry, const char* suffix);

// Eight letters or digits that bind the work file name `workFileName` to
// `identity` (a digest of a file's content): a previous version kept aside
// for a swap carries them for the file that took its place, so that it
// proves itself that file's previous version and no other's, wherever it
// was copied.
std::string MakeIdentityLetters(const std::string& workFileName, const std::string& identity);
// Whether `letters` has the form MakeIdentityLetters gives.
bool IsIdentityLetters(const std::string& letters);

// A new, random name "<prefix><code>" for a folder of the program's own in
// a shared place (a RunFolder in the temporary folder): the code as above,
// bound to the prefix. A folder of that shape made by anyone else checks
// only by the same chance.
std::string MakeOwnFolderName(const std::string& prefix);
// Whether `name` is one MakeOwnFolderName(prefix) made.
bool IsOwnFolderName(const std::string& name, const std::string& prefix);

// `count` letters or digits from the kernel's random source.
std::string RandomLetters(size_t count);
