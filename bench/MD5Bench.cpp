// GetFileMD5 against md5sum on the same generated 256 MiB file, both after a
// warm-up read, so both hash from the page cache.

#include "bench/BenchSupport.h"
#include "foundation/FileMD5.h"

#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kFileSize = 256u << 20;

bool WriteInput(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    uint32_t x = 12345;
    for (size_t done = 0; done < kFileSize; done += block.size()) {
        for (char& c : block) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    return static_cast<bool>(out);
}

void WarmUp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    }
}

} // namespace

int main()
{
    wxInitializer wx;
    const std::string dir = bench::ScratchDir();
    if (dir.empty())
        return 1;
    const std::string path = dir + "md5-input.bin";
    if (!WriteInput(path)) {
        std::printf("cannot write %s\n", path.c_str());
        return 1;
    }
    WarmUp(path);

    const wxString wxPath = wxString::FromUTF8(path);
    wxString digest;
    const double ours = bench::TimeBest(3, [&] { digest = GetFileMD5(wxPath); });
    std::printf("GetFileMD5 digest %s\n", static_cast<const char*>(digest.utf8_str()));
    bench::PrintFigure("GetFileMD5 256 MiB", ours, "s");

    const std::string md5sum = bench::FindTool("md5sum", "coreutils");
    if (md5sum.empty())
        return 0;
    const double reference = bench::TimeBest(3, [&] { bench::RunQuiet({md5sum, path}); });
    bench::PrintFigure("md5sum 256 MiB", reference, "s");
    bench::PrintRatio("md5-vs-md5sum", ours / reference);
    return 0;
}
