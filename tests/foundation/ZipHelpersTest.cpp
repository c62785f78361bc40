/*
 * Exercises the helpers that add files to a zip archive and extract them again. Pack writes
 * archives through AddFileToZip; RawZip builds them byte by byte where names or storage need full
 * control. The tests then open the result with wxZipInputStream, which yields one entry after the
 * other, extract and compare the bytes. Entries packed on their own go through PackFileAsZipEntry
 * and then AddPackedEntry. The failure tests look for a false or empty result, no stray entry or
 * file, and an existing target left as it was.
 */
#include "foundation/SafePath.h"
#include "foundation/ZipHelpers.h"
#include "tests/foundation/LockedFolder.h"
#include "tests/foundation/TestStreams.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every entry below `folder`, as paths relative to it.
std::set<std::string> Tree(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// Packs `files` (path, entry name) with AddFileToZip; the results in order.
std::vector<bool> Pack(const std::string& archive,
                       const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<bool> results;
    wxFileOutputStream out(wxString::FromUTF8(archive));
    wxZipOutputStream zip(out, -1, wxConvUTF8);
    for (const auto& [path, name] : files)
        results.push_back(AddFileToZip(zip, wxString::FromUTF8(path), wxString::FromUTF8(name)));
    // Close writes the central directory, which completes the archive. The streams are then
    // destroyed on return, zip before out, so the caller can open the file at once.
    EXPECT_TRUE(zip.Close());
    return results;
}

// GetNextEntry hands over ownership of each entry, and null at the end. The stream is then past
// the last entry, so extraction afterwards needs the ExtractZipEntry form that takes an entry.
std::vector<std::unique_ptr<wxZipEntry>> EntriesOf(wxZipInputStream& zip)
{
    std::vector<std::unique_ptr<wxZipEntry>> entries;
    while (wxZipEntry* entry = zip.GetNextEntry())
        entries.emplace_back(entry);
    return entries;
}

// Appends the lowest bytes of the value, least significant first: 0x0800 in two bytes gives 00 08.
// The count may be at most 4, as a shift by 32 is undefined for a 32-bit value.
void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A zip archive of stored entries with the names exactly as given (wx would
// tidy some of them when writing), UTF-8 flagged.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string local, central;
    for (const auto& [name, data] : entries) {
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                   static_cast<uInt>(data.size()));
        // Taken before this entry is appended, so it is where its local header starts. A first
        // entry with a 13-character name and one data byte takes 30 + 13 + 1 bytes, which puts the
        // second at 44.
        const uint32_t offset = static_cast<uint32_t>(local.size());
        // These 26 bytes are the same in the local header and in the central directory; only what
        // stands before and after them differs.
        std::string common;
        PutLE(common, 20, 2);          // version needed
        PutLE(common, 0x0800, 2);      // flags: UTF-8 names
        PutLE(common, 0, 2);           // stored
        PutLE(common, 0, 2);           // time
        PutLE(common, 0x21, 2);        // date: 1980-01-01
        PutLE(common, crc, 4);
        PutLE(common, static_cast<uint32_t>(data.size()), 4);
        PutLE(common, static_cast<uint32_t>(data.size()), 4);
        PutLE(common, static_cast<uint32_t>(name.size()), 2);
        PutLE(common, 0, 2);           // extra length
        PutLE(local, 0x04034b50, 4);
        local += common + name + data;
        PutLE(central, 0x02014b50, 4);
        PutLE(central, 20, 2);         // version made by
        central += common;
        PutLE(central, 0, 2);          // comment length
        PutLE(central, 0, 2);          // disk
        PutLE(central, 0, 2);          // internal attributes
        PutLE(central, 0, 4);          // external attributes
        PutLE(central, offset, 4);
        central += name;
    }
    std::string end;
    PutLE(end, 0x06054b50, 4);
    // One four-byte zero covers two two-byte disk numbers. The entry count follows twice, for this
    // disk and for the whole archive; the directory's offset is the size of the local part, since
    // it comes right after it.
    PutLE(end, 0, 4);
    PutLE(end, static_cast<uint32_t>(entries.size()), 2);
    PutLE(end, static_cast<uint32_t>(entries.size()), 2);
    PutLE(end, static_cast<uint32_t>(central.size()), 4);
    PutLE(end, static_cast<uint32_t>(local.size()), 4);
    PutLE(end, 0, 2);
    return local + central + end;
}

// Offset of the first entry's data in an archive.
size_t FirstDataOffset(const std::string& archive)
{
    const auto u16 = [&](size_t at) {
        return size_t(uint8_t(archive[at])) | (size_t(uint8_t(archive[at + 1])) << 8);
    };
    // A local header has 30 fixed bytes, with the lengths of name and extra field at 26 and 28. An
    // entry named "program" from RawZip has its data at 30 + 7 + 0 = 37.
    return 30 + u16(26) + u16(28);
}

} // namespace

TEST(ZipHelpersTest, RoundTripsBinaryAndEmptyFiles)
{
    ScopedTempDir dir;
    const std::string binary = PatternBytes(150000, 5);
    const std::vector<std::pair<std::string, std::string>> files = {
        {dir.Write("in/binary.dat", binary), "book.dat"},
        {dir.Write("in/empty", ""), "empty.img"},
        {dir.Write("in/u", "ü"), "Bilder/Größe.img"},
    };
    const std::string archive = dir.File("order.zip");
    EXPECT_EQ(Pack(archive, files), (std::vector<bool>{true, true, true}));
    const std::string expected[] = {binary, "", "ü"};

    // The form for the entry at which the stream stands.
    {
        wxFileInputStream in(wxString::FromUTF8(archive));
        wxZipInputStream zip(in, wxConvUTF8);
        std::vector<std::string> names;
        int i = 0;
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            names.push_back(std::string(entry->GetName().utf8_str()));
            const std::string target = dir.File("out1-" + std::to_string(i));
            EXPECT_TRUE(ExtractZipEntry(zip, wxString::FromUTF8(target)));
            EXPECT_EQ(ReadFileBytes(target), expected[i]);
            ++i;
        }
        EXPECT_EQ(names, (std::vector<std::string>{"book.dat", "empty.img", "Bilder/Größe.img"}));
    }
    // The form that positions the stream on a given entry, in any order.
    {
        wxFileInputStream in(wxString::FromUTF8(archive));
        wxZipInputStream zip(in, wxConvUTF8);
        auto entries = EntriesOf(zip);
        ASSERT_EQ(entries.size(), 3u);
        // Runs backwards, so that each call must move the stream itself; collecting the entries
        // has already taken it past the last one.
        for (int i = 2; i >= 0; --i) {
            const std::string target = dir.File("out2-" + std::to_string(i));
            EXPECT_TRUE(ExtractZipEntry(zip, *entries[i], wxString::FromUTF8(target)));
            EXPECT_EQ(ReadFileBytes(target), expected[i]);
        }
    }
}

// Entries packed on their own (as on worker threads) and copied in between
// entries added directly read back byte for byte, deflated, in order.
TEST(ZipHelpersTest, PackedEntriesCopyIntoAnArchiveAsTheyAre)
{
    ScopedTempDir dir;
    const std::string binary = PatternBytes(150000, 7);
    const std::string text(40000, 'a'); // deflates well: the copy is not stored
    const std::string archive = dir.File("order.zip");
    {
        wxFileOutputStream out(wxString::FromUTF8(archive));
        wxZipOutputStream zip(out, 6, wxConvUTF8);
        EXPECT_TRUE(AddFileToZip(zip, wxString::FromUTF8(dir.Write("book.dat", "<Book/>")), "book.dat"));
        for (const auto& [content, name] : std::vector<std::pair<std::string, std::string>>{
                 {binary, "image0.img"}, {"", "image1.img"}, {text, "Bilder/Größe.img"}}) {
            // The source name carries the content's size, which differs for the three, so none
            // overwrites another. All of them lie below the size limit of 1 << 20 bytes.
            const std::string packed = PackFileAsZipEntry(
                wxString::FromUTF8(dir.Write("in-" + std::to_string(content.size()), content)),
                wxString::FromUTF8(name), 6, 1 << 20);
            ASSERT_FALSE(packed.empty()) << name;
            EXPECT_TRUE(AddPackedEntry(zip, packed)) << name;
        }
        EXPECT_TRUE(zip.Close());
    }
    wxFileInputStream in(wxString::FromUTF8(archive));
    wxZipInputStream zip(in, wxConvUTF8);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"book.dat", "<Book/>"}, {"image0.img", binary}, {"image1.img", ""}, {"Bilder/Größe.img", text}};
    size_t i = 0;
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(std::string(entry->GetName(wxPATH_UNIX).utf8_str()), expected[i].first);
        // Only the two large entries are checked: their method shows that the compressed data was
        // copied. The 7-byte and the empty entry are left out.
        if (expected[i].second.size() > 1000) { // wx stores what does not shrink
            EXPECT_EQ(entry->GetMethod(), wxZIP_METHOD_DEFLATE) << i;
        }
        const std::string target = dir.File("out-" + std::to_string(i));
        EXPECT_TRUE(ExtractZipEntry(zip, wxString::FromUTF8(target)));
        EXPECT_EQ(ReadFileBytes(target), expected[i].second) << i;
        ++i;
    }
    EXPECT_EQ(i, expected.size());
}

// What cannot be packed gives nothing to copy, and a copy of nothing, or of
// what is no archive, adds no entry.
TEST(ZipHelpersTest, UnpackableFilesAndDamagedPacksAddNothing)
{
    ScopedTempDir dir;
    const wxString large = wxString::FromUTF8(dir.Write("large", std::string(5000, 'x')));
    // The last argument is an inclusive size limit: 5000 bytes fail at 4999 and pass at 5000.
    EXPECT_TRUE(PackFileAsZipEntry(large, "a.img", 6, 4999).empty());
    EXPECT_FALSE(PackFileAsZipEntry(large, "a.img", 6, 5000).empty());
    EXPECT_TRUE(PackFileAsZipEntry(wxString::FromUTF8(dir.File("missing")), "m.img", 6, 1000).empty());
    EXPECT_TRUE(PackFileAsZipEntry(wxString::FromUTF8(dir.Path()), "d.img", 6, 1 << 20).empty());

    const std::string archive = dir.File("a.zip");
    {
        wxFileOutputStream out(wxString::FromUTF8(archive));
        wxZipOutputStream zip(out, 6, wxConvUTF8);
        // Both refusals must leave the zip stream usable: the next entry still goes in and Close
        // succeeds.
        EXPECT_FALSE(AddPackedEntry(zip, std::string()));
        EXPECT_FALSE(AddPackedEntry(zip, "no archive at all"));
        EXPECT_TRUE(AddFileToZip(zip, wxString::FromUTF8(dir.Write("x", "x")), "x.img"));
        EXPECT_TRUE(zip.Close());
    }
    wxFileInputStream in(wxString::FromUTF8(archive));
    wxZipInputStream zip(in, wxConvUTF8);
    auto entries = EntriesOf(zip);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetName(), "x.img");
}

TEST(ZipHelpersTest, MissingSourceAddsNoEntry)
{
    ScopedTempDir dir;
    const std::string archive = dir.File("a.zip");
    // The failed first file must neither leave an empty entry behind nor stop the second one.
    EXPECT_EQ(Pack(archive, {{dir.File("missing"), "missing.img"}, {dir.Write("x", "x"), "x.img"}}),
              (std::vector<bool>{false, true}));
    wxFileInputStream in(wxString::FromUTF8(archive));
    wxZipInputStream zip(in, wxConvUTF8);
    auto entries = EntriesOf(zip);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetName(), "x.img");
}

TEST(ZipHelpersFaultTest, UnwritableTargetGivesFalse)
{
    ScopedTempDir dir;
    const std::string archive = dir.File("a.zip");
    Pack(archive, {{dir.Write("x", "payload"), "x.img"}});
    const std::string locked = dir.File("locked");
    fs::create_directory(locked);
    LockedFolder lock(locked);
    // A folder that could not be locked would let the extraction succeed, so the test is skipped
    // instead of failing.
    if (!lock.IsLocked())
        GTEST_SKIP() << lock.WhyNot();

    // The first target fails because its parent folder is missing and is not created, the second
    // because the folder refuses new files.
    const std::string targets[] = {dir.File("missing-folder/x.img"), locked + "/x.img"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        wxFileInputStream in(wxString::FromUTF8(archive));
        wxZipInputStream zip(in, wxConvUTF8);
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        ASSERT_TRUE(entry);
        EXPECT_FALSE(ExtractZipEntry(zip, wxString::FromUTF8(target)));
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST(ZipHelpersTest, CorruptOrTruncatedEntryKeepsTheOldTarget)
{
    // A failed extract must leave the previous target byte for byte as it
    // was (an installed program, say) and no temporary file beside it.
    ScopedTempDir dir;
    const std::string packed = dir.File("packed.zip");
    Pack(packed, {{dir.Write("src", PatternBytes(50000, 9)), "program"}});
    const std::string deflated = ReadFileBytes(packed);
    const std::string stored = RawZip({{"program", PatternBytes(50000, 9)}});

    std::string deflatedFlipped = deflated;
    // The offset skips header and name, so the headers stay intact and only the compressed data is
    // changed.
    deflatedFlipped[FirstDataOffset(deflated) + 100] ^= 0x55;
    std::string storedFlipped = stored;
    storedFlipped[FirstDataOffset(stored) + 100] ^= 0x01;   // only the CRC can tell

    // The cut archives also lose the central directory, which stands behind the data, so the
    // reader has the local header alone to go by.
    const struct {
        const char* what;
        std::string archive;
    } cases[] = {
        {"deflated, flipped byte", deflatedFlipped},
        {"stored, flipped byte", storedFlipped},
        {"deflated, cut in the data", deflated.substr(0, FirstDataOffset(deflated) + 1000)},
        {"stored, cut in the data", stored.substr(0, FirstDataOffset(stored) + 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each archive, so that the tree check below sees just what this
        // extract left.
        ScopedTempDir out;
        const std::string target = out.Write("program", "old program");
        wxMemoryInputStream in(c.archive.data(), c.archive.size());
        wxZipInputStream zip(in, wxConvUTF8);
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            continue;   // the archive is refused as a whole: nothing to extract
        EXPECT_FALSE(ExtractZipEntry(zip, wxString::FromUTF8(target)));
        EXPECT_EQ(ReadFileBytes(target), "old program");
        EXPECT_EQ(Tree(out.Path()), (std::set<std::string>{"program"}));
    }
    // The intact archives extract.
    for (const std::string& good : {deflated, stored}) {
        // These runs show that the failures above come from the damage and not from how the
        // archives were built. No old target exists here, so extracting to a new file is covered
        // too.
        ScopedTempDir out;
        wxMemoryInputStream in(good.data(), good.size());
        wxZipInputStream zip(in, wxConvUTF8);
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        ASSERT_TRUE(entry);
        EXPECT_TRUE(ExtractZipEntry(zip, out.WxFile("program")));
        EXPECT_EQ(ReadFileBytes(out.File("program")), PatternBytes(50000, 9));
    }
}

TEST(ZipHelpersTest, HostileEntryNamesStayInsideTheFolder)
{
    // What a downloaded package could carry; the extraction loop every
    // installer uses joins each name with SafeJoinPath.
    const std::string archive = RawZip({
        {"../escape.txt", "x"},
        {"..\\..\\escape.txt", "x"},
        {"C:\\escape.txt", "x"},
        {"dir/../../escape.txt", "x"},
        {"sub/ok.txt", "ok"},
        {"/abs.txt", "abs"},
    });
    // The parent folder is watched too: a name that climbed one level, such as "../escape.txt",
    // would show up beside "install".
    ScopedTempDir outside;
    const std::string folder = outside.Path() + "install/";
    // "sub" has to exist beforehand, because extraction does not create missing folders.
    fs::create_directories(folder + "sub");

    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in, wxConvUTF8);
    std::vector<std::string> refused;
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        const wxString target = SafeJoinPath(wxString::FromUTF8(folder), entry->GetInternalName());
        // An empty result is the refusal. The next GetNextEntry skips the unread data of the
        // entry.
        if (target.empty()) {
            refused.push_back(std::string(entry->GetInternalName().utf8_str()));
            continue;
        }
        EXPECT_TRUE(ExtractZipEntry(zip, target));
    }
    // The four are the three names with ".." and the one with a drive. "dir/../../escape.txt"
    // enters "dir", goes back to the folder and then one level above it, so a check of the first
    // part alone would miss it.
    EXPECT_EQ(refused.size(), 4u);
    // wx itself drops the leading '/' of "/abs.txt", which then lands inside.
    EXPECT_EQ(Tree(outside.Path()),
              (std::set<std::string>{"install", "install/sub", "install/sub/ok.txt",
                                     "install/abs.txt"}));
}
