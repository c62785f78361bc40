// A 64 MiB payload written through OpenScrambledOutput and read back through
// OpenScrambledInput, against a plain CopyStream write and read-back of the
// same bytes plus the raw IceCipher cost of scrambling and unscrambling them
// in memory. The files stay in the page cache; nothing is synced.

#include "bench/BenchSupport.h"
#include "foundation/IceCipher.h"
#include "foundation/ScrambledStream.h"
#include "foundation/StreamHelpers.h"

#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Has to fit the uint32_t that ScrambledRoundTrip passes as the length: 64u << 20 is 67,108,864.
constexpr size_t kPayloadSize = 64u << 20;

std::vector<char> MakePayload()
{
    std::vector<char> payload(kPayloadSize);
    // The fixed seed gives the same bytes on every run. Each step wraps modulo 2^32 and only the
    // top byte is kept, since the low bits of such a generator repeat after short periods. The
    // first step gives 1873839200, whose top byte is 111.
    uint32_t x = 99;
    for (char& c : payload) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return payload;
}

// Takes the read-back bytes and throws them away.
class SinkStream : public wxOutputStream {
protected:
    // Claiming the full size keeps CopyStream going; a smaller answer would count as a short
    // write.
    size_t OnSysWrite(const void*, size_t size) override { return size; }
};

bool PlainRoundTrip(const std::vector<char>& payload, const wxString& path)
{
    {
        wxMemoryInputStream in(payload.data(), payload.size());
        // Lives in its own block, so it is destroyed before the file is opened for reading.
        wxFileOutputStream out(path);
        if (CopyStream(in, out) != payload.size() || !out.Close())
            return false;
    }
    wxFileInputStream in(path);
    SinkStream sink;
    return CopyStream(in, sink) == payload.size();
}

bool ScrambledRoundTrip(const std::vector<char>& payload, const wxString& path)
{
    {
        wxMemoryInputStream in(payload.data(), payload.size());
        wxFileOutputStream out(path);
        auto scrambled = OpenScrambledOutput(out, static_cast<uint32_t>(payload.size()), ' ');
        if (!scrambled || CopyStream(in, *scrambled) != payload.size() || !scrambled->Close())
            return false;
        // The scrambling stream writes into out, so it is closed and destroyed while out is still
        // open.
        scrambled.reset();
        if (!out.Close())
            return false;
    }
    wxFileInputStream in(path);
    auto unscrambled = OpenScrambledInput(in, true);
    SinkStream sink;
    return unscrambled && CopyStream(*unscrambled, sink) == payload.size();
}

} // namespace

int main()
{
    wxInitializer wx;
    const std::string dir = bench::ScratchDir();
    if (dir.empty())
        return 1;
    const std::vector<char> payload = MakePayload();
    const wxString plainPath = wxString::FromUTF8(dir + "plain.bin");
    const wxString scrambledPath = wxString::FromUTF8(dir + "scrambled.bin");

    bool ok = true;
    // The trip stands left of && so that it runs even after an earlier failure; the other way
    // round, later runs would be skipped and timed as almost nothing.
    const double copy = bench::TimeBest(3, [&] { ok = PlainRoundTrip(payload, plainPath) && ok; });

    std::vector<unsigned char> work(payload.begin(), payload.end());
    IceCipher cipher(0);
    const unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    cipher.SetKey(key);
    const double rawCipher = bench::TimeBest(3, [&] {
        cipher.EncryptBlocks(work.data(), work.size());
        cipher.DecryptBlocks(work.data(), work.size());
    });
    // Each run decrypts what it encrypted, so work must equal the payload again. The cast matters
    // where char is signed: byte 0xFF would otherwise compare as 255 against -1.
    ok = ok && std::equal(work.begin(), work.end(), payload.begin(),
                          [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });

    const double scrambled =
        bench::TimeBest(3, [&] { ok = ScrambledRoundTrip(payload, scrambledPath) && ok; });
    if (!ok) {
        std::printf("a round trip failed\n");
        return 1;
    }

    bench::PrintFigure("plain CopyStream write + read 64 MiB", copy, "s");
    bench::PrintFigure("IceCipher encrypt + decrypt 64 MiB in memory", rawCipher, "s");
    bench::PrintFigure("scrambled write + read 64 MiB", scrambled, "s");
    // A ratio of 1.0 means the streams cost as much as both jobs done separately: copy 0.1 s,
    // cipher 0.4 s and scrambled 0.6 s would give 1.2.
    bench::PrintRatio("scrambled-vs-copy-plus-cipher", scrambled / (copy + rawCipher));
    return 0;
}
