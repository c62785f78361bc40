/*
 * Runs the file and path helpers against the real file system: finding the temporary folder,
 * making private folders in it, deleting trees, resolving paths, copying files, telling unfinished
 * copies by name, and listing font folders. The temporary folder is cached once it is found, so a
 * test first sets the variables and then resets the cache, and the same object resets it again
 * when the test ends. Tests that write to disk do so in scoped folders and read the result back
 * with system calls or a listing, not trusting the helper's return value alone.
 */
#include "foundation/PlatformHelpers.h"
#include "foundation/platform/WorkFileNames.h"

#include "tests/foundation/LockedFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using fixtures::U8;

// Uses lstat, so a link to a folder does not count as one, unless the path ends in '/', which
// makes the system look through the link. A missing path answers false.
bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Puts the temporary-folder cache back to the test's environment.
class FreshTempCache {
public:
    FreshTempCache() { ResetTempDirectoryCacheForTesting(); }
    // Without this second reset, a folder found under this test's variables would be handed to the
    // next test.
    ~FreshTempCache() { ResetTempDirectoryCacheForTesting(); }
};

// Gives the names unsorted and includes hidden ones. A folder that cannot be opened gives the same
// empty list as an empty one, so an empty result means something only where the folder is known to
// exist.
std::vector<std::string> ListingOrder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // Copied at once, because the next readdir may overwrite the entry.
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

} // namespace

TEST(TempDirectoryTest, EnvironmentTable)
{
    struct Case {
        const char* tmpdir;
        const char* tmp;
        const char* temp;
        const char* expected; // null: the system's folder
    };
    // The third row sets all three variables and expects the first, so TMPDIR wins; the first and
    // fourth rows let TMP and then TEMP take over.
    const Case cases[] = {
        {"", "/data/tmp", nullptr, "/data/tmp/"},     // an empty TMPDIR counts as unset
        {nullptr, "/data/tmp/", nullptr, "/data/tmp/"}, // no second '/'
        {"/a/b", "/c", "/d", "/a/b/"},
        {nullptr, nullptr, "/x//y", "/x//y/"},          // slashes are kept as they are
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        ScopedEnv tmp("TMP", c.tmp);
        ScopedEnv temp("TEMP", c.temp);
        // Must come after the three variables: the cache is emptied once they are set. It is also
        // destroyed before them, so the next row starts with an empty cache.
        FreshTempCache fresh;
        const wxString folder = GetTempDirectory();
        if (c.expected) {
            EXPECT_EQ(U8(folder), c.expected);
        } else {
            // Asked for while the row's variables are still in force, since wxWidgets looks at the
            // same ones.
            EXPECT_EQ(folder, wxFileName::GetTempDir() + "/");
        }
        EXPECT_TRUE(folder.EndsWith(wxS("/")));
        // Only the end is checked; the double slash inside "/x//y/" is allowed.
        EXPECT_FALSE(folder.EndsWith(wxS("//")));
    }
}

TEST(TempDirectoryTest, CachedUntilReset)
{
    ScopedEnv tmpdir("TMPDIR", "/first");
    FreshTempCache fresh;
    EXPECT_EQ(GetTempDirectory(), wxS("/first/"));
    // Changes the variable without a reset, so the answer below can only come from the cache.
    ScopedEnv later("TMPDIR", "/second");
    EXPECT_EQ(GetTempDirectory(), wxS("/first/"));
}

TEST(UniqueTempDirectoryTest, TwoCallsGiveTwoPrivateFolders)
{
    ScopedTempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    FreshTempCache fresh;

    const wxString first = CreateUniqueTempDirectory(wxS("vellora-update-"));
    const wxString second = CreateUniqueTempDirectory(wxS("vellora-update-"));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const wxString& folder : {first, second}) {
        // WxPath() ends in '/', so the prefix must directly follow the temporary folder's path.
        EXPECT_TRUE(folder.StartsWith(dir.WxPath() + "vellora-update-")) << folder;
        EXPECT_TRUE(folder.EndsWith(wxS("/")));
        const std::string path = U8(folder);
        ASSERT_TRUE(IsFolder(path));
        struct stat st {};
        ::stat(path.c_str(), &st);
        // The mask 07777 takes in the set-id and sticky bits too, so the mode must be exactly
        // 0700: the owner alone may enter.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
}

TEST(UniqueTempDirectoryTest, NeverReturnsWhatAlreadyExists)
{
    // The mended fault: predictable names in a shared folder let another user
    // plant a folder or a link that the program would then write into.
    ScopedTempDir dir;
    ScopedTempDir elsewhere;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    FreshTempCache fresh;
    ::mkdir(dir.File("p-taken").c_str(), 0777);
    ::symlink(elsewhere.Path().c_str(), dir.File("p-link").c_str());
    ::symlink(dir.File("nowhere").c_str(), dir.File("p-dangling").c_str());

    // The names are offered in this order: a folder, a link to a real folder, a link to nothing,
    // and at last a name nobody holds.
    std::vector<wxString> names = {wxS("taken"), wxS("link"), wxS("dangling"), wxS("free")};
    size_t next = 0;
    // The lambda refers to names and next by reference, so it is taken out again below, before
    // these locals end.
    SetTempNameSourceForTesting([&] { return names[next++ % names.size()]; });
    const wxString folder = CreateUniqueTempDirectory(wxS("p-"));
    SetTempNameSourceForTesting(nullptr);

    EXPECT_EQ(folder, dir.WxPath() + "p-free/");
    // Three names were refused and the fourth was used, so the source was asked four times and no
    // name was tried twice.
    EXPECT_EQ(next, 4u);
    EXPECT_TRUE(IsFolder(dir.File("p-free")));
    // Nothing was written through the planted link.
    EXPECT_TRUE(ListingOrder(elsewhere.Path()).empty());
    EXPECT_FALSE(FileExists(dir.File("nowhere")));
}

TEST(UniqueTempDirectoryTest, UnusableTemporaryFolderGivesEmpty)
{
    ScopedTempDir dir;
    dir.Write("a-file", "x");
    // The first path is a plain file, the second lies below a folder that does not exist. Neither
    // may be replaced by some other place: the caller gets an empty string.
    for (const std::string& tmp : {dir.File("a-file"), dir.File("missing/deeper")}) {
        ScopedEnv tmpdir("TMPDIR", tmp.c_str());
        FreshTempCache fresh;
        EXPECT_EQ(CreateUniqueTempDirectory(wxS("p")), wxString()) << tmp;
    }
}

TEST(UniqueTempDirectoryFaultTest, UnwritableTemporaryFolderGivesEmpty)
{
    ScopedTempDir dir;
    ::mkdir(dir.File("locked").c_str(), 0700);
    LockedFolder lock(dir.File("locked"));
    // With no lock in force the expectation below proves nothing, so the test is skipped instead
    // of failing.
    if (!lock.IsLocked())
        GTEST_SKIP() << lock.WhyNot();
    ScopedEnv tmpdir("TMPDIR", dir.File("locked").c_str());
    FreshTempCache fresh;
    EXPECT_EQ(CreateUniqueTempDirectory(wxS("p")), wxString());
}

TEST(DeleteDirectoryTest, MissingFolderAndNestedTree)
{
    ScopedTempDir dir;
    EXPECT_FALSE(DeleteDirectory(dir.WxFile("missing")));
    dir.Write("plain", "x");
    EXPECT_FALSE(DeleteDirectory(dir.WxFile("plain"))) << "a file is no folder";

    // A hidden file, files two levels down and an empty folder: the walk has to take dot names as
    // well and empty each folder before removing it, since the system refuses to remove a full
    // one.
    dir.Write("tree/a.txt", "a");
    dir.Write("tree/.hidden", "h");
    dir.Write("tree/sub/b.txt", "b");
    dir.Write("tree/sub/deeper/c.txt", "c");
    ::mkdir(dir.File("tree/empty").c_str(), 0700);
    // The closing slash is accepted, and the file next to the tree stays.
    EXPECT_TRUE(DeleteDirectory(dir.WxFile("tree/")));
    EXPECT_FALSE(FileExists(dir.File("tree")));
    EXPECT_TRUE(FileExists(dir.File("plain")));
}

TEST(DeleteDirectoryTest, LinksAreRemovedNotFollowed)
{
    // The mended fault: recursing through a link to a folder deleted the
    // link's target.
    ScopedTempDir dir;
    ScopedTempDir outside;
    outside.Write("precious.jpg", "photo");
    outside.Write("album/inner.jpg", "photo");
    dir.Write("tree/file.txt", "x");
    ::symlink(outside.Path().c_str(), dir.File("tree/link-to-folder").c_str());
    ::symlink(outside.File("precious.jpg").c_str(), dir.File("tree/link-to-file").c_str());

    EXPECT_TRUE(DeleteDirectory(dir.WxFile("tree")));
    EXPECT_FALSE(FileExists(dir.File("tree")));
    EXPECT_EQ(ReadFileBytes(outside.File("precious.jpg")), "photo");
    EXPECT_EQ(ReadFileBytes(outside.File("album/inner.jpg")), "photo");

    // A link named as the folder itself is not a folder to empty.
    ::symlink(outside.Path().c_str(), dir.File("link").c_str());
    EXPECT_FALSE(DeleteDirectory(dir.WxFile("link")));
    // With a closing slash the system would resolve the link to its target, so the helper has to
    // notice the link in spite of it.
    EXPECT_FALSE(DeleteDirectory(dir.WxFile("link/")));
    EXPECT_EQ(ReadFileBytes(outside.File("precious.jpg")), "photo");
}

// The walk once stopped at the first entry it could not delete, leaving
// whatever came after it in the listing; it now goes on past it, and only
// what cannot go (and the folders holding it) is left.
TEST(DeleteDirectoryFaultTest, AnUndeletableEntryLeavesEverythingElseDeleted)
{
    ScopedTempDir dir;
    // Six files surround the locked folder, because its place in the listing is up to the file
    // system.
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        dir.Write(std::string("tree/") + name, name);
    dir.Write("tree/locked/kept", "k");
    LockedFolder lock(dir.File("tree/locked"));
    if (!lock.IsLocked())
        GTEST_SKIP() << lock.WhyNot();

    EXPECT_FALSE(DeleteDirectory(dir.WxFile("tree")));

    // Comparing the whole listing shows that all six files went, wherever the locked folder stood
    // among them.
    EXPECT_EQ(ListingOrder(dir.File("tree")), std::vector<std::string>{"locked"});
    EXPECT_TRUE(FileExists(dir.File("tree/locked/kept")));
}

TEST(PathTest, NormalizeAndResolveTable)
{
    ScopedEnv home("HOME", "/home/anna");
    const wxString cwd = wxGetCwd();
    // The expected text is a wxString because the last row is put together from the current folder
    // at run time.
    struct Case { const char* base; const char* path; wxString expected; };
    // The folders need not exist. "../pics/../x.vl" from /data/books goes up to /data, into pics
    // and back out, giving /data/x.vl. Going up from the root stays at the root, and a path ending
    // in ".", ".." or "~" gives a folder with a closing slash.
    const Case cases[] = {
        {"/data/books", "x.vl", "/data/books/x.vl"},
        {"/data/books/", "./x.vl", "/data/books/x.vl"},
        {"/data/books", "../pics/../x.vl", "/data/x.vl"},
        {"/data/books", ".", "/data/books/"},
        {"/data/books", "..", "/data/"},
        {"/data", "../../..", "/"},
        {"/data/books", "~", "/home/anna/"},
        {"/data/books", "~/Bilder/a.jpg", "/home/anna/Bilder/a.jpg"},
        {"/data/books", "/abs/./y.jpg", "/abs/y.jpg"},   // an absolute path ignores the base
        {"/data/books", "//abs//pics/../../../y.jpg", "/y.jpg"},
        {"/data/books", "/abs/pics/", "/abs/pics/"},
        {"/data/books", "/", "/"},
        {"/data/books", "/abs/..", "/"},
        {"~/books", "a.vl", "/home/anna/books/a.vl"},
        // Paths from books and templates are never environment-expanded.
        {"/data/books", "$HOME/x", "/data/books/$HOME/x"},
        {"/data/books", "${HOME}/x", "/data/books/${HOME}/x"},
        {"/data/books", "%HOME%/x", "/data/books/%HOME%/x"},
        {"relative", "x", cwd + "/relative/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(wxString::FromUTF8(c.base), wxString::FromUTF8(c.path)), c.expected)
            << c.base << " + " << c.path;

    // A relative path starts at the current folder; b is cancelled by the ".." after it.
    EXPECT_EQ(NormalizePath(wxS("a/./b/../c")), cwd + "/a/c");
    EXPECT_EQ(NormalizePath(wxS("~/x/..")), wxS("/home/anna/"));
    EXPECT_EQ(NormalizePath(wxS("/$TMP/x")), wxS("/$TMP/x"));
    EXPECT_EQ(NormalizePath(wxString::FromUTF8("/Bilder/Müller/./ä.jpg")),
              wxString::FromUTF8("/Bilder/Müller/ä.jpg"));
}

TEST(CopyFileOverwriteTest, ReplacesTargetAndFailsSafely)
{
    ScopedTempDir dir;
    const std::string source = dir.Write("source.bin", std::string(150000, 's'));
    ::chmod(source.c_str(), 0640);
    const std::string target = dir.Write("target.bin", "old");

    EXPECT_TRUE(CopyFileOverwrite(dir.WxFile("source.bin"), dir.WxFile("target.bin")));
    EXPECT_EQ(ReadFileBytes(target), std::string(150000, 's'));
    struct stat st {};
    ::stat(target.c_str(), &st);
    // The permission bits come from the source, which was set to 0640 above.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Failed copies leave the old target.
    dir.Write("target.bin", "old");
    EXPECT_FALSE(CopyFileOverwrite(dir.WxFile("missing.bin"), dir.WxFile("target.bin")));
    dir.Write("folder/x", "x");
    EXPECT_FALSE(CopyFileOverwrite(dir.WxFile("folder"), dir.WxFile("target.bin")));
    EXPECT_EQ(ReadFileBytes(target), "old");
    // The three are source.bin, target.bin and folder; a fourth would be a leftover of a failed
    // copy.
    EXPECT_EQ(ListingOrder(dir.Path()).size(), 3u) << "no temporary file left";

    // The target need not exist beforehand.
    EXPECT_TRUE(CopyFileOverwrite(dir.WxFile("source.bin"), dir.WxFile("new.bin")));
    EXPECT_EQ(ReadFileBytes(dir.File("new.bin")), std::string(150000, 's'));
}

// A copy takes the target's name only whole: one that fails on the way
// (here at a file-size limit, as on a full disk) leaves neither the target
// nor its hidden unfinished name, and says why; a whole one leaves only the
// target.
TEST(CopyFileExclusiveTest, TheTargetNameOnlyForAWholeCopy)
{
    ScopedTempDir dir;
    dir.Write("source.jpg", std::string(200000, 's'));
    ::mkdir(dir.File("copies").c_str(), 0700);
    int error = 0;
    {
        // The limit of 65536 bytes is below the 200000 of the source, so the copy breaks off on
        // the way. The source is written before it, and the block ends it before the later copies,
        // which would fail too.
        FileSizeLimit limit(64 * 1024);
        EXPECT_EQ(ExclusiveCopy::kFailed,
                  CopyFileExclusive(dir.WxFile("source.jpg"), dir.WxFile("copies/a.jpg"), &error));
    }
    EXPECT_EQ(EFBIG, error);
    // The listing shows hidden names, so empty also rules out an unfinished copy.
    EXPECT_TRUE(ListingOrder(dir.File("copies")).empty());

    // A source that cannot be read is no failure of the target's side.
    error = -1;
    EXPECT_EQ(ExclusiveCopy::kFailed,
              CopyFileExclusive(dir.WxFile("missing.jpg"), dir.WxFile("copies/a.jpg"), &error));
    // The value was set to -1 before the call, so 0 shows that the call itself cleared it.
    EXPECT_EQ(0, error);

    EXPECT_EQ(ExclusiveCopy::kCopied,
              CopyFileExclusive(dir.WxFile("source.jpg"), dir.WxFile("copies/a.jpg")));
    // The same copy again: the name is now in use, which is reported apart from a failure.
    EXPECT_EQ(ExclusiveCopy::kTargetTaken,
              CopyFileExclusive(dir.WxFile("source.jpg"), dir.WxFile("copies/a.jpg")));
    EXPECT_EQ(std::vector<std::string>{"a.jpg"}, ListingOrder(dir.File("copies")));
    EXPECT_EQ(std::string(200000, 's'), ReadFileBytes(dir.File("copies/a.jpg")));
}

// Only the program's own unfinished copies are taken for such: a
// customer's hidden file of the same shape stays wherever it lies.
TEST(CopyFileExclusiveTest, UnfinishedCopyNames)
{
    const std::string longName = std::string(70, 'x') + ".jpg";
    // The long name has 74 characters and is recognised only when it was shortened before the work
    // name was made. The right shape is not enough either: sixteen letters that MakeWorkFileName
    // did not make for that name are refused.
    const struct {
        std::string name;
        bool unfinished;
    } kCases[] = {
        {MakeWorkFileName("Strand.jpg", ".part"), true},
        {MakeWorkFileName("a", ".part"), true},
        {MakeWorkFileName(ShortenForWorkFileName(longName), ".part"), true},
        // Bound to a name it does not keep.
        {MakeWorkFileName(longName, ".part"), false},
        {MakeWorkFileName("Strand.jpg", ".part").substr(1), false}, // not hidden
        {MakeWorkFileName("Strand.jpg", ""), false}, // a safe writer's temporary file
        {".Strand.jpg.Ab3dE9xZ.part", false},
        {".Strand.jpg.download.part", false},
        {".Strand.jpg.abcdefghijklmnop.part", false},
        {"..abcdefghijklmnop.part", false}, // no name before the letters
        {".hidden", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.unfinished, IsUnfinishedCopyName(c.name.c_str())) << c.name;
}

TEST(DiskAndFontsTest, FreeSpaceAndFontFolders)
{
    ScopedTempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    FreshTempCache fresh;
    EXPECT_GT(GetFreeDiskSpaceMB(), 0u);

    // Kept as a reference, so that the last line can compare addresses: a second call must return
    // the same list, not an equal copy.
    const wxArrayString& fonts = GetFontDirectories();
    ASSERT_FALSE(fonts.empty());
    bool dejaVu = false;
    for (const wxString& folder : fonts) {
        EXPECT_TRUE(folder.StartsWith(wxS("/")) && folder.EndsWith(wxS("/"))) << folder;
        // One folder holding the font is enough, so the answers are joined with "or"; the machine
        // running the test needs DejaVu installed.
        dejaVu |= wxFileExists(folder + "DejaVuSans.ttf");
    }
    EXPECT_TRUE(dejaVu) << "the DejaVu folder is one of fontconfig's sub-folders";
    EXPECT_EQ(&GetFontDirectories(), &fonts);
}
