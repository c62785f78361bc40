// GetFileMD5 against md5sum on the same generated 256 MiB file, both after a
// warm-up read, so both hash from the page cache. The sides take turns and
// are timed in processor time (this thread's, md5sum's process's), so that
// a busy machine moves the ratio little; the ratio is the median over the
// rounds of the ratio in each round.

#include "bench/BenchSupport.h"
#include "foundation/FileMD5.h"

#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kFileSize = 256u << 20;
// Rounds the two sides take turns in.
constexpr int kRounds = 7;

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
    const std::string md5sum = bench::FindTool("md5sum", "coreutils");
    wxString digest;
    std::vector<double> ours;
    std::vector<double> reference;
    for (int round = 0; round < kRounds; ++round) {
        const double start = bench::ThreadSeconds();
        digest = GetFileMD5(wxPath);
        ours.push_back(bench::ThreadSeconds() - start);
        if (!md5sum.empty())
            reference.push_back(bench::RunQuietSeconds({md5sum, path}));
    }
    std::printf("GetFileMD5 digest %s\n", static_cast<const char*>(digest.utf8_str()));
    bench::PrintFigure("GetFileMD5 256 MiB, processor time", bench::Median(ours), "s");
    if (md5sum.empty())
        return 0;
    bench::PrintFigure("md5sum 256 MiB, processor time", bench::Median(reference), "s");
    bench::PrintRatio("md5-vs-md5sum", bench::MedianRatio(ours, reference));
    return 0;
}
