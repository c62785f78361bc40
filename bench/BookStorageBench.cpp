// Loading and saving a book file through the folder strategy, on a generated
// 200-page "A4 hoch" hardcover with 1,000 photos (small distinct JPEG files
// already in its picture folder; pictures are decoded lazily, so no
// decoding is counted) and 400 text boxes:
// (a) LoadBook beside a raw expat parse of the same file whose handlers copy
//     every attribute value and every text into a std::string;
// (b) SaveBook (backup, safe write, picture bookkeeping, clean-up of the
//     folder) of a book just loaded, and as a figure a repeat save, beside
//     what any save of that book must do: one header read of each picture
//     (a book just loaded must learn that its pictures can be loaded), one
//     listing of the picture folder, the document formatted by the raw
//     writer of bench_book_file (which looks at each picture's file for its
//     time), written to a temporary file in the same folder and fsynced, the
//     previous file linked aside, the new one renamed over it, the previous
//     one renamed to the backup, and both folders fsynced;
// (c) the peak resident size (VmHWM) during LoadBook beside the file size.

#include "bench/BenchBooks.h"
#include "bench/BenchSupport.h"
#include "bench/RawBookWriter.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/SubdirPersistenceStrategy.h"

#include <wx/init.h>

#include <dirent.h>
#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The raw reader: every attribute value and every text copied once.
struct RawReader {
    std::vector<std::string> values;
    size_t count = 0;

    static void Start(void* data, const XML_Char*, const XML_Char** attributes)
    {
        auto* self = static_cast<RawReader*>(data);
        for (int i = 0; attributes[i]; i += 2) {
            self->values[self->count++ % self->values.size()].assign(attributes[i + 1]);
        }
    }
    static void End(void*, const XML_Char*) {}
    static void Text(void* data, const XML_Char* text, int length)
    {
        auto* self = static_cast<RawReader*>(data);
        self->values[self->count++ % self->values.size()].assign(text, size_t(length));
    }
};

size_t RawParse(const std::string& path)
{
    RawReader reader;
    reader.values.resize(64);
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, &RawReader::Start, &RawReader::End);
    XML_SetCharacterDataHandler(parser, &RawReader::Text);
    // Read in blocks from the file, as the strategy does.
    const int fd = open(path.c_str(), O_RDONLY);
    for (;;) {
        void* buffer = XML_GetBuffer(parser, 65536);
        const ssize_t got = read(fd, buffer, 65536);
        if (got <= 0) {
            XML_ParseBuffer(parser, 0, 1);
            break;
        }
        XML_ParseBuffer(parser, int(got), 0);
    }
    close(fd);
    XML_ParserFree(parser);
    return reader.count;
}

// What a check that a JPEG can be loaded reads of it: the markers up to the
// frame header, which gives the size, and the last two bytes, the end
// marker of a complete file. False for anything else.
bool ReadJpegSize(const std::string& path, int& width, int& height)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char head[4096];
    unsigned char end[2] = {0, 0};
    struct stat info;
    const ssize_t got = pread(fd, head, sizeof head, 0);
    const bool ended = fstat(fd, &info) == 0 && info.st_size >= 4 &&
                       pread(fd, end, 2, info.st_size - 2) == 2 && end[0] == 0xFF &&
                       end[1] == 0xD9;
    close(fd);
    if (!ended || got < 4 || head[0] != 0xFF || head[1] != 0xD8)
        return false;
    for (ssize_t at = 2; at + 9 <= got;) {
        if (head[at] != 0xFF)
            return false;
        const unsigned char marker = head[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            height = head[at + 5] << 8 | head[at + 6];
            width = head[at + 7] << 8 | head[at + 8];
            return width > 0 && height > 0;
        }
        at += 2 + (head[at + 2] << 8 | head[at + 3]);
    }
    return false;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// The reference save (see (b) above); `bytes` keeps its capacity from one
// run to the next.
struct RawSaver {
    std::string target;
    std::string backup;
    std::string folder;
    std::vector<std::string> pictures;
    std::string head;
    std::vector<bench::RawPage> table;
    std::string tail;
    std::string bytes;

    bool Save()
    {
        int width = 0, height = 0;
        for (const std::string& picture : pictures) {
            if (!ReadJpegSize(picture, width, height))
                return false;
        }
        DIR* listing = opendir(folder.c_str());
        if (listing == nullptr)
            return false;
        size_t entries = 0;
        while (readdir(listing) != nullptr)
            ++entries;
        closedir(listing);
        if (entries < pictures.size())
            return false;

        bench::RawWriteBook(head, table, tail, bytes);
        const std::string temp = target + ".raw-XXXXXX";
        std::vector<char> name(temp.begin(), temp.end());
        name.push_back('\0');
        const int fd = mkstemp(name.data());
        if (fd < 0)
            return false;
        bool ok = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
        const std::string kept = std::string(name.data()) + ".vorher";
        ok = ok && link(target.c_str(), kept.c_str()) == 0;
        ok = ok && rename(name.data(), target.c_str()) == 0;
        ok = ok && rename(kept.c_str(), backup.c_str()) == 0;
        const std::string targetFolder = target.substr(0, target.rfind('/') + 1);
        ok = ok && SyncFolder(targetFolder) && SyncFolder(folder);
        return ok;
    }
};

} // namespace

int main()
{
    wxInitializer wx;
    bench::StagedBookFactory staged;
    BookFactory& factory = staged.Get();

    const std::string scratch = bench::ScratchDir();
    const std::string path = scratch + "Fotobuch.vl";
    const std::string folder = path + "-Dateien/";
    mkdir(folder.c_str(), 0777);
    RawSaver raw;
    RefPtr<Book> book = bench::MakeLargePhotoBook(factory, folder, &raw.pictures, &raw.table);
    {
        SubdirPersistenceStrategy first(&factory, wxString::FromUTF8(path), "Vellora", "bench");
        if (!first.SaveBook(*book)) {
            std::fprintf(stderr, "the generated book could not be saved: %s\n",
                         first.GetPackager().GetErrors().GetText().utf8_str().data());
            return 1;
        }
    }
    const std::string bytes = ReadAll(path);
    bench::PrintFigure("book file", double(bytes.size()) / 1e6, "MB");
    const size_t pagesAt = bytes.find("<Page ");
    const size_t coversAt = bytes.find("<Cover ");
    if (pagesAt == std::string::npos || coversAt == std::string::npos) {
        std::fprintf(stderr, "unexpected book file\n");
        return 1;
    }
    // A file of its own, so that the loads keep reading the book's.
    raw.target = scratch + "Roh.vl";
    raw.backup = folder + "Roh.vorher.vl";
    std::ofstream(raw.target, std::ios::binary) << bytes;
    raw.folder = folder;
    raw.head = bytes.substr(0, pagesAt);
    raw.tail = bytes.substr(coversAt);
    raw.bytes.reserve(bytes.size());

    // (a) loading, in blocks the two sides take turns with, so that a slow
    // phase of a shared machine meets both.
    const int runs = 5;
    double load = 1e9;
    double parse = 1e9;
    for (int block = 0; block < 3; ++block) {
        load = std::min(load, bench::TimeBest(runs, [&] {
            SubdirPersistenceStrategy loader(&factory, wxString::FromUTF8(path), "Vellora", "bench");
            RefPtr<Book> loaded = loader.LoadBook();
            if (!loaded)
                std::abort();
        }));
        parse = std::min(parse, bench::TimeBest(runs, [&] { RawParse(path); }));
    }
    bench::PrintFigure("LoadBook", load * 1000, "ms");
    bench::PrintFigure("expat, every value copied", parse * 1000, "ms");
    bench::PrintRatio("book-load-vs-expat", load / parse);

    // (b) saving: a save is short beside the disk's changing pace, so many
    // are timed, a first save and a raw save in turn: the ratio is the median
    // over the rounds of the two sides' ratio in the round, so that a slow
    // phase of the disk meets both. A first save learns each picture's size
    // from its file's header (nothing is decoded); a repeat save knows them.
    std::vector<double> firstSaves;
    std::vector<double> rawSaves;
    for (int round = 0; round < 30; ++round) {
        SubdirPersistenceStrategy loader(&factory, wxString::FromUTF8(path), "Vellora", "bench");
        RefPtr<Book> loaded = loader.LoadBook();
        if (!loaded)
            std::abort();
        firstSaves.push_back(bench::TimeBest(1, [&] {
            SubdirPersistenceStrategy saver(&factory, wxString::FromUTF8(path), "Vellora", "bench");
            if (!saver.SaveBook(*loaded))
                std::abort();
        }));
        rawSaves.push_back(bench::TimeBest(1, [&] {
            if (!raw.Save())
                std::abort();
        }));
    }
    const double repeatSave = bench::TimeBest(10, [&] {
        SubdirPersistenceStrategy saver(&factory, wxString::FromUTF8(path), "Vellora", "bench");
        if (!saver.SaveBook(*book))
            std::abort();
    });
    const double firstSave = bench::Median(firstSaves);
    const double rawSave = bench::Median(rawSaves);
    std::printf("saved: %zu bytes; raw writer: %zu bytes\n", bytes.size(), raw.bytes.size());
    bench::PrintFigure("SaveBook of a book just loaded (median)", firstSave * 1000, "ms");
    bench::PrintFigure("SaveBook again (figure only)", repeatSave * 1000, "ms");
    bench::PrintFigure("raw: header reads, folder listing, formatting, write, fsync, backup steps (median)",
                       rawSave * 1000, "ms");
    bench::PrintFigure("repeat save against the same (figure only)", repeatSave / rawSave, "");
    bench::PrintRatio("book-save-safe-vs-raw", bench::MedianRatio(firstSaves, rawSaves));

    // (c) memory
    book.reset();
    bench::ResetPeakResident();
    const long before = bench::PeakResidentKiB();
    {
        SubdirPersistenceStrategy loader(&factory, wxString::FromUTF8(path), "Vellora", "bench");
        RefPtr<Book> loaded = loader.LoadBook();
        bench::PrintFigure("peak resident size after LoadBook", double(bench::PeakResidentKiB()) / 1024,
                           "MiB");
    }
    bench::PrintFigure("peak resident size before LoadBook", double(before) / 1024, "MiB");
    bench::PrintFigure("book file size", double(bytes.size()) / (1024 * 1024), "MiB");
    return 0;
}
