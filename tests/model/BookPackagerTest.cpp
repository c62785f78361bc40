// The three book packagers: where pictures go and under which names the
// book file records them, the folder clean-up after a save, the numbered
// pictures of an order and the temporary pictures every packager owns.

#include "foundation/ProgressMonitor.h"
#include "foundation/platform/TempFolder.h"
#include "foundation/platform/WorkFileNames.h"
#include "model/PicturePaths.h"
#include "model/SimpleBookPackager.h"
#include "model/SubdirBookPackager.h"
#include "model/TransferBookPackager.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <vector>

namespace {

const char kCopyError[] = "Bild kann nicht kopiert werden.";

// Gives -1 when stat fails, which differs from the time the clash test expects, so a copy that was
// not made cannot pass there.
time_t ModificationTime(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mtime : time_t(-1);
}

// A picture folder beside a source folder with the pictures to copy.
struct FolderFixture {
    // The member dir is constructed before this body runs, although it is declared last, so its
    // paths can be used here. The packager tests count on both folders being there.
    FolderFixture()
    {
        mkdir(dir.File("src").c_str(), 0700);
        mkdir(dir.File("book.vl-Dateien").c_str(), 0700);
    }
    std::string Source(const std::string& name, const std::string& bytes = "picture")
    {
        return dir.Write("src/" + name, bytes);
    }
    // Builds the path without creating anything, so it also serves for files that must not exist.
    // With an empty name the result ends in a slash, which the backup test cuts off.
    std::string InFolder(const std::string& name) const
    {
        return dir.File("book.vl-Dateien/" + name);
    }
    wxString Folder() const { return dir.WxFile("book.vl-Dateien"); }

    ScopedTempDir dir;
};

// Keeps the messages in the order they arrive, so a test can compare the whole sequence at once.
class RecordingMonitor : public ProgressMonitor {
public:
    void SetMessage(const wxString& text) override { messages.push_back(text); }
    std::vector<wxString> messages;
};

} // namespace

TEST(PicturePathsTest, SplitsNativeAndWindowsPaths)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder loses its last separator, and a bare name has an empty folder. For "D:a.jpg" the
    // drive is in neither part, so joining the two parts does not always give the path back.
    const Case kCases[] = {
        {"/home/erika/Bilder/Strand.jpg", "/home/erika/Bilder", "Strand.jpg"},
        {"Strand.jpg", "", "Strand.jpg"},
        {"D:\\Fotos\\2019\\a.jpg", "D:\\Fotos\\2019", "a.jpg"},
        {"D:a.jpg", "", "a.jpg"},
        {"\\\\server\\share/b.jpg", "\\\\server\\share", "b.jpg"},
        // A '\' anywhere makes the path a Windows one, split there too.
        {"/home/erika/back\\slash.jpg", "/home/erika/back", "slash.jpg"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.folder, GetPictureFolder(c.path));
        EXPECT_EQ(c.name, GetPictureFileName(c.path));
    }
    // A slash is added only where the folder does not already end in one. A Windows folder is
    // joined with '/' as well, a mix the splitting accepts, as the "\\server\share/b.jpg" case
    // shows.
    EXPECT_EQ("/a/b.jpg", JoinPicturePath("/a/", "b.jpg"));
    EXPECT_EQ("/a/b.jpg", JoinPicturePath("/a", "b.jpg"));
    EXPECT_EQ("E:\\Bilder/b.jpg", JoinPicturePath("E:\\Bilder", "b.jpg"));
}

TEST(SimpleBookPackagerTest, RecordsPathOrBareName)
{
    SimpleBookPackager nameOnly(true, "Vellora", "1.0");
    SimpleBookPackager withPath(false, "Vellora", "1.0");
    const wxString path = "/home/erika/Bilder/Strand.jpg";
    EXPECT_EQ("Strand.jpg", nameOnly.AddImage(path, path, false));
    EXPECT_EQ(path, withPath.AddImage(path, path, false));
    // The recorded name comes from the first path, split as a Windows one; the "x" it is shown
    // under does not appear in the answer.
    EXPECT_EQ("Strand.jpg", nameOnly.AddImage("C:\\Bilder\\Strand.jpg", "x", true));
    EXPECT_FALSE(nameOnly.IsForTransfer());
    EXPECT_FALSE(nameOnly.ExportsImages());
    EXPECT_FALSE(nameOnly.ExportsTexts());
    EXPECT_EQ("Vellora", nameOnly.GetCreatorName());
    EXPECT_EQ("1.0", nameOnly.GetCreatorVersion());
    EXPECT_FALSE(nameOnly.GetErrors().HasErrors());
}

TEST(SubdirBookPackagerTest, PictureInsideTheFolderIsRecordedNotCopied)
{
    FolderFixture f;
    const std::string inside = f.dir.Write("book.vl-Dateien/Strand.jpg", "inside");
    // The folder is given with a closing slash here and without one in the other tests; the
    // picture has to count as inside either way.
    SubdirBookPackager packager(f.Folder() + "/", "Vellora", "1.0");
    const wxString path = wxString::FromUTF8(inside);
    EXPECT_EQ(path, packager.AddImage(path, "/old/Strand.jpg", false));
    // Strand.jpg is taken in the folder, so a needless copy would have been stored as
    // Strand-2.jpg.
    EXPECT_FALSE(FileExists(f.InFolder("Strand-2.jpg")));
    EXPECT_FALSE(packager.GetErrors().HasErrors());
}

// Only a native path right inside the folder is recorded where it is.
TEST(SubdirBookPackagerTest, WhatCountsAsInsideTheFolder)
{
    FolderFixture f;
    struct Case {
        std::string name; // below the book's folder
        bool inPlace;
    };
    // The names around the folder's own catch a comparison by prefix: "book.vl-Dateien2" begins
    // with the folder's name, and "book.vl-Datei" is the beginning of it. A subfolder does not
    // count as inside either.
    const Case kCases[] = {
        {"book.vl-Dateien/x.jpg", true},
        {"book.vl-Dateien/sub/x.jpg", false},
        {"book.vl-Dateien2/x.jpg", false},
        {"book.vl-Datei/x.jpg", false},
        {"book.vl-Dateien/a\\b.jpg", false}, // a Windows path: its name is "b.jpg"
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const size_t slash = c.name.rfind('/');
        // For the cases right in book.vl-Dateien the folder is there already and mkdir changes
        // nothing; it is needed for the other folders, which the fixture does not make.
        mkdir(f.dir.File(c.name.substr(0, slash)).c_str(), 0700);
        const wxString path = wxString::FromUTF8(f.dir.Write(c.name, "picture"));
        SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
        EXPECT_EQ(c.inPlace, packager.AddImage(path, path, false) == path);
        // A failed copy answers the given path too, just as a picture in place does, so the
        // comparison above means something only while there are no errors.
        EXPECT_FALSE(packager.GetErrors().HasErrors());
    }
}

// Every picture shown under the same name gets the same answer, whichever
// comes first: a picture in the folder answers its own path, a copy the
// copy's.
TEST(SubdirBookPackagerTest, PicturesShownUnderTheSameNameShareTheAnswer)
{
    FolderFixture f;
    f.dir.Write("book.vl-Dateien/a.jpg", "inside");
    f.dir.Write("book.vl-Dateien/b.jpg", "inside");
    f.dir.Write("book.vl-Dateien/old.jpg", "left over");
    const wxString a = wxString::FromUTF8(f.InFolder("a.jpg"));
    const wxString b = wxString::FromUTF8(f.InFolder("b.jpg"));
    // Has the same file name as the picture in the folder but other bytes and another path, so an
    // answer chosen by file name or by source could be told from one chosen by the shown name.
    const wxString elsewhere = wxString::FromUTF8(f.Source("a.jpg", "elsewhere"));
    const wxString source = wxString::FromUTF8(f.Source("c.jpg"));
    const wxString copy = wxString::FromUTF8(f.InFolder("c.jpg"));
    // One packager takes all the calls below, because the answers it has given under a shown name
    // must carry over to the later calls. Their order is part of the test.
    SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
    EXPECT_EQ(a, packager.AddImage(a, a, false));
    // Shown under a's path: a's answer, nothing copied.
    EXPECT_EQ(a, packager.AddImage(elsewhere, a, false));
    EXPECT_EQ(copy, packager.AddImage(source, source, false));
    EXPECT_EQ(b, packager.AddImage(b, b, false));
    // The same source as two calls before, now shown under b's path, gets b's answer: the shown
    // name decides, not the file behind it.
    EXPECT_EQ(b, packager.AddImage(elsewhere, b, false));
    // Shown first under a name a copy took, a picture in the folder gets the
    // copy.
    EXPECT_EQ(copy, packager.AddImage(b, source, false));
    EXPECT_FALSE(packager.GetErrors().HasErrors());
    // Finish removes what no answer named. a.jpg, b.jpg and c.jpg were answers and stay, while
    // old.jpg was in the folder but never recorded and goes.
    packager.Finish();

    EXPECT_FALSE(FileExists(f.InFolder("a-2.jpg")));
    EXPECT_FALSE(FileExists(f.InFolder("c-2.jpg")));
    EXPECT_TRUE(FileExists(f.InFolder("a.jpg")));
    EXPECT_TRUE(FileExists(f.InFolder("b.jpg")));
    EXPECT_TRUE(FileExists(f.InFolder("c.jpg")));
    EXPECT_FALSE(FileExists(f.InFolder("old.jpg")));
}

TEST(SubdirBookPackagerTest, SameDisplayNameIsStoredOnce)
{
    FolderFixture f;
    const wxString source = wxString::FromUTF8(f.Source("Strand.jpg"));
    SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
    const wxString first = packager.AddImage(source, source, false);
    EXPECT_EQ(wxString::FromUTF8(f.InFolder("Strand.jpg")), first);
    // The second call has to answer from the first. Copying again would find Strand.jpg taken and
    // leave a Strand-2.jpg beside it.
    EXPECT_EQ(first, packager.AddImage(source, source, false));
    EXPECT_FALSE(FileExists(f.InFolder("Strand-2.jpg")));
    EXPECT_EQ("picture", ReadFileBytes(f.InFolder("Strand.jpg")));
}

TEST(SubdirBookPackagerTest, ClashGetsNextFreeNumberAndSourceTime)
{
    FolderFixture f;
    f.dir.Write("book.vl-Dateien/Strand.jpg", "old one");
    f.dir.Write("book.vl-Dateien/Strand-2.jpg", "old two");
    const std::string source = f.Source("Strand.jpg", "new picture");
    // A fixed time long past cannot be mistaken for the moment the copy is made, so finding it on
    // the copy proves that it was carried over.
    SetModificationTime(source, 1500000000);

    SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
    const wxString stored =
        packager.AddImage(wxString::FromUTF8(source), wxString::FromUTF8(source), false);
    // Strand.jpg and Strand-2.jpg are both taken, so the numbering, which begins at 2, goes on to
    // Strand-3.jpg.
    EXPECT_EQ(wxString::FromUTF8(f.InFolder("Strand-3.jpg")), stored);
    EXPECT_EQ("new picture", ReadFileBytes(f.InFolder("Strand-3.jpg")));
    EXPECT_EQ(time_t(1500000000), ModificationTime(f.InFolder("Strand-3.jpg")));
    // The files already there are never overwritten.
    EXPECT_EQ("old one", ReadFileBytes(f.InFolder("Strand.jpg")));
    EXPECT_EQ("old two", ReadFileBytes(f.InFolder("Strand-2.jpg")));
}

TEST(SubdirBookPackagerTest, LinkInTheFolderIsTakenAsAClashNotFollowed)
{
    FolderFixture f;
    const std::string outside = f.dir.Write("outside.jpg", "keep me");
    // The link bears the very name the copy would get. Writing through it would change
    // outside.jpg, so the name has to count as taken and the copy becomes Strand-2.jpg.
    ASSERT_EQ(0, symlink(outside.c_str(), f.InFolder("Strand.jpg").c_str()));
    const std::string source = f.Source("Strand.jpg", "new");
    SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
    EXPECT_EQ(wxString::FromUTF8(f.InFolder("Strand-2.jpg")),
              packager.AddImage(wxString::FromUTF8(source), "a", false));
    EXPECT_EQ("keep me", ReadFileBytes(outside));
}

TEST(SubdirBookPackagerTest, StoredNameNeverLeavesTheFolder)
{
    FolderFixture f;
    // Windows paths from a book are split at '\' too, so only "x.jpg" is
    // joined to the folder.
    f.Source("x.jpg");
    struct Case {
        std::string path;
        std::string stored; // "" when the copy must fail
    };
    // The last parts of the failing paths are "..", "." and nothing, which joined to the folder
    // would name its parent or the folder itself. missing.jpg is a usable name, but there is no
    // file to copy.
    const Case kCases[] = {
        {f.dir.File("src/x.jpg"), f.InFolder("x.jpg")},
        {f.dir.File("src/.."), ""},
        {f.dir.File("src/."), ""},
        {f.dir.File("src/"), ""},
        {f.dir.File("src/missing.jpg"), ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        // Each case needs a packager of its own: after one failed copy a packager stops copying
        // and adds no more errors, which would hide the results of the later cases.
        SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
        const wxString path = wxString::FromUTF8(c.path);
        const wxString stored = packager.AddImage(path, path, false);
        if (c.stored.empty()) {
            // This has to be an ASSERT, since the next line reads the first error and must not run
            // on an empty list.
            ASSERT_EQ(1u, packager.GetErrors().GetCount());
            EXPECT_EQ(kCopyError, packager.GetErrors()[0]);
            // The element keeps its own picture.
            EXPECT_EQ(path, stored);
        } else {
            EXPECT_EQ(wxString::FromUTF8(c.stored), stored);
            EXPECT_FALSE(packager.GetErrors().HasErrors());
        }
    }
}

// A failed copy fails the save: it is said once, and the boxes after it
// neither copy nor add a line (a full disk gave one line per picture).
TEST(SubdirBookPackagerTest, FailedCopyIsSaidOnceAndRecordsNothing)
{
    FolderFixture f;
    const std::string source = f.Source("Strand.jpg");
    const std::string other = f.Source("Berg.jpg");
    // This folder is not created, so the first copy has nowhere to go and fails although the
    // source is there.
    SubdirBookPackager packager(f.dir.WxFile("no-such-folder"), "Vellora", "1.0");
    const wxString path = wxString::FromUTF8(source);
    EXPECT_EQ(path, packager.AddImage(path, path, false));
    ASSERT_EQ(1u, packager.GetErrors().GetCount());
    EXPECT_EQ(kCopyError, packager.GetErrors()[0]);
    EXPECT_EQ(path, packager.AddImage(path, path, false));
    const wxString second = wxString::FromUTF8(other);
    // Another picture under another name, so the silence does not come from an answer remembered
    // for the first one. It still gets its own path back, and the count stays at one.
    EXPECT_EQ(second, packager.AddImage(second, second, false));
    EXPECT_EQ(1u, packager.GetErrors().GetCount());
}

// The clean-up keeps what the backup shows as well as what the book shows:
// the backup opens with every picture. A backup that cannot be read keeps
// everything; unfinished copies a killed save left go.
TEST(SubdirBookPackagerTest, FinishKeepsThePicturesOfTheBackup)
{
    // The backup names pictures in three ways: after the numbers of a background, by a path in the
    // folder and by a Windows path. Two of the paths lead elsewhere, yet the files of those names
    // in the folder stay, so the last part of a path is what counts. Herz.jpg is named only by a
    // GraphicsElement and is not kept for that.
    const std::string backupOf = R"(<?xml version="1.0" encoding="UTF-8"?>
<Book version="2"><Pages><Page background="custom:0,0,0,0,0:/alt/Hintergrund.jpg">
<ImageElement file="%s/Strand.jpg"/><BackgroundElement file="D:\Alte Bilder\Wiese.jpg"/>
<GraphicsElement file="Herz.jpg"/></Page></Pages></Book>)";
    const struct {
        const char* what;
        std::string backup; // "": none; "%s" stands for the folder
        std::set<std::string> kept;
    } kCases[] = {
        {"no backup", "", {"Neu.jpg"}},
        {"a backup", backupOf,
         {"Neu.jpg", "Strand.jpg", "Wiese.jpg", "Hintergrund.jpg"}},
        {"a damaged backup", "<Book><Pages><ImageElement file=",
         {"Neu.jpg", "Strand.jpg", "Wiese.jpg", "Hintergrund.jpg", "Herz.jpg", "Alt.jpg"}},
    };
    // A copy a killed save left unfinished, and one of the customer's own
    // files named alike.
    const std::string unfinished = MakeWorkFileName("Neu.jpg", ".part");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, because Finish deletes files and the next case needs the
        // full set again.
        FolderFixture f;
        for (const std::string& name : {std::string("Strand.jpg"), std::string("Wiese.jpg"),
                                        std::string("Hintergrund.jpg"), std::string("Herz.jpg"),
                                        std::string("Alt.jpg"), unfinished,
                                        std::string(".Neu.jpg.Ab3dE9xZ.part"),
                                        std::string(".eigenes")})
            f.dir.Write("book.vl-Dateien/" + name, "picture");
        if (!c.backup.empty()) {
            std::string text = c.backup;
            // Only the readable backup has the "%s". It is replaced by the folder's path without
            // its closing slash, since the text goes on with "/Strand.jpg".
            const size_t at = text.find("%s");
            if (at != std::string::npos)
                text.replace(at, 2, f.InFolder("").substr(0, f.InFolder("").size() - 1));
            f.dir.Write("book.vl-Dateien/book.vorher.vl", text);
        }
        SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
        // The path is set even when no backup was written. A missing backup therefore keeps
        // nothing extra, so that only Neu.jpg is left, while one that is there but damaged keeps
        // all the pictures. It has to be set before Finish, which does the clean-up.
        packager.SetBackupPath(wxString::FromUTF8(f.InFolder("book.vorher.vl")));
        const wxString source = wxString::FromUTF8(f.Source("Neu.jpg"));
        packager.AddImage(source, source, false);
        packager.Finish();

        std::set<std::string> left;
        for (const char* name : {"Strand.jpg", "Wiese.jpg", "Hintergrund.jpg", "Herz.jpg",
                                 "Alt.jpg", "Neu.jpg"}) {
            // Only the six picture names are looked up, so the set can be compared with the
            // expected one. The backup and the hidden files do not get into it.
            if (FileExists(f.InFolder(name)))
                left.insert(name);
        }
        EXPECT_EQ(c.kept, left);
        EXPECT_FALSE(FileExists(f.InFolder(unfinished)));
        // This name also begins with a dot and the picture's name and ends in ".part", so neither
        // is enough to take a file for an unfinished copy.
        EXPECT_TRUE(FileExists(f.InFolder(".Neu.jpg.Ab3dE9xZ.part")));
        EXPECT_TRUE(FileExists(f.InFolder(".eigenes")));
    }
}

// A save that failed takes back the copies it made, and only those.
TEST(SubdirBookPackagerTest, AbandonRemovesTheCopiesOfThisSave)
{
    FolderFixture f;
    const std::string inside = f.dir.Write("book.vl-Dateien/Strand.jpg", "inside");
    SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
    const wxString kept = wxString::FromUTF8(inside);
    packager.AddImage(kept, kept, false);
    const wxString source = wxString::FromUTF8(f.Source("Strand.jpg", "new"));
    EXPECT_EQ(wxString::FromUTF8(f.InFolder("Strand-2.jpg")),
              packager.AddImage(source, source, false));
    // Called in place of Finish. Strand-2.jpg was made by this packager and goes; Strand.jpg was
    // recorded too, but it was in the folder before and must stay.
    packager.Abandon();
    EXPECT_FALSE(FileExists(f.InFolder("Strand-2.jpg")));
    EXPECT_EQ("inside", ReadFileBytes(inside));
}

TEST(SubdirBookPackagerTest, FinishKeepsRecordedBackupAndHiddenFiles)
{
    FolderFixture f;
    f.dir.Write("book.vl-Dateien/old.jpg", "left over");
    f.dir.Write("book.vl-Dateien/book.vorher.vl", "backup");
    f.dir.Write("book.vl-Dateien/.hidden", "hidden");
    f.dir.Write("book.vl-Dateien/kept.jpg", "already inside");
    mkdir(f.InFolder("sub").c_str(), 0700);
    // The clean-up never follows or removes a link: only plain files go.
    ASSERT_EQ(0, symlink(f.InFolder("old.jpg").c_str(), f.InFolder("link.jpg").c_str()));
    const std::string source = f.Source("Strand.jpg");

    // Names beyond ASCII are compared as the names they are.
    f.dir.Write("book.vl-Dateien/Straße.jpg", "recorded");
    f.dir.Write("book.vl-Dateien/Übrig.jpg", "left over");

    // No backup path is set in this test, and still book.vorher.vl has to survive the clean-up,
    // though nothing recorded it.
    SubdirBookPackager packager(f.Folder(), "Vellora", "1.0");
    const wxString kept = wxString::FromUTF8(f.InFolder("kept.jpg"));
    // Recording a picture that is already in the folder copies nothing, but it is what saves
    // kept.jpg from Finish; old.jpg differs only in not being added.
    packager.AddImage(kept, kept, false);
    const wxString street = wxString::FromUTF8(f.InFolder("Straße.jpg"));
    packager.AddImage(street, street, false);
    packager.AddImage(wxString::FromUTF8(source), wxString::FromUTF8(source), false);
    packager.Finish();

    EXPECT_TRUE(FileExists(f.InFolder("Straße.jpg")));
    EXPECT_FALSE(FileExists(f.InFolder("Übrig.jpg")));

    EXPECT_FALSE(FileExists(f.InFolder("old.jpg")));
    EXPECT_TRUE(FileExists(f.InFolder("book.vorher.vl")));
    EXPECT_TRUE(FileExists(f.InFolder(".hidden")));
    EXPECT_TRUE(FileExists(f.InFolder("kept.jpg")));
    EXPECT_TRUE(FileExists(f.InFolder("Strand.jpg")));
    struct stat info;
    EXPECT_EQ(0, stat(f.InFolder("sub").c_str(), &info)) << "folders stay";
    // lstat looks at the link itself. Its target old.jpg is gone by now, so stat would fail here
    // even though the link is still in the folder.
    EXPECT_EQ(0, lstat(f.InFolder("link.jpg").c_str(), &info)) << "links stay";
}

TEST(TransferBookPackagerTest, NumbersPicturesAndReportsProgress)
{
    TransferBookPackager packager("Vellora", "1.0");
    RecordingMonitor monitor;
    packager.SetProgressMonitor(&monitor);
    EXPECT_TRUE(packager.IsForTransfer());
    EXPECT_TRUE(packager.ExportsImages());
    EXPECT_FALSE(packager.ExportsTexts());

    // Numbers start at 0. An empty path answers "" and uses up no number, so the next picture is
    // image1.img. Unlike in the folder packager, the same path added again is a new picture with a
    // new number.
    EXPECT_EQ("image0.img", packager.AddImage("/a/1.jpg", "/a/1.jpg", false));
    EXPECT_EQ("", packager.AddImage("", "", false));
    EXPECT_EQ("image1.img", packager.AddImage("/a/2.jpg", "/a/2.jpg", true));
    EXPECT_EQ("image2.img", packager.AddImage("/a/1.jpg", "/a/1.jpg", false));

    ASSERT_EQ(3u, packager.GetPictureCount());
    EXPECT_EQ("/a/1.jpg", packager.GetPicture(0));
    EXPECT_EQ("/a/2.jpg", packager.GetPicture(1));
    EXPECT_EQ("/a/1.jpg", packager.GetPicture(2));
    // Three pictures have the indexes 0 to 2; the index at the count gives an empty path.
    EXPECT_EQ("", packager.GetPicture(3));
    // The messages count from 1 while the file names count from 0. There are three for four calls,
    // because the empty path reports nothing.
    const std::vector<wxString> expected = {"Verarbeite Bild 1", "Verarbeite Bild 2",
                                            "Verarbeite Bild 3"};
    EXPECT_EQ(expected, monitor.messages);
}

TEST(BookPackagerTest, TempImagesAreNewEmptyFilesDeletedWithThePackager)
{
    // Declared outside the inner block so that the paths outlive both packagers, whose destruction
    // at its end should delete the files.
    std::vector<std::string> paths;
    {
        auto transfer = std::make_unique<TransferBookPackager>("Vellora", "1.0");
        auto simple = std::make_unique<SimpleBookPackager>(false, "Vellora", "1.0");
        for (int i = 0; i < 2; ++i) {
            wxString path;
            // The answer is the name for the book file, numbered as for added pictures, while the
            // place of the real file comes back through the pointer.
            EXPECT_EQ(wxString::Format("image%d.img", i), transfer->AddTempImage(&path, false));
            paths.push_back(std::string(path.utf8_str().data()));
            // The simple packager records the temporary file by its path.
            wxString simplePath;
            // EXPECT_EQ takes its arguments by reference and compares them once both are
            // evaluated, so simplePath is read after the call has filled it in.
            EXPECT_EQ(simple->AddTempImage(&simplePath, true), simplePath);
            paths.push_back(std::string(simplePath.utf8_str().data()));
        }
        const std::string tempDir = GetTempDirectory();
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(FileExists(path));
            EXPECT_EQ("", ReadFileBytes(path));
            // The part compared is three characters longer than the directory, the length of
            // "vli", so the file name has to begin with it.
            EXPECT_EQ(tempDir + "vli", path.substr(0, tempDir.size() + 3));
        }
        // Two rounds with two packagers give four paths. A set drops duplicates, so a size of 4
        // means that no file was handed out twice, not even between the packagers.
        EXPECT_EQ(4u, std::set<std::string>(paths.begin(), paths.end()).size());
    }
    for (const std::string& path : paths)
        EXPECT_FALSE(FileExists(path)) << path;
}
