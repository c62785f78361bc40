// Reading the layout templates: a generated "layout.xml" of about 2 MB
// (50 formats with 60 content layouts of 6 frame sets each) packed into a
// "resource.db", read through the resource store as the start-up does.
// (a) LoadPageLayouts beside raw expat with empty handlers over the same
//     entry, both inflating the entry through the store (target: at most 2).
// (b) ComputeLayoutHash beside `unzip -p resource.db layout.xml | md5sum`
//     (target: at most 1.1).

#include "bench/BenchSupport.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds one archive in a scratch directory and times two pairs of readers on it. The string from
// MakeLayoutFile goes through WriteArchive to disk, and from then on it is read back from there:
// through the resource store by LoadPageLayouts, InflateAndParseWithExpat and ComputeLayoutHash,
// and by path in RunUnzipToMd5sum. The store has to be given its directory before the first of its
// readers runs. Each pair is tried once before it is timed, so input that does not read ends the
// run with status 1 instead of giving a meaningless ratio.
extern char** environ;

namespace {

// The three counts multiply: 50 x 60 x 6 = 18,000 frame sets of about 112 bytes each, which is
// where nearly all of the 2 MB comes from.
constexpr int kFormats = 50;
constexpr int kContentLayouts = 60;
// Also the size of kRanges in MakeLayoutFile. Raising it without adding names there leaves null
// pointers that would reach a "%s".
constexpr int kFrameSets = 6;

std::string MakeLayoutFile()
{
    static const char* const kRanges[kFrameSets] = {"first", "last", "left", "right", "front",
                                                    "back"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PageLayouts>\n";
    // snprintf cuts off silently what does not fit. The format block below already takes about 460
    // of the 512 characters, so added attributes may need a larger buffer, or the XML breaks off
    // in mid-tag.
    char line[512];
    for (int format = 0; format < kFormats; ++format) {
        std::snprintf(line, sizeof line,
                      "<PageLayout name=\"Format %d\" displayName=\"Format %d (21 x 29,7 cm)\" "
                      "type=\"Vellora\" width=\"2480\" height=\"3508\" pageWidth=\"2480\" "
                      "pageHeight=\"3508\" margin=\"35\" snap=\"59\" dpi=\"300\" "
                      "minPages=\"24\" maxPages=\"120\" pageIncrement=\"2\">\n"
                      "<Pages><Page positionX=\"0\" positionY=\"0\"/></Pages>\n"
                      "<Covers><Cover name=\"Hardcover\" type=\"hard\" pageWidth=\"2551\" "
                      "pageHeight=\"3579\" wrap=\"177\" spine=\"118\" background=\"true\">"
                      "<Spine pages=\"40\" width=\"142\"/></Cover></Covers>\n<ContentLayouts>\n",
                      format, format);
        xml += line;
        for (int content = 0; content < kContentLayouts; ++content) {
            std::snprintf(line, sizeof line,
                          "<ContentLayout name=\"Layout %d\" groupName=\"Gruppe %d\">\n",
                          content, content % 5);
            xml += line;
            for (int set = 0; set < kFrameSets; ++set) {
                // The numbers vary with both loops: set 2 of layout 10 gets position 61, 69 and
                // size 1180 x 1690. Within a format no two frames share a position.
                std::snprintf(line, sizeof line,
                              "<Frameset for=\"%s\"><Frame type=\"image\" positionX=\"%d\" "
                              "positionY=\"%d\" width=\"%d\" height=\"%d\"/></Frameset>\n",
                              kRanges[set], 59 + set, 59 + content, 1166 + set * 7,
                              1680 + content);
                xml += line;
            }
            xml += "</ContentLayout>\n";
        }
        xml += "</ContentLayouts>\n<Backgrounds>"
               "<Background name=\"Weiss\" content=\"ffffff\" for=\"all\"/>"
               "<Background name=\"Papier\" type=\"image\" content=\"backgrounds/papier.jpg\" "
               "for=\"content\"/></Backgrounds>\n"
               "<LayoutVariants><LayoutVariant name=\"Standard\" module=\"\"/></LayoutVariants>\n"
               "</PageLayout>\n";
    }
    return xml + "</PageLayouts>\n";
}

const char kResourceXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resources>"
    "<Mandant name=\"bench\" displayName=\"Bench\" id=\"1\" origin=\"B\" "
    "updateURL=\"http://127.0.0.1:1/u\" priceURL=\"http://127.0.0.1:1/p\" "
    "couponURL=\"http://127.0.0.1:1/c\" templateURL=\"http://127.0.0.1:1/t\"/>"
    "</Resources>\n";

bool WriteArchive(const std::string& path, const std::string& layoutXml)
{
    wxFileOutputStream file(wxString::FromUTF8(path));
    if (!file.IsOk())
        return false;
    // Level -1 is zlib's default compression, so the entries are really deflated and the readers
    // have something to inflate.
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    zip.PutNextEntry(L"resource.xml");
    zip.Write(kResourceXml, std::strlen(kResourceXml));
    zip.PutNextEntry(L"layout.xml");
    zip.Write(layoutXml.data(), layoutXml.size());
    // Closing the zip stream writes the central directory into the file, so it has to come before
    // the file is closed.
    return zip.Close() && file.Close();
}

// Expat still scans the text and makes every callback, but nothing is kept, so the time is the
// floor for a parser built on it.
void StartNothing(void*, const XML_Char*, const XML_Char**) {}
void EndNothing(void*, const XML_Char*) {}
void TextNothing(void*, const XML_Char*, int) {}

// The store inflates the entry into memory; expat then reads it in 64 KiB
// blocks, as the program's parser feeds it.
bool InflateAndParseWithExpat()
{
    std::unique_ptr<wxInputStream> stream = ResourceStore::OpenStream(L"layout.xml");
    if (stream == nullptr)
        return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, StartNothing, EndNothing);
    XML_SetCharacterDataHandler(parser, TextNothing);
    bool ok = true;
    for (;;) {
        // Expat lends its own buffer, which saves a copy. It has to be asked for again before each
        // block, as XML_ParseBuffer consumes it.
        void* buffer = XML_GetBuffer(parser, 65536);
        stream->Read(buffer, 65536);
        const size_t count = stream->LastRead();
        // Only an empty read ends the loop; a short one does not. The extra call with 0 bytes and
        // the final flag lets expat report a document that stops with elements still open.
        const bool last = count == 0;
        ok = XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_OK;
        if (!ok || last)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

// unzip -p <archive> layout.xml | md5sum, as two processes joined by a pipe.
bool RunUnzipToMd5sum(const std::string& unzip, const std::string& md5sum,
                      const std::string& archive)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    std::vector<std::string> first = {unzip, "-p", archive, "layout.xml"};
    std::vector<std::string> second = {md5sum};
    // A negative `in` leaves standard input alone, a negative `out` sends standard output to
    // /dev/null. The argument pointers point into the strings of `argv`, which must stay unchanged
    // until the spawn returns.
    auto spawn = [](std::vector<std::string>& argv, int in, int out, int closeFd, pid_t& pid) {
        std::vector<char*> args;
        for (std::string& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (in >= 0)
            posix_spawn_file_actions_adddup2(&actions, in, 0);
        if (out >= 0)
            posix_spawn_file_actions_adddup2(&actions, out, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Each child drops the pipe end it does not use. If md5sum kept the write end, it would
        // never see the end of its input.
        posix_spawn_file_actions_addclose(&actions, closeFd);
        // The program name is taken as a path, without a search of PATH. Failure comes back as a
        // nonzero error number.
        const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0;
    };
    pid_t producer = 0;
    pid_t consumer = 0;
    // When the first spawn fails the second is skipped, so `consumer` stays 0 and is not waited
    // for below.
    const bool started = spawn(first, -1, pipeEnds[1], pipeEnds[0], producer)
                         && spawn(second, pipeEnds[0], -1, pipeEnds[1], consumer);
    // The parent must let go of both ends before it waits. Its copy of the write end would keep
    // md5sum reading for ever, and its copy of the read end would leave unzip blocked on a full
    // pipe if md5sum had not started.
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    int status = 0;
    bool ok = started;
    // `ok` stands last so that waitpid runs even after an earlier failure and no child is left
    // unreaped.
    if (producer > 0)
        ok = waitpid(producer, &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0
             && ok;
    if (consumer > 0)
        ok = waitpid(consumer, &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0
             && ok;
    return ok;
}

} // namespace

int main()
{
    wxInitializer wx;
    const std::string dir = bench::ScratchDir();
    if (dir.empty())
        return 1;
    const std::string layoutXml = MakeLayoutFile();
    // The name is appended without a separator, so the directory has to end in a slash.
    const std::string archive = dir + "resource.db";
    if (!WriteArchive(archive, layoutXml)) {
        std::printf("cannot write %s\n", archive.c_str());
        return 1;
    }
    std::printf("layout.xml: %.2f MB, %d formats x %d content layouts x %d frame sets\n",
                layoutXml.size() / 1e6, kFormats, kContentLayouts, kFrameSets);
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(dir));

    const auto layouts = LoadPageLayouts(1);
    if (layouts == nullptr || layouts->GetCount() != kFormats || !InflateAndParseWithExpat()) {
        std::printf("the generated layout file does not read\n");
        return 1;
    }

    // Alternate the two, so that a change in the machine's load hits both.
    double expat = 1e300;
    double ours = 1e300;
    for (int run = 0; run < 15; ++run) {
        // The smallest of 15 times is kept, since other load on the machine can only add to a run.
        // The 1e300 start values give way to the first one.
        expat = std::min(expat, bench::TimeBest(1, [] { InflateAndParseWithExpat(); }));
        ours = std::min(ours, bench::TimeBest(1, [] { LoadPageLayouts(1); }));
    }
    bench::PrintFigure("inflate + raw expat, empty handlers", expat * 1e3, "ms");
    bench::PrintFigure("LoadPageLayouts", ours * 1e3, "ms");
    // Below 1 means faster than bare expat: 30 ms against 20 ms gives 1.5.
    bench::PrintRatio("layouts-vs-expat", ours / expat);

    const std::string unzip = bench::FindTool("unzip", "unzip");
    const std::string md5sum = bench::FindTool("md5sum", "coreutils");
    // A missing tool is not a failure: the first ratio is already printed, and only the hash
    // comparison is left out.
    if (unzip.empty() || md5sum.empty())
        return 0;
    if (!RunUnzipToMd5sum(unzip, md5sum, archive)) {
        std::printf("unzip | md5sum failed\n");
        return 1;
    }
    wxString digest;
    double hash = 1e300;
    double reference = 1e300;
    for (int run = 0; run < 15; ++run) {
        // This time includes starting two processes and passing the data through the pipe, while
        // ComputeLayoutHash runs inside this process.
        reference = std::min(reference,
                             bench::TimeBest(1, [&] { RunUnzipToMd5sum(unzip, md5sum, archive); }));
        hash = std::min(hash, bench::TimeBest(1, [&] { digest = ComputeLayoutHash(); }));
    }
    // The cast is needed because printf cannot take the buffer object. The temporary lives until
    // the end of the statement, long enough for the call.
    std::printf("ComputeLayoutHash digest %s\n", static_cast<const char*>(digest.utf8_str()));
    bench::PrintFigure("ComputeLayoutHash", hash * 1e3, "ms");
    bench::PrintFigure("unzip -p resource.db layout.xml | md5sum", reference * 1e3, "ms");
    bench::PrintRatio("layout-hash-vs-md5sum", hash / reference);
    return 0;
}
