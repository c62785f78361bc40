// Makes the client's fonts and frame shapes usable by name, once, at start-up:
// the faces of its "Fonts" section, with their files from the font archives
// "winres.db" and "winres2.db" of the installation, its font aliases and
// default font; and the SVG frame shapes of its "Shapes" section.
//
// Start-up order: RegisterFonts after the layouts are read and before any
// font is made; RegisterShapes after the built-in objects are registered
// (RegisterBuiltinObjects), so that a client shape named like a built-in one
// takes its place. GUI thread. Nothing is reported: what cannot be had is
// left out.
#pragma once

#include "render/FontDefinition.h"

#include <wx/string.h>

// Hands the font folders (fontconfig's and the installation's "fonts") to the
// font registry; when the client defines fonts, loads both font archives into
// the definitions and registers the definitions and aliases; then sets the
// default font when the client configures a size for it.
void RegisterFonts();

// Reads every file entry of the zip archive at `path` whose name (folders
// included, '/' or '\' alike) equals the file name of a definition: the first
// such definition gets the bytes, and keeps them for the run when the system
// accepts them as a private font. A definition supplied again (by the second
// archive) keeps only the later bytes. A missing or damaged archive does
// nothing. Entry names never become file names.
void LoadFontArchive(const wxString& path, FontDefinitionList& definitions);

// Creates every client shape (ResourceStore::CreateShape) and registers it
// under "shape"; shapes that cannot be made are skipped. The shapes live
// until the process ends.
void RegisterShapes();

// How many font archives LoadFontArchive has opened in this process.
int GetFontArchiveOpenCountForTesting();
