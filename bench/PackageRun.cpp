/*
 * Runs an export to its end under a progress monitor, takes the size of the first output file and
 * removes the output again unless it is to be kept.
 */
#include "bench/PackageRun.h"

#include "foundation/ProgramVersion.h"
#include "foundation/ProgressMonitor.h"
#include "delivery/PackageExporter.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

uint64_t ExportPackage(Book* book, bool keep)
{
    PackageExporter exporter(book, "Vellora", GetProgramVersion());
    ProgressMonitor monitor;
    if (!exporter.Run(&monitor)) {
        std::fprintf(stderr, "export failed: %s", exporter.GetErrors().GetText().utf8_str().data());
        std::exit(1);
    }
    const std::string package(exporter.GetOutputFile(0).utf8_str());
    struct stat info;
    // Measured before the deletion below; a file that cannot be examined gives 0.
    const uint64_t bytes = stat(package.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
    if (keep)
        std::printf("package kept: %s\n", package.c_str());
    else
        exporter.DeleteOutputFiles();
    return bytes;
}

} // namespace bench
