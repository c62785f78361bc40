// The program's dealings with the operating system and a few numeric
// conventions shared by every subsystem: the version text, folder and file
// chores, the temporary folder, font folders and drives, the logging switch,
// console output, integer scaling and the one pseudo-random source.
//
// None of these shows a message: failures come back as false, "" or 0.
// Paths use '/'; folder paths returned here end with '/'. Texts cross to the
// file system as UTF-8.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class wxTextOutputStream;

// ---- Version -------------------------------------------------------------

wxString GetProgramVersion(); // "4.2.0.0"
wxString GetBuildNumber();    // "1307"
// "<version>.<build>-<platform name>/<wx major>.<wx minor>.<wx release>",
// with the wx version the program is built against, e.g.
// "4.2.0.0.1307-linux64/3.2.2".
wxString GetVersionText();

// ---- Folders and files ---------------------------------------------------

// False when `folder` is no folder; otherwise DeleteDirectoryTree(folder).
bool DeleteDirectory(const wxString& folder);
// Deletes the folder and everything in it. Entries go in listing order; one
// that cannot be deleted does not stop the walk, which deletes everything
// else and then answers false. Nothing outside the tree is touched:
// symbolic links are removed as links and never followed, and the walk
// stays on the folder's own file system: a folder where another file system
// or a bind mount begins (the folder itself included) is never entered, so
// it stays whole, and so do the folders on the way down to it (with nothing
// else in them); the walk then answers false.
bool DeleteDirectoryTree(const wxString& folder);

// Files have no hidden attribute here (hidden means a leading '.'); kept so
// that callers need no platform test. Does nothing.
void SetFileHidden(const wxString& path, bool hidden);

// `path` made absolute against the working folder, "." and ".." removed and
// a leading "~" expanded. Environment variables are never expanded.
wxString NormalizePath(const wxString& path);
// `path` resolved against the folder `base` (itself normalised first): "."
// and ".." removed, a leading "~" expanded; an absolute `path` ignores
// `base`. Environment variables are never expanded: a path read from a book
// or template ("$HOME/x") stays literal, so a file cannot choose through the
// environment which local file is opened.
wxString ResolvePath(const wxString& base, const wxString& path);

// Equal ignoring letter case, with a case mapping that does not depend on
// the process locale ("Ä" equals "ä" in the C locale too). Not for file
// paths: they are case-sensitive here.
bool StringsEqual(const wxString& a, const wxString& b);

// A descriptor open for reading on `pathUtf8` when it names a regular file
// (links followed), else -1; the caller closes it. A path from a book or a
// list may name a FIFO, whose plain open waits for a writer for good, or a
// device that never ends: the open does not wait, and anything but a
// regular file is refused before a byte is read. With `size`, the file's
// size as the same look at it found it.
int OpenRegularFileForReading(const char* pathUtf8, uint64_t* size = nullptr);

// Copies `source` over `target` through SafeFileWriter; an existing target is
// replaced. The target gets the source's permissions. False when the copy
// failed, and then the old target is unchanged.
bool CopyFileOverwrite(const wxString& source, const wxString& target);

// What CopyFileExclusive did.
enum class ExclusiveCopy {
    kCopied,
    kTargetTaken, // something (a link included) has the target's name
    kFailed,
};
// Copies the regular file `source` to the new file `target` (mode 0644 less
// the umask), never replacing anything and never through a link; the copy
// gets the source's access and modification times. On kTargetTaken the
// caller may try another name. The bytes go to a hidden file beside the
// target first (see IsUnfinishedCopyName), which takes the target's name
// only once it is whole: a copy cut short by a full disk is removed again,
// and one cut short by a kill is left only under the hidden name, never
// under the target's. On kFailed, `*error` (when given) is the errno of the
// step that failed on the target's side (ENOSPC for a full disk), or 0 when
// the source could not be read.
ExclusiveCopy CopyFileExclusive(const wxString& source, const wxString& target,
                                int* error = nullptr);
// Whether `name` (a file name without folder) is that of an unfinished copy
// of CopyFileExclusive: a work file name (WorkFileNames.h) ending with
// ".part", bound to the part of the target's name it keeps. Only a copy
// killed on its way leaves one; whoever owns the folder removes them. A
// customer's file of the same shape checks only by a chance of about one in
// 10^14.
bool IsUnfinishedCopyName(const char* name);

// The temporary folder, ending with '/': the first of TMPDIR, TMP and TEMP
// that is set and not empty, else the system's. Read once and cached; later
// changes of the environment are not seen.
wxString GetTempDirectory();

// Free space of the volume holding GetTempDirectory(), in MiB rounded down;
// 0 when it cannot be queried.
uint32_t GetFreeDiskSpaceMB();

// The installation directory: the folder of the running program file
// (symbolic links followed), ending with '/'. The client configuration, the
// font archives and "update.xml" live there. Read once and kept; "" when the
// program file cannot be found.
const wxString& GetInstallDirectory();

// The folders fontconfig scans for fonts, sub-folders included, each ending
// with '/'. Filled on first use; the list belongs to the process.
const wxArrayString& GetFontDirectories();

// Creates a new folder GetTempDirectory() + prefix + random letters, with
// mode 0700, exclusively: an existing folder or link of that name is never
// reused. Returns its path ending with '/', or "" when no folder could be
// created. Callers must treat "" as a failure.
wxString CreateUniqueTempDirectory(const wxString& prefix);

// Drive kinds of ListDrives.
enum DriveKind : int32_t {
    kDriveFixed = 0,     // "/" and the volume of the home folder, other local disks
    kDriveNetwork = 1,   // network file systems
    kDriveOptical = 2,   // CD/DVD (iso9660, udf, /dev/sr*)
    kDriveRemovable = 3, // USB sticks and cards: /media/$USER, /run/media/$USER
                         // or a block device marked removable
};

// Appends one entry per mounted volume a user may save to: its root (the
// mount point with a trailing '/'), its label (the mount point's last part,
// "/" for the root) and its kind. Pseudo file systems and system folders are
// left out. Existing entries of the lists stay.
void ListDrives(wxArrayString& roots, wxArrayString& labels, std::vector<int32_t>& kinds);
// The same over a mounts file in the format of /proc/self/mounts. Malformed
// or overlong lines are skipped.
void ListDrivesFromMounts(const wxString& mountsFile, wxArrayString& roots,
                          wxArrayString& labels, std::vector<int32_t>& kinds);

// ---- Logging and console -------------------------------------------------

// Switches wx's logging off: for the whole process when called on the main
// thread (or before wx knows it), else for the calling thread only. The name
// is not used; there is no log file.
void InitLogging(const wxString& logFileName);

// Sends wx's log to standard error (UTF-8, no time stamps).
void UseConsoleLog();

// Text streams over standard output and standard error (UTF-8), created on
// first use.
wxTextOutputStream& GetConsoleOut();
wxTextOutputStream& GetConsoleErr();

// Writes `text` as UTF-8, unchanged, and flushes.
void PrintOutText(const wxString& text);
void PrintErrText(const wxString& text);

// printf-style output to standard output / standard error, nothing added.
template <typename... Args>
void PrintOut(const wxString& format, Args... args)
{
    PrintOutText(wxString::Format(format, args...));
}
inline void PrintOut(const wxString& text) { PrintOutText(text); }

template <typename... Args>
void PrintErr(const wxString& format, Args... args)
{
    PrintErrText(wxString::Format(format, args...));
}
inline void PrintErr(const wxString& text) { PrintErrText(text); }

// ---- Arithmetic ----------------------------------------------------------

double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);

// a * b / c, computed in double precision and turned into a 32-bit integer:
// MulDivRound to the nearest (halves away from zero), MulDivTrunc toward
// zero, MulDivCeil up. Divisors come from layout and book files, so every
// input is defined: a zero divisor, a NaN or an infinite quotient gives 0,
// and a quotient beyond the 32-bit range is clamped to INT32_MIN / INT32_MAX.
int32_t MulDivRound(double a, double b, double c);
int32_t MulDivTrunc(double a, double b, double c);
int32_t MulDivCeil(double a, double b, double c);

// `value` rounded to the nearest integer, halves away from zero (std::lround);
// for values within the int range.
int RoundToInt(double value);
// `value` clamped to the int range.
int ClampToInt(int64_t value);
// An unsigned 32-bit number from a file as a signed one, INT32_MAX beyond.
int32_t ToInt(uint32_t value);

// A pseudo-random integer from 0 to 32767, from one private generator seeded
// once from the clock. Safe to call from any thread. Scale it with
// MulDivRound(n, RandomInt(), 32767) for a value from 0 to n.
int32_t RandomInt();

// ---- Hooks for tests -----------------------------------------------------

// Forgets the cached temporary folder, so the next GetTempDirectory() reads
// the environment again.
void ResetTempDirectoryCacheForTesting();
// Reseeds RandomInt()'s generator.
void SeedRandomIntForTesting(uint64_t seed);
// Replaces the random letters of CreateUniqueTempDirectory's candidate names;
// an empty function restores the random source.
void SetTempNameSourceForTesting(std::function<wxString()> source);
