// Leaves and removes folders of runs in a process of its own, for the tests
// that kill a removal at each of its file steps.
//
//   run-folder-helper leave <prefix>    makes a run's folder with an order's
//                                       files in it and ends as a killed run
//                                       ends, removing nothing; prints the
//                                       folder's path
//   run-folder-helper remove <prefix>   prints the line "entfernen", then
//                                       removes the folders of ended runs
//
// The temporary folder is the one TMPDIR names. Status 0, or 2 on a wrong
// call or a folder that could not be made.

#include "foundation/platform/RunFolder.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: run-folder-helper leave|remove <prefix>\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 2;
    const wxString prefix = wxString::FromUTF8(argv[2]);
    if (std::strcmp(argv[1], "remove") == 0) {
        std::printf("entfernen\n");
        std::fflush(stdout);
        RunFolder::RemoveLeftovers(prefix);
        return 0;
    }
    if (std::strcmp(argv[1], "leave") != 0)
        return 2;
    std::unique_ptr<RunFolder> run = RunFolder::Create(prefix);
    if (!run)
        return 2;
    const std::string path(run->GetPath().utf8_str());
    // Pictures, a package of them and the order document, as an export
    // leaves them.
    if (::mkdir((path + "paket").c_str(), 0700) != 0)
        return 2;
    for (const char* name : {"vli01.jpg", "vli02.jpg", "vli03.jpg", "vlt0001", "vlo0001",
                             "paket/image0.img", "paket/image1.img", "paket/book.dat"}) {
        const std::string file = path + name;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out)
            return 2;
        std::fputs("Bilder der Kundin", out);
        std::fclose(out);
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    // The run ends without removing its folder, as a killed one does.
    std::_Exit(0);
}
