// Prints what the platform layer finds on this machine: the version text,
// the temporary folder, the font folders and the drive list.
// Usage: vellora-platform-info

#include "foundation/ConsoleOutput.h"
#include "foundation/Logging.h"
#include "foundation/ProgramVersion.h"
#include "foundation/platform/Drives.h"
#include "foundation/platform/FontFolders.h"
#include "foundation/platform/TempFolder.h"

#include <wx/init.h>

#include <cstdint>
#include <vector>

namespace {

// Any kind that is not network, optical or removable prints as fixed, so a value added to the
// drive kinds later shows up as fixed until it gets a case here.
const char* KindName(int32_t kind)
{
    switch (kind) {
    case kDriveNetwork:
        return "network";
    case kDriveOptical:
        return "optical";
    case kDriveRemovable:
        return "removable";
    default:
        return "fixed";
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The initializer lives on the stack until main returns, so wxWidgets is shut down on every
    // way out, and it comes before logging and the first wx strings.
    wxInitializer wx(argc, argv);
    if (!wx.IsOk())
        return 1;
    InitLogging(wxString());

    PrintOut(wxS("Version:          %s\n"), GetVersionText());
    PrintOut(wxS("Temporary folder: %s (%u MiB free)\n"), wxString::FromUTF8(GetTempDirectory()),
             static_cast<unsigned>(GetFreeDiskSpaceMB()));

    const std::vector<std::string>& fonts = GetFontDirectories();
    PrintOut(wxS("Font folders:     %zu\n"), fonts.size());
    for (const std::string& folder : fonts)
        PrintOut(wxS("  %s\n"), wxString::FromUTF8(folder));

    std::vector<std::string> roots;
    wxArrayString labels;
    std::vector<int32_t> kinds;
    // Fills three parallel lists: entry i of the roots, labels and kinds describes the same drive.
    // The loop below counts by the roots alone, so the three must stay equally long.
    ListDrives(roots, labels, kinds);
    PrintOut(wxS("Drives:           %zu\n"), roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
        PrintOut(wxS("  %-40s %-20s %d %s\n"), wxString::FromUTF8(roots[i]), labels[i], kinds[i],
                 KindName(kinds[i]));
    return 0;
}
