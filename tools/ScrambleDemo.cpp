// Scrambles a file into the format exchanged with the lab's server and
// unscrambles it again, then prints the MD5 of all three files in md5sum's
// form, so the round trip can be checked with `md5sum INPUT RESTORED`.
//
//   vellora-scramble-demo [--no-header] INPUT SCRAMBLED RESTORED
//
// With the header (update data, voucher answers) the restored file equals the
// input. Without it (the order document) the last block is padded with
// blanks, so the restored file ends in up to seven extra blanks.

#include "foundation/FileMD5.h"
#include "foundation/ScrambledStream.h"
#include "foundation/StreamHelpers.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vellora-scramble-demo [--no-header] INPUT SCRAMBLED RESTORED\n");
    return 2;
}

bool Scramble(const wxString& input, const wxString& scrambled, bool withHeader)
{
    wxFileInputStream in(input);
    if (!in.IsOk())
        return false;
    const wxFileOffset length = in.GetLength();
    if (length < 0 || (withHeader && length > std::numeric_limits<uint32_t>::max() - 8)) {
        std::fprintf(stderr, "the header cannot give the length of this file\n");
        return false;
    }
    wxFileOutputStream out(scrambled);
    if (!out.IsOk())
        return false;
    auto stream = OpenScrambledOutput(out, withHeader ? static_cast<uint32_t>(length) : 0, ' ');
    if (!stream)
        return false;
    const uint64_t copied = CopyStream(in, *stream);
    const bool closed = stream->Close();
    stream.reset();
    return closed && copied == static_cast<uint64_t>(length) && out.Close();
}

bool Unscramble(const wxString& scrambled, const wxString& restored, bool withHeader)
{
    wxFileInputStream in(scrambled);
    if (!in.IsOk())
        return false;
    auto stream = OpenScrambledInput(in, withHeader);
    if (!stream)
        return false;
    wxFileOutputStream out(restored);
    if (!out.IsOk())
        return false;
    CopyStream(*stream, out);
    return stream->GetLastError() != wxSTREAM_READ_ERROR && out.Close();
}

void PrintDigest(const wxString& path)
{
    const wxString digest = GetFileMD5(path);
    std::printf("%s  %s\n", digest.empty() ? "(unreadable)" : static_cast<const char*>(digest.utf8_str()),
                static_cast<const char*>(path.utf8_str()));
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    wxLog::EnableLogging(false);
    bool withHeader = true;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--no-header") == 0) {
        withHeader = false;
        first = 2;
    }
    if (argc - first != 3)
        return Usage();
    const wxString input = wxString::FromUTF8(argv[first]);
    const wxString scrambled = wxString::FromUTF8(argv[first + 1]);
    const wxString restored = wxString::FromUTF8(argv[first + 2]);

    if (!Scramble(input, scrambled, withHeader)) {
        std::fprintf(stderr, "cannot scramble %s into %s\n", argv[first], argv[first + 1]);
        return 1;
    }
    if (!Unscramble(scrambled, restored, withHeader)) {
        std::fprintf(stderr, "cannot unscramble %s into %s\n", argv[first + 1], argv[first + 2]);
        if (withHeader && GetFileMD5(input) == "d41d8cd98f00b204e9800998ecf8427e")
            std::fprintf(stderr, "(an empty payload is written without a header: use --no-header)\n");
        return 1;
    }
    PrintDigest(input);
    PrintDigest(scrambled);
    PrintDigest(restored);
    if (!withHeader)
        std::printf("(without a header the restored file keeps the blanks that pad the last block)\n");
    return 0;
}
