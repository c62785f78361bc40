// A FontSystem whose answers the test sets: which faces are installed, which
// the probe finds, which glyph loads fail, where installed faces' files are
// and the screen's resolutions. Every glyph load is recorded and nothing is
// really loaded, so the registry's rules run without any font installed.
#pragma once

#include "render/FontSystem.h"

#include <map>
#include <set>
#include <vector>

class ScriptedFontSystem : public FontSystem {
public:
    struct Load {
        wxString source; // the path, or "memory"
        int faceIndex;
        wxString face;
        bool bold;
        bool italic;
    };

    // --- answers
    wxArrayString installed;
    std::set<wxString> probeFinds; // lower case
    std::set<wxString> failingSources; // paths (or "memory") whose load fails
    std::map<wxString, wxString> installedFiles; // lower-case face -> path
    int screenPPI = 96;
    wxSize displayPixels{1920, 1080};
    wxSize displayMM{510, 287};

    // --- what happened
    std::vector<Load> loads;
    int enumerations = 0;
    std::vector<wxString> probes;

    wxArrayString EnumerateFaceNames() override;
    bool ProbeFace(const wxString& face) override;
    bool LoadGlyphFile(const wxString& path, int faceIndex, const wxString& face, bool bold,
                       bool italic) override;
    bool LoadGlyphMemory(const unsigned char* data, int size, int faceIndex, const wxString& face,
                         bool bold, bool italic) override;
    bool FindInstalledFontFile(const wxString& face, bool bold, bool italic, wxString* path,
                               int* faceIndex) override;
    int GetScreenPPI() override { return screenPPI; }
    wxSize GetDisplaySizePixels() override { return displayPixels; }
    wxSize GetDisplaySizeMM() override { return displayMM; }
};
