#include "foundation/SafeFileWriter.h"

#include "foundation/HashStream.h"
#include "foundation/platform/WorkFileNames.h"

#include "tests/foundation/LockedFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// The entries of `folder` other than `known`.
std::set<std::string> Others(const std::string& folder, const std::set<std::string>& known)
{
    std::set<std::string> others;
    for (const std::string& name : Entries(folder))
        if (!known.count(name))
            others.insert(name);
    return others;
}

unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(SafeFileWriterTest, WritesBesideTheTargetAndReplacesItOnlyOnCommit)
{
    ScopedTempDir dir;
    const std::string target = dir.Write("book.vl", "old content");

    SafeFileWriter writer(dir.WxFile("book.vl"));
    ASSERT_TRUE(writer.IsOk());
    ASSERT_TRUE(writer.Write(std::string("new content")));

    // Before the commit: the target is untouched and one hidden temporary
    // file sits beside it.
    EXPECT_EQ(ReadFileBytes(target), "old content");
    const std::set<std::string> temps = Others(dir.Path(), {"book.vl"});
    ASSERT_EQ(temps.size(), 1u);
    const std::string temp = *temps.begin();
    EXPECT_EQ(temp.rfind(".book.vl.", 0), 0u) << temp;
    EXPECT_EQ(ModeOf(dir.File(temp)), 0600u);

    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFileBytes(target), "new content");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"book.vl"}));
    EXPECT_FALSE(writer.Commit()) << "a writer commits once";
    EXPECT_EQ(ReadFileBytes(target), "new content");
}

// An order copied into a folder must never overwrite a file there, also one
// that turns up while the copy is written, nor a link of that name; a
// refused commit leaves nothing of its own behind.
TEST(SafeFileWriterTest, CommitNewNeverReplacesAName)
{
    ScopedTempDir dir;
    ASSERT_EQ(::symlink("nowhere", dir.File("link.dat").c_str()), 0);
    for (const char* name : {"order.dat", "link.dat"}) {
        SafeFileWriter writer(dir.WxFile(name));
        ASSERT_TRUE(writer.Write(std::string("new content")));
        if (std::string(name) == "order.dat")
            dir.Write(name, "came meanwhile");
        EXPECT_FALSE(writer.CommitNew()) << name;
    }
    EXPECT_EQ(ReadFileBytes(dir.File("order.dat")), "came meanwhile");
    EXPECT_EQ(fs::read_symlink(dir.File("link.dat")), "nowhere");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"order.dat", "link.dat"}));

    SafeFileWriter fresh(dir.WxFile("new.dat"));
    ASSERT_TRUE(fresh.Write(std::string("new content")));
    ASSERT_TRUE(fresh.CommitNew());
    EXPECT_EQ(ReadFileBytes(dir.File("new.dat")), "new content");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"order.dat", "link.dat", "new.dat"}));
}

TEST(SafeFileWriterTest, TemporaryNamesAreUnpredictable)
{
    ScopedTempDir dir;
    SafeFileWriter first(dir.WxFile("prefs.xml"));
    const std::set<std::string> one = Entries(dir.Path());
    SafeFileWriter second(dir.WxFile("prefs.xml"));
    const std::set<std::string> two = Others(dir.Path(), one);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_NE(*one.begin(), *two.begin());
    // Work file names of the target: random, and proof that the program
    // made them for it.
    EXPECT_TRUE(IsWorkFileName(*one.begin(), "prefs.xml", "")) << *one.begin();
    EXPECT_TRUE(IsWorkFileName(*two.begin(), "prefs.xml", "")) << *two.begin();
}

TEST(SafeFileWriterTest, NewFileIsCreatedAndLargeWritesArriveWhole)
{
    ScopedTempDir dir;
    std::string content;
    for (int i = 0; i < 200000; ++i)
        content += static_cast<char>('a' + i % 26);

    SafeFileWriter writer(dir.WxFile("big.bin"));
    ASSERT_TRUE(writer.Write(content.data(), 10));                 // into the buffer
    ASSERT_TRUE(writer.Write(content.data() + 10, 100000));        // larger than the buffer
    ASSERT_TRUE(writer.Write(content.data() + 100010, 99990));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFileBytes(dir.File("big.bin")), content);
}

TEST(SafeFileWriterTest, StreamWritesThroughTheWriter)
{
    ScopedTempDir dir;
    SafeFileWriter writer(dir.WxFile("out.xml"));
    wxOutputStream& stream = writer.GetStream();
    stream.Write("<a/>", 4);
    EXPECT_TRUE(stream.IsOk());
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFileBytes(dir.File("out.xml")), "<a/>");
}

TEST(SafeFileWriterTest, DestroyedWithoutCommitLeavesTheOldTarget)
{
    ScopedTempDir dir;
    const std::string target = dir.Write("book.vl", "old content");
    {
        SafeFileWriter writer(dir.WxFile("book.vl"));
        ASSERT_TRUE(writer.Write(std::string(100000, 'x')));
    }
    EXPECT_EQ(ReadFileBytes(target), "old content");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"book.vl"}));
}

TEST(SafeFileWriterTest, FailedWriteLeavesTheOldTarget)
{
    // A failed save must leave the old file byte-identical and no temporary file.
    ScopedTempDir dir;
    const std::string target = dir.Write("book.vl", "old content");
    SafeFileWriter writer(dir.WxFile("book.vl"));
    {
        FileSizeLimit limit(4096);
        writer.Write(std::string(200000, 'x'));
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_FALSE(writer.IsOk());
    EXPECT_EQ(EFBIG, writer.GetErrorNumber()) << "the reason is kept";
    EXPECT_FALSE(writer.Write(std::string("more")));
    EXPECT_EQ(ReadFileBytes(target), "old content");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"book.vl"}));

    // Buffered bytes that cannot be handed on when the file is committed
    // fail the save as well.
    SafeFileWriter second(dir.WxFile("book.vl"));
    ASSERT_TRUE(second.Write(std::string(8000, 'y')));
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(second.Commit());
    }
    EXPECT_FALSE(second.IsOk());
    EXPECT_FALSE(second.Commit());
    EXPECT_EQ(ReadFileBytes(target), "old content");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"book.vl"}));
}

TEST(SafeFileWriterTest, UnusableFolderFailsWithoutTouchingAnything)
{
    ScopedTempDir dir;
    dir.Write("plain-file", "not a folder");
    const std::string cases[] = {
        dir.File("plain-file/book.vl"),   // the "folder" is a file
        dir.File("missing/book.vl"),      // the folder does not exist
        dir.File("folder-as-target/"),    // no file name at all
    };
    for (const std::string& target : cases) {
        SafeFileWriter writer(wxString::FromUTF8(target));
        EXPECT_FALSE(writer.IsOk()) << target;
        EXPECT_FALSE(writer.Write(std::string("x"))) << target;
        EXPECT_FALSE(writer.Commit()) << target;
    }
    EXPECT_EQ(ReadFileBytes(dir.File("plain-file")), "not a folder");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"plain-file"}));
}

TEST(SafeFileWriterFaultTest, UnwritableFolderLeavesTheOldTarget)
{
    ScopedTempDir dir;
    const std::string target = dir.Write("locked/book.vl", "old content");
    LockedFolder lock(dir.File("locked"));
    if (!lock.IsLocked())
        GTEST_SKIP() << lock.WhyNot();
    SafeFileWriter writer(dir.WxFile("locked/book.vl"));
    EXPECT_FALSE(writer.Write(std::string("new")));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(ReadFileBytes(target), "old content");
    EXPECT_EQ(Entries(dir.File("locked")), std::set<std::string>({"book.vl"}));
}

TEST(SafeFileWriterTest, TargetThatIsAFolderIsNotReplaced)
{
    ScopedTempDir dir;
    dir.Write("book.vl/inside", "kept");
    SafeFileWriter writer(dir.WxFile("book.vl"));
    ASSERT_TRUE(writer.Write(std::string("new")));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(ReadFileBytes(dir.File("book.vl/inside")), "kept");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>({"book.vl"}));
}

TEST(SafeFileWriterTest, PermissionsOfTheSavedFile)
{
    ScopedTempDir dir;
    const mode_t mask = ::umask(022);

    SafeFileWriter::WriteFile(dir.WxFile("new.txt"), "a", 1);
    EXPECT_EQ(ModeOf(dir.File("new.txt")), 0644u) << "a new file: 0666 less the umask";

    dir.Write("kept.txt", "old");
    ::chmod(dir.File("kept.txt").c_str(), 0640);
    SafeFileWriter::WriteFile(dir.WxFile("kept.txt"), "b", 1);
    EXPECT_EQ(ModeOf(dir.File("kept.txt")), 0640u) << "a replaced file keeps its mode";

    // Moved away by someone else before the commit: the new file still
    // takes its mode.
    dir.Write("moved.txt", "old");
    ::chmod(dir.File("moved.txt").c_str(), 0600);
    SafeFileWriter moved(dir.WxFile("moved.txt"));
    moved.Write(std::string("new"));
    ASSERT_EQ(::rename(dir.File("moved.txt").c_str(), dir.File("moved.bak").c_str()), 0);
    ASSERT_TRUE(moved.Commit());
    EXPECT_EQ(ModeOf(dir.File("moved.txt")), 0600u) << "the mode of the file moved away";

    SafeFileWriter program(dir.WxFile("program"));
    program.Write(std::string("#!/bin/sh\n"));
    program.SetFileMode(0755);
    ASSERT_TRUE(program.Commit());
    EXPECT_EQ(ModeOf(dir.File("program")), 0755u);

    ::umask(mask);
}

// A commit that keeps the previous file as a backup in another folder (as a
// picture folder holds it), on file systems that refuse one step or another:
// the older backup gives way only once the new file is in place, and no
// hidden name is left behind.
TEST(SafeFileWriterTest, CommitKeepingPreviousReplacesTheBackupOnlyAfterTheTarget)
{
    using W = SafeFileWriter;
    struct Case {
        const char* what;
        unsigned refused;
        bool committed;
        const char* target;
        const char* backup;
    };
    const Case kCases[] = {
        {"every step works", 0, true, "neu", "alt"},
        {"no second names: the previous file moves aside", W::kLinkStep, true, "neu", "alt"},
        {"the backup's name is refused", W::kBackupStep, true, "neu", "älter"},
        {"moved aside, and the backup's name is refused", W::kLinkStep | W::kBackupStep, true,
         "neu", "älter"},
        {"the new file cannot be written out", W::kSyncStep, false, "alt", "älter"},
        {"the previous file can neither be kept nor moved aside", W::kLinkStep | W::kMoveStep,
         false, "alt", "älter"},
        {"the new file cannot take the target's place", W::kReplaceStep, false, "alt", "älter"},
        {"moved aside, and the new file cannot take the target's place",
         W::kLinkStep | W::kReplaceStep, false, "alt", "älter"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        dir.Write("buch.vl", "alt");
        dir.Write("bilder/buch.vorher.vl", "älter");
        SafeFileWriter writer(dir.WxFile("buch.vl"));
        writer.Write(std::string("neu"));
        W::SetFailingStepsForTesting(c.refused);
        const bool committed = writer.CommitKeepingPrevious(dir.WxFile("bilder/buch.vorher.vl"));
        W::SetFailingStepsForTesting(0);
        EXPECT_EQ(c.committed, committed);
        EXPECT_EQ(c.target, ReadFileBytes(dir.File("buch.vl")));
        EXPECT_EQ(c.backup, ReadFileBytes(dir.File("bilder/buch.vorher.vl")));
        EXPECT_EQ((std::set<std::string>{"bilder", "buch.vl"}), Entries(dir.Path()));
        EXPECT_EQ((std::set<std::string>{"buch.vorher.vl"}), Entries(dir.File("bilder")));
    }

    // Nothing to keep: no backup appears.
    ScopedTempDir dir;
    SafeFileWriter first(dir.WxFile("neu.vl"));
    first.Write(std::string("eins"));
    ASSERT_TRUE(first.CommitKeepingPrevious(dir.WxFile("neu.vorher.vl")));
    EXPECT_EQ((std::set<std::string>{"neu.vl"}), Entries(dir.Path()));

    // A backup that is another name of the target: the previous content
    // stays there, and the hidden name goes too.
    ASSERT_EQ(0, ::link(dir.File("neu.vl").c_str(), dir.File("neu.vorher.vl").c_str()));
    SafeFileWriter second(dir.WxFile("neu.vl"));
    second.Write(std::string("zwei"));
    ASSERT_TRUE(second.CommitKeepingPrevious(dir.WxFile("neu.vorher.vl")));
    EXPECT_EQ("zwei", ReadFileBytes(dir.File("neu.vl")));
    EXPECT_EQ("eins", ReadFileBytes(dir.File("neu.vorher.vl")));
    EXPECT_EQ((std::set<std::string>{"neu.vl", "neu.vorher.vl"}), Entries(dir.Path()));
}

// What a commit killed between its steps leaves beside the target, tidied
// by the next writer of the target: temporary files go; the previous file,
// left only under its hidden second name, becomes the backup when it is
// newer than the one there, or the target again when the target is gone;
// what belongs to other targets, and the customer's own hidden files of the
// same shape, stay.
TEST(SafeFileWriterTest, TidyingWhatAnInterruptedCommitLeft)
{
    // Names in the table: "A" and "B" stand for two work file names of the
    // target (as two killed commits left them), "O" for one of another
    // target; what follows is appended, except that ".vorher" makes the
    // name of a previous version kept for the target's content ("neu" when
    // the target is missing), ".fremd" one kept for another file's content
    // (another copy of the book, copied beside this one) and ".ohne" one
    // kept without such letters, as older versions kept them.
    const std::string nameA = MakeWorkFileName("buch.vl", "");
    const std::string nameB = MakeWorkFileName("buch.vl", "");
    const std::string nameO = MakeWorkFileName("anders.vl", "");
    const auto digest = [](const std::string& content) {
        HashStream hash;
        hash.Write(content.data(), content.size());
        return std::string(hash.GetDigest().utf8_str());
    };
    const auto expand = [&](const std::string& name, const char* target) {
        std::string work;
        switch (name[0]) {
        case 'A': work = nameA; break;
        case 'B': work = nameB; break;
        case 'O': work = nameO; break;
        default: return name;
        }
        const std::string rest = name.substr(1);
        if (rest == ".vorher")
            return work + "." + MakeIdentityLetters(work, digest(target ? target : "neu")) +
                   ".vorher";
        if (rest == ".fremd")
            return work + "." + MakeIdentityLetters(work, digest("anders")) + ".vorher";
        if (rest == ".ohne")
            return work + ".vorher";
        return work + rest;
    };
    struct Left {
        const char* name;
        const char* content;  // null: a second name of the target
        time_t modified;
    };
    struct Case {
        const char* what;
        const char* target; // null: none
        std::vector<Left> left;
        const char* expectedTarget;
        const char* expectedBackup;
        std::set<std::string> remaining; // besides the target and "bilder"
    };
    const Case kCases[] = {
        {"a temporary file, never committed", "alt", {{"A", "halb", 300}}, "alt", "älter", {}},
        {"killed before the swap, the previous file linked aside", "alt",
         {{"A", "neu", 300}, {"A.vorher", nullptr, 200}}, "alt", "älter", {}},
        {"killed between the swap and the backup's name", "neu", {{"A.vorher", "alt", 200}},
         "neu", "alt", {}},
        {"moved aside and killed before the swap", nullptr,
         {{"A", "neu", 300}, {"A.vorher", "alt", 200}}, "alt", "älter", {}},
        {"two interrupted commits: the newer previous version wins", "neu",
         {{"A.vorher", "alt", 200}, {"B.vorher", "uralt", 150}}, "neu", "alt", {}},
        {"a previous version older than the backup", "neu", {{"A.vorher", "uralt", 50}}, "neu",
         "älter", {}},
        // A previous version was taken by its name alone, even one kept
        // beside another copy of the book and copied here.
        {"a previous version of another file stays", "neu", {{"A.fremd", "alt", 200}}, "neu",
         "älter", {"A.fremd"}},
        {"a previous version that proves nothing stays", "neu", {{"A.ohne", "alt", 200}}, "neu",
         "älter", {"A.ohne"}},
        {"moved aside without proof and killed before the swap", nullptr,
         {{"A", "neu", 300}, {"A.ohne", "alt", 200}}, "alt", "älter", {}},
        // A normal save used to take every ".<book>.<six letters>" for its
        // temporary file, and ".<book>.<six letters>.vorher" for a
        // previous version.
        {"other files stay", "alt",
         {{"O", "x", 300},
          {"O.vorher", "x", 300},
          {"buch.vl.Ab12Cd", "x", 300},
          {".buch.vl.backup", "x", 300},
          {".buch.vl.kopie1.vorher", "x", 300},
          {".buch.vl.Ab12Cd", "x", 300},
          {".buch.vl.abcdefghijklmnop", "x", 300},
          {".buch.vl.abcdefghijklmnop.vorher", "x", 300},
          {"A.alt", "x", 300}},
         "alt", "älter",
         {"O", "O.vorher", "buch.vl.Ab12Cd", ".buch.vl.backup", ".buch.vl.kopie1.vorher",
          ".buch.vl.Ab12Cd", ".buch.vl.abcdefghijklmnop", ".buch.vl.abcdefghijklmnop.vorher",
          "A.alt"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        const std::string target = dir.File("buch.vl");
        const std::string backup = dir.Write("bilder/buch.vorher.vl", "älter");
        SetModificationTime(backup, 100);
        if (c.target)
            SetModificationTime(dir.Write("buch.vl", c.target), 400);
        for (const Left& left : c.left) {
            const std::string name = expand(left.name, c.target);
            if (left.content)
                SetModificationTime(dir.Write(name, left.content), left.modified);
            else
                ASSERT_EQ(0, ::link(target.c_str(), dir.File(name).c_str()));
        }
        SafeFileWriter::TidyInterrupted(dir.WxFile("buch.vl"), dir.WxFile("bilder/buch.vorher.vl"));
        EXPECT_EQ(c.expectedTarget, ReadFileBytes(target));
        EXPECT_EQ(c.expectedBackup, ReadFileBytes(backup));
        std::set<std::string> expected;
        for (const std::string& name : c.remaining)
            expected.insert(expand(name, c.target));
        expected.insert({"bilder", "buch.vl"});
        EXPECT_EQ(expected, Entries(dir.Path()));
        EXPECT_EQ((std::set<std::string>{"buch.vorher.vl"}), Entries(dir.File("bilder")));
    }
}

// A name longer than a work file's name keeps is cut there, and another
// target's name may begin alike: each target's tidy takes its own work
// files, the previous version a kill left included, and leaves the other's.
// The previous version of a long name used to stay hidden for good.
TEST(SafeFileWriterTest, TidyingALongNameTakesItsOwnWorkFilesOnly)
{
    ScopedTempDir dir;
    const std::string stem(70, 'x');
    const std::string first = stem + "-eins.vl";
    const std::string second = stem + "-zwei.vl";
    SetModificationTime(dir.Write(first, "eins neu"), 400);
    SetModificationTime(dir.Write(second, "zwei"), 400);
    const auto keptFor = [](const std::string& temp, const std::string& content) {
        HashStream hash;
        hash.Write(content.data(), content.size());
        return temp + "." + MakeIdentityLetters(temp, std::string(hash.GetDigest().utf8_str())) +
               ".vorher";
    };
    const std::string firstTemp = MakeWorkFileName(first, "");
    const std::string firstKept = keptFor(MakeWorkFileName(first, ""), "eins neu");
    const std::string secondTemp = MakeWorkFileName(second, "");
    const std::string secondKept = keptFor(MakeWorkFileName(second, ""), "zwei");
    ASSERT_EQ(firstTemp.substr(0, 66), secondTemp.substr(0, 66)) << "both cut alike";
    dir.Write(firstTemp, "halb");
    SetModificationTime(dir.Write(firstKept, "eins alt"), 200);
    dir.Write(secondTemp, "halb");
    SetModificationTime(dir.Write(secondKept, "zwei alt"), 200);

    SafeFileWriter::TidyInterrupted(dir.WxFile(first), dir.WxFile("eins.vorher.vl"));
    EXPECT_EQ("eins neu", ReadFileBytes(dir.File(first)));
    EXPECT_EQ("eins alt", ReadFileBytes(dir.File("eins.vorher.vl")));
    EXPECT_EQ((std::set<std::string>{first, second, "eins.vorher.vl", secondTemp, secondKept}),
              Entries(dir.Path()));

    // And a commit of the long name goes through its hidden names too.
    SafeFileWriter writer(dir.WxFile(first));
    writer.Write(std::string("eins neuer"));
    ASSERT_TRUE(writer.CommitKeepingPrevious(dir.WxFile("eins.vorher.vl")));
    EXPECT_EQ("eins neu", ReadFileBytes(dir.File("eins.vorher.vl")));
    EXPECT_EQ((std::set<std::string>{first, second, "eins.vorher.vl", secondTemp, secondKept}),
              Entries(dir.Path()));
}

TEST(SafeFileWriterTest, NonAsciiTargetName)
{
    ScopedTempDir dir;
    const wxString target = dir.WxPath() + wxString::FromUTF8("Fotobuch für Oma.vl");
    ASSERT_TRUE(SafeFileWriter::WriteFile(target, "ok", 2));
    EXPECT_EQ(ReadFileBytes(dir.File("Fotobuch für Oma.vl")), "ok");
}
