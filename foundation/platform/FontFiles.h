// Font files behind the faces the program uses: private fonts that the
// client's font archives bring along, and the file fontconfig picks for an
// installed face.
//
// Private fonts: AddPrivateFontFromMemory writes the bytes into the program's
// own font folder (a RunFolder "vellora-fonts-..." in the temporary folder,
// made on first use and removed when the process ends) under a generated
// name, "font-NN.ttf" or "font-NN.otf" after the data's magic number, and
// hands that file to the toolkit (wx's fontconfig configuration, through
// wxFont::AddPrivateFont). From then on the face is known to the toolkit's
// fonts and its face list. The files stay for the whole run: the text engine
// opens them lazily. A run ended by a signal or a crash leaves a folder the
// next run recognises and removes (RemoveLeftoverFontFolders).
#pragma once

#include <wx/string.h>

#include <cstddef>

// Registers one font held in memory as a private font of this process. True
// when the toolkit accepted it. False for data that is not a TrueType or
// OpenType font (by its first four bytes), when the file cannot be written, or
// when the toolkit refuses it; nothing is left behind then. GUI thread only.
bool AddPrivateFontFromMemory(const void* data, size_t size);

// The private font folder, ending with '/'; "" until a font was added.
wxString GetPrivateFontFolder();

// Removes the font folders of this user in the temporary folder whose run is
// gone (RunFolder::RemoveLeftovers): folders of runs that live, folders the
// program did not make, links and anything of another user stay. The first
// private font of a run calls it before it makes its own folder. Any
// thread.
void RemoveLeftoverFontFolders();

// The scalable font file fontconfig would use for `face` in the given
// variant, and the index of the face inside it. Like the toolkit, fontconfig
// answers with its closest match: a generic name ("Sans") or a face without
// the variant gives the file that would be drawn. False when nothing
// scalable matches. Safe on any thread.
bool FindInstalledFontFile(const wxString& face, bool bold, bool italic, wxString* path,
                           int* faceIndex);
