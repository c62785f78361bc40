// Paths made absolute: a book's picture paths resolved against the book's
// folder, a command line's file against the working folder. Pure text work
// besides the working folder and the home folder: nothing is looked up on
// the disk, so links stay as they are written. Paths are UTF-8 bytes.
#pragma once

#include <string>

// The working folder, without a trailing '/' (but "/" itself). The program
// never changes it: relative paths of the command line and of a book opened
// by a relative name are taken against it.
std::string GetWorkingFolder();

// `path` made absolute against the working folder, "." and ".." removed and
// a leading "~" expanded. Environment variables are never expanded.
std::string NormalizePath(const std::string& path);
// `path` resolved against the folder `base` (itself normalised first): "."
// and ".." removed, a leading "~" expanded; an absolute `path` ignores
// `base`. Environment variables are never expanded: a path read from a book
// or template ("$HOME/x") stays literal, so a file cannot choose through the
// environment which local file is opened.
std::string ResolvePath(const std::string& base, const std::string& path);
