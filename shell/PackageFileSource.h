// Where the files of a design-template package come from: the package's
// base address (from the downloaded template list) with the file's name
// appended. The package and preview download dialogs use both functions.
#pragma once

#include "transfer/Url.h"

#include <wx/string.h>

// Whether the base address may be fetched at all: https, or plain http to a
// loopback host or to the host of the client record's template address.
// The base address is downloaded text, so it is never trusted by itself.
bool IsPackageSourceAllowed(const wxString& baseURL);

// The address of `fileName` in the package: the base address with '/' and
// the name appended to its path (no second '/' when the path ends with
// one). Escapes already in the base path ("%C3%BC") are taken as the
// characters they stand for, so the address goes out encoded once.
Url MakePackageFileUrl(const wxString& baseURL, const wxString& fileName);
