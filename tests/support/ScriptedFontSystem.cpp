/*
 * Answers font queries from fields the test fills in and notes the calls, touching no real font.
 * Probes and file lookups lower-case the face first, so the keys must be lower case, while
 * failingSources is matched exactly as written.
 */
#include "tests/support/ScriptedFontSystem.h"

#include "foundation/TextHelpers.h"

wxArrayString ScriptedFontSystem::EnumerateFaceNames()
{
    ++enumerations;
    return installed;
}

bool ScriptedFontSystem::ProbeFace(const wxString& face)
{
    probes.push_back(face);
    return probeFinds.count(ToLower(face)) != 0;
}

bool ScriptedFontSystem::LoadGlyphFile(const wxString& path, int faceIndex, const wxString& face,
                                       bool bold, bool italic)
{
    // A failing load returns before it is noted, so `loads` holds only the successful ones.
    if (failingSources.count(path))
        return false;
    loads.push_back({path, faceIndex, face, bold, italic});
    return true;
}

bool ScriptedFontSystem::LoadGlyphMemory(const unsigned char*, int, int faceIndex,
                                         const wxString& face, bool bold, bool italic)
{
    if (failingSources.count(wxS("memory")))
        return false;
    loads.push_back({wxS("memory"), faceIndex, face, bold, italic});
    return true;
}

bool ScriptedFontSystem::FindInstalledFontFile(const wxString& face, bool, bool, wxString* path,
                                               int* faceIndex)
{
    // Bold and italic play no part, and an unknown face leaves both outputs untouched.
    const auto found = installedFiles.find(ToLower(face));
    if (found == installedFiles.end())
        return false;
    *path = found->second;
    *faceIndex = 0;
    return true;
}
