// Saves of a book with its picture folder, hit by the faults customers meet:
// the saving process killed at each of its file steps, a step that fails
// with an I/O error, a full disk and a read-only one. After each, what is
// left opens whole with every picture (the book and its backup), nothing
// cut short passes for a picture, a failed save leaves everything as it
// was, and the next save of the book tidies what an interrupted one left.

#include "foundation/platform/WorkFileNames.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "model/SubdirPersistenceStrategy.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/TextBlock.h"
#include "tests/model/BookVersion.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/FileStepFaults.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using fixtures::U8;
namespace fs = std::filesystem;

// The hidden entries of `folder`, joined by " ".
std::string HiddenFiles(const std::string& folder)
{
    std::string names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.')
            names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

// A folder of pictures to put into books, each made once, and the books'
// checks against them.
class Pictures {
public:
    explicit Pictures(const std::string& folder) : folder_(folder) {}

    // A picture file named `name`; `padding` bytes after its image data
    // make its copy take several writes.
    std::string Add(const std::string& name, int width, size_t padding = 0)
    {
        const std::string bytes = fixtures::MakeJpeg(width, 40) + std::string(padding, '\0');
        contents_.insert(bytes);
        return WriteFileBytes(folder_ + name, bytes) ? folder_ + name : std::string();
    }

    // Whether `path` holds one of the pictures whole.
    bool IsWhole(const std::string& path) const { return contents_.count(ReadFileBytes(path)) != 0; }

    // The text of the book file at `path` when it opens and every picture it
    // shows is there whole; otherwise what is wrong.
    std::string Open(BookFactory& factory, const std::string& path) const
    {
        if (!FileExists(path))
            return "(missing)";
        SubdirPersistenceStrategy loader(&factory, wxString::FromUTF8(path), "Vellora", "1.0");
        RefPtr<Book> book = loader.LoadBook();
        if (!book)
            return "(does not open: " + U8(loader.GetPackager().GetErrors().GetText()) + ")";
        std::string text;
        std::string broken;
        BookPage* page = book->GetRoot()->GetPage(0);
        for (size_t i = 0; i < page->GetElementCount(); ++i) {
            Element* element = page->GetElement(i);
            if (auto* photo = dynamic_cast<ImageElement*>(element)) {
                const std::string file =
                    U8(photo->GetReference().GetSource()->GetWrapped()->GetFileName());
                if (!IsWhole(file))
                    broken += " " + file.substr(file.rfind('/') + 1);
            } else if (auto* box = dynamic_cast<TextElement*>(element)) {
                text = U8(box->GetTextBlock().GetText());
            }
        }
        return broken.empty() ? text : text + " (pictures missing or cut:" + broken + ")";
    }

    // The pictures of `pictureFolder` (not hidden, not book files) that are
    // no whole picture, joined by " ".
    std::string CutShort(const std::string& pictureFolder) const
    {
        std::string names;
        for (const fs::directory_entry& entry : fs::directory_iterator(pictureFolder)) {
            const std::string name = entry.path().filename().string();
            if (name[0] != '.' && entry.path().extension() != ".vl" && entry.is_regular_file() &&
                !IsWhole(entry.path().string()))
                names += " " + name;
        }
        return names;
    }

private:
    std::string folder_;
    std::set<std::string> contents_;
};

// The book of the kill tests: "eins" and "zwei" are saved (SaveFirstTwo),
// each with pictures the other lacks, so that the backup needs pictures the
// book does not; the save under test makes "drei" of it, dropping two
// pictures and adding two (one large enough to be copied in several writes).
struct ThreeVersions {
    // The book "alben/<stem>.vl".
    explicit ThreeVersions(const std::string& stem = "Buch") : pictures(dir.Path())
    {
        a = pictures.Add("A.jpg", 60);
        b = pictures.Add("B.jpg", 61);
        c = pictures.Add("C.jpg", 62);
        d = pictures.Add("D.jpg", 63);
        e = pictures.Add("E.jpg", 64, 200 * 1024);
        f = pictures.Add("F.jpg", 65);
        fs::create_directory(dir.File("alben"));
        book = dir.File("alben/" + stem + ".vl");
        folder = book + "-Dateien";
        backup = folder + "/" + stem + ".vorher.vl";
    }

    // The helper's call that saves "drei".
    std::vector<std::string> SaveDrei() const { return {BOOK_SAVE_HELPER, book, "drei", b, e, f}; }

    ScopedTempDir dir;
    Pictures pictures;
    std::string a, b, c, d, e, f;
    std::string book, folder, backup;
};

// The index in `steps` of the first step at or after `from` whose call is
// a rename; steps.size() when there is none.
size_t NextRename(const std::vector<FileStep>& steps, size_t from)
{
    for (size_t i = from; i < steps.size(); ++i) {
        const std::string& call = steps[i].call;
        if (call == "rename" || call == "renameat" || call == "renameat2")
            return i;
    }
    return steps.size();
}

// The index of the book's commit: the rename that follows the sync of the
// book's temporary file (strace names each descriptor's file); steps.size()
// when there is none.
size_t BookCommit(const std::vector<FileStep>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].call == "fsync" && steps[i].line.find("/alben/.Buch.vl.") != std::string::npos)
            return NextRename(steps, i + 1);
    }
    return steps.size();
}

class BookSaveFaultTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltinObjects();
        factory_ = MakeTestBookFactory(&images_);
    }

    // The book of ThreeVersions with "eins" and "zwei" saved; the saves'
    // messages.
    std::string SaveFirstTwo(const ThreeVersions& book)
    {
        const std::string first = Save(book.book, "eins", {book.a, book.b, book.c});
        return first + Save(book.book, "zwei", {book.a, book.b, book.d});
    }

    // The file steps of saving "drei" over "zwei" (ThreeVersions), listed on
    // a book of their own, into `steps`, and with `commit` the index of the
    // book's commit among them. Skips the test where strace cannot run and
    // fails it when the save could not be traced: the caller then returns
    // (IsSkipped, HasFatalFailure).
    void TraceSavingDrei(std::vector<FileStep>* steps, size_t* commit = nullptr)
    {
        const std::string why = WhyStraceCannotRun();
        if (!why.empty())
            GTEST_SKIP() << why;
        ThreeVersions book;
        const std::string messages = SaveFirstTwo(book);
        ASSERT_EQ("", messages) << "the first two saves failed";
        std::string error;
        *steps = ListFileSteps(book.SaveDrei(), "speichern", &error);
        ASSERT_TRUE(error.empty()) << error;
        if (commit) {
            *commit = BookCommit(*steps);
            ASSERT_LT(*commit, steps->size()) << "no commit of the book file";
        }
    }

    // Saves the version (text, pictures) of the book at `path` in this
    // process; the save's messages.
    std::string Save(const std::string& path, const std::string& text,
                     const std::vector<std::string>& pictures, bool* saved = nullptr)
    {
        const wxString book = wxString::FromUTF8(path);
        RefPtr<Book> loaded;
        if (FileExists(path))
            loaded = SubdirPersistenceStrategy(factory_.get(), book, "Vellora", "1.0").LoadBook();
        else
            loaded = factory_->CreateBook("T", "", "Hard", 2);
        if (!loaded)
            return "(does not load)";
        ShowVersion(*loaded, text, pictures);
        SubdirPersistenceStrategy saver(factory_.get(), book, "Vellora", "1.0");
        const bool done = saver.SaveBook(*loaded);
        if (saved)
            *saved = done;
        return U8(saver.GetPackager().GetErrors().GetText());
    }

    RecordingImageFactory images_;
    std::unique_ptr<BookFactory> factory_;
};

// The save killed at each file step, or with that step failing: the book
// and its backup open whole whatever happened; a save that failed left
// everything as it was; no cut-short copy passes for a picture; and the next
// save, even one that fails, tidies the hidden files the interrupted one
// left and keeps the newest whole previous version as the backup.
TEST_F(BookSaveFaultTest, EveryFileStepOfASaveKilledOrFailing)
{
    std::vector<FileStep> steps;
    TraceSavingDrei(&steps);
    if (IsSkipped() || HasFatalFailure())
        return;
    // Copies, the book file, its swap, the backup and the clean-up at the
    // least.
    ASSERT_GE(steps.size(), 10u);

    struct Fault {
        const char* what;
        bool kill;
    };
    const Fault kFaults[] = {{"killed", true}, {"failing with EIO", false}};
    // With no fault at all (steps.size()), the save completes.
    for (size_t index = 0; index <= steps.size(); ++index) {
        for (const Fault& fault : kFaults) {
            const bool none = index == steps.size();
            if (none && !fault.kill)
                continue;
            SCOPED_TRACE(none ? std::string("no fault")
                              : std::string(fault.what) + " at " + steps[index].line);
            ThreeVersions book;
            ASSERT_EQ("", SaveFirstTwo(book));
            const std::string before = FolderSnapshot(book.dir.File("alben"));

            StepRun run;
            if (none) {
                run = RunWithoutFault(book.SaveDrei());
            } else if (fault.kill) {
                run = RunKilledAt(book.SaveDrei(), steps[index]);
                EXPECT_TRUE(run.killed) << "the step was not reached: " << run.output;
            } else {
                run = RunFailingAt(book.SaveDrei(), steps[index], "EIO");
            }
            ASSERT_TRUE(run.killed || run.status == 0 || run.status == 1) << run.output;

            // Whatever happened, the book and its backup open whole, and no
            // copy cut short has a picture's name.
            const std::string saved = book.pictures.Open(*factory_, book.book);
            const std::string backup = book.pictures.Open(*factory_, book.backup);
            EXPECT_EQ("", book.pictures.CutShort(book.folder));
            if (run.status == 0) {
                EXPECT_EQ("drei", saved);
                // The backup is the book's previous version, or the older
                // one when the previous could not take the backup's name;
                // either keeps its pictures through the clean-up.
                EXPECT_TRUE(backup == "zwei" || backup == "eins") << backup;
            } else if (run.status == 1) {
                // The copies this save made are gone again.
                EXPECT_EQ(before, FolderSnapshot(book.dir.File("alben")));
                EXPECT_NE("speichern\n", run.output) << "a failed save says why";
            } else {
                EXPECT_TRUE(saved == "drei" || saved == "zwei") << saved;
                EXPECT_TRUE(backup == "zwei" || backup == "eins") << backup;
            }

            // The next save fails (a picture is gone), yet tidies: nothing
            // hidden is left beside the book, and a previous version that a
            // killed save left only under a hidden name is the backup now.
            const std::string gone = book.dir.File("fehlt.jpg");
            EXPECT_NE("", Save(book.book, "vier", {book.b, gone}));
            EXPECT_EQ("", HiddenFiles(book.dir.File("alben")));
            EXPECT_EQ(run.killed && saved == "drei" ? "zwei" : backup,
                      book.pictures.Open(*factory_, book.backup));

            // The next good save leaves nothing hidden in either folder; the
            // book and its backup open whole.
            EXPECT_EQ("", Save(book.book, "fünf", {book.c, book.e}));
            EXPECT_EQ("", HiddenFiles(book.dir.File("alben")));
            EXPECT_EQ("", HiddenFiles(book.folder));
            EXPECT_EQ(std::string("fünf"), book.pictures.Open(*factory_, book.book));
            EXPECT_EQ(saved, book.pictures.Open(*factory_, book.backup));
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// A save used to delete the customer's own hidden files beside the book
// (".Urlaub.vl.backup", ".Urlaub.vl.kopie1.vorher"): its tidy took every
// ".<book>.<six letters>" for a leftover of its own. And for a book name
// longer than 64 bytes, the previous version that a killed save left under a
// hidden name was never tidied and never became the backup. Killed at each
// step that makes, renames or removes a file, for a short and a long name,
// the next save tidies exactly what the killed one left: the newest whole
// previous version becomes the backup, and the customer's hidden files,
// named like the program's own, stay as they were.
TEST_F(BookSaveFaultTest, TheNextSaveTidiesOnlyWhatAKilledSaveLeft)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    struct Case {
        const char* what;
        std::string stem;
    };
    const Case kCases[] = {
        {"a short name", "Urlaub"},
        {"a name of more than 64 bytes",
         "Unsere große Reise durch die Schweiz, nach Österreich und Südtirol im Sommer"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.stem + ".vl";
        const std::string cut = ShortenForWorkFileName(name);
        // The customer's hidden files, beside the book and in its picture
        // folder, of the shapes the program's own have or had.
        const std::vector<std::string> besideBook = {
            "." + name + ".backup",
            "." + name + ".kopie1.vorher",
            "." + name + ".Ab12Cd",
            "." + name + ".Ab12Cd.vorher",
            "." + cut + ".abcdefghijklmnop",
            "." + cut + ".abcdefghijklmnop.vorher",
        };
        const std::vector<std::string> amongPictures = {
            ".A.jpg.Ab3dE9xZ.part",
            ".A.jpg.abcdefghijklmnop.part",
        };
        // The hidden names in `folder`, sorted (names with blanks in them).
        const auto hidden = [](const std::string& folder) {
            std::vector<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                const std::string entryName = entry.path().filename().string();
                if (entryName[0] == '.')
                    names.push_back(entryName);
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        const auto sorted = [](std::vector<std::string> names) {
            std::sort(names.begin(), names.end());
            return names;
        };
        const auto addCustomerFiles = [&](const ThreeVersions& book) {
            for (const std::string& hidden : besideBook)
                ASSERT_TRUE(WriteFileBytes(book.dir.File("alben/" + hidden), "Kundin: " + hidden));
            for (const std::string& hidden : amongPictures)
                ASSERT_TRUE(WriteFileBytes(book.folder + "/" + hidden, "Kundin: " + hidden));
        };
        const auto customerFilesWhole = [&](const ThreeVersions& book) {
            std::string broken;
            for (const std::string& hidden : besideBook)
                if (ReadFileBytes(book.dir.File("alben/" + hidden)) != "Kundin: " + hidden)
                    broken += " " + hidden;
            for (const std::string& hidden : amongPictures)
                if (ReadFileBytes(book.folder + "/" + hidden) != "Kundin: " + hidden)
                    broken += " " + hidden;
            return broken;
        };

        std::vector<FileStep> steps;
        {
            ThreeVersions book(c.stem);
            ASSERT_EQ("", SaveFirstTwo(book));
            std::string error;
            steps = ListFileSteps(book.SaveDrei(), "speichern", &error);
            ASSERT_TRUE(error.empty()) << error;
        }
        std::vector<FileStep> nameSteps;
        for (const FileStep& step : steps) {
            if (step.call.find("link") != std::string::npos ||
                step.call.find("rename") != std::string::npos ||
                (step.call.find("open") != std::string::npos &&
                 step.line.find("O_CREAT") != std::string::npos))
                nameSteps.push_back(step);
        }
        // The copies, the book's temporary file, its swap, the backup and
        // the clean-up at the least.
        ASSERT_GE(nameSteps.size(), 8u);

        for (const FileStep& step : nameSteps) {
            SCOPED_TRACE("killed at " + step.line);
            ThreeVersions book(c.stem);
            ASSERT_EQ("", SaveFirstTwo(book));
            addCustomerFiles(book);
            const StepRun run = RunKilledAt(book.SaveDrei(), step);
            EXPECT_TRUE(run.killed) << "the step was not reached: " << run.output;
            const std::string saved = book.pictures.Open(*factory_, book.book);
            ASSERT_TRUE(saved == "drei" || saved == "zwei") << saved;

            // A save that fails (a picture is gone) still tidies: only the
            // customer's hidden files are left, and a previous version
            // left under a hidden name is the backup now.
            EXPECT_NE("", Save(book.book, "vier", {book.b, book.dir.File("fehlt.jpg")}));
            EXPECT_EQ(sorted(besideBook), hidden(book.dir.File("alben")));
            EXPECT_EQ(saved == "drei" ? "zwei" : "eins",
                      book.pictures.Open(*factory_, book.backup));

            // A good save: the book and its backup open whole, the
            // customer's files are as they were.
            EXPECT_EQ("", Save(book.book, "fünf", {book.c, book.e}));
            EXPECT_EQ(std::string("fünf"), book.pictures.Open(*factory_, book.book));
            EXPECT_EQ(saved, book.pictures.Open(*factory_, book.backup));
            EXPECT_EQ(sorted(besideBook), hidden(book.dir.File("alben")));
            EXPECT_EQ(sorted(amongPictures), hidden(book.folder));
            EXPECT_EQ("", customerFilesWhole(book));
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// A power cut after a save: the book file was on the disk before its rename,
// but the picture copies it names were renamed into place without being
// written out, so the book could survive while its pictures did not. Every
// copy, and the picture folder's names for them, is written out before the
// book takes its place.
TEST_F(BookSaveFaultTest, PictureCopiesAreOnTheDiskBeforeTheBookTakesItsPlace)
{
    std::vector<FileStep> steps;
    size_t commit = 0;
    TraceSavingDrei(&steps, &commit);
    if (IsSkipped() || HasFatalFailure())
        return;

    // "drei" copies E and F; B is in the folder already.
    const auto syncOf = [&](const std::string& what) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const FileStep& step = steps[i];
            if ((step.call == "fsync" || step.call == "fdatasync") &&
                step.line.find(what + ">") != std::string::npos)
                return i;
        }
        return steps.size();
    };
    size_t lastCopy = 0;
    for (const char* copy : {"/Buch.vl-Dateien/E.jpg", "/Buch.vl-Dateien/F.jpg"}) {
        SCOPED_TRACE(copy);
        const size_t synced = syncOf(copy);
        EXPECT_LT(synced, commit) << "the copy is not written out before the book's rename";
        lastCopy = std::max(lastCopy, synced);
    }
    const size_t folder = syncOf("/Buch.vl-Dateien");
    EXPECT_LT(folder, commit) << "the copies' names are not written out before the book's rename";
    EXPECT_GT(folder, lastCopy);
    if (testing::Test::HasFailure()) {
        std::string lines;
        for (const FileStep& step : steps)
            lines += step.line + "\n";
        ADD_FAILURE() << "the save's steps:\n" << lines;
    }
}

// A save that failed after it had copied pictures left the boxes of the
// book in memory naming the copies, which it had deleted again: closing the
// book then said pictures were missing, and no later save, to any place,
// could be made without pointing them at files that existed nowhere. With
// each file step of a save failing, the book in memory is as it was, box by
// box, and saving it elsewhere right after gives a whole book.
TEST_F(BookSaveFaultTest, AFailedSaveLeavesTheBookInMemoryAsItWas)
{
    std::vector<FileStep> steps;
    TraceSavingDrei(&steps);
    if (IsSkipped() || HasFatalFailure())
        return;
    size_t failures = 0;
    for (const FileStep& step : steps) {
        SCOPED_TRACE("failing at " + step.line);
        ThreeVersions book;
        ASSERT_EQ("", SaveFirstTwo(book));
        fs::create_directory(book.dir.File("anderswo"));
        const std::string elsewhere = book.dir.File("anderswo/Buch.vl");
        std::vector<std::string> argv = book.SaveDrei();
        argv.insert(argv.begin() + 1, {"--danach", elsewhere});

        const StepRun run = RunFailingAt(argv, step, "EIO");

        ASSERT_TRUE(run.status == 0 || run.status == 1) << run.output;
        if (run.status == 1) {
            ++failures;
            EXPECT_NE(run.output.find("\nim Speicher unverändert\n"), std::string::npos)
                << run.output;
        }
        EXPECT_NE(run.output.find("\ndanach gespeichert\n"), std::string::npos) << run.output;
        EXPECT_EQ("drei", book.pictures.Open(*factory_, elsewhere));
        if (testing::Test::HasFailure())
            return;
    }
    // The copies, the book file and its commit can all fail.
    EXPECT_GE(failures, 5u);
}

// The same on a disk that fills up during the save: the book in memory is
// as it was, and the next save onto a disk with room takes every picture.
TEST_F(BookSaveFaultTest, ASaveOntoAFullDiskLeavesTheBookInMemoryAsItWas)
{
    ScopedTempDir dir;
    Pictures pictures(dir.Path());
    std::vector<std::string> used = {pictures.Add("Klein.jpg", 40)};
    for (const char* name : {"P1.jpg", "P2.jpg", "P3.jpg", "P4.jpg"})
        used.push_back(pictures.Add(name, 41, 300 * 1024));
    const std::string disk = dir.File("stick");
    fs::create_directory(disk);
    const ScopedMount mount = ScopedMount::Tmpfs(disk, 768 * 1024);
    if (!mount.IsMounted())
        GTEST_SKIP() << mount.WhyNot();

    RefPtr<Book> book = factory_->CreateBook("T", "", "Hard", 2);
    ShowVersion(*book, "eins", used);
    const std::string before = DescribeFirstPage(*book);
    SubdirPersistenceStrategy onStick(factory_.get(), wxString::FromUTF8(disk + "/Buch.vl"),
                                      "Vellora", "1.0");
    ASSERT_FALSE(onStick.SaveBook(*book)) << "the disk had room after all";
    EXPECT_EQ(before, DescribeFirstPage(*book));

    const std::string elsewhere = dir.File("Buch.vl");
    SubdirPersistenceStrategy roomy(factory_.get(), wxString::FromUTF8(elsewhere), "Vellora",
                                    "1.0");
    EXPECT_TRUE(roomy.SaveBook(*book)) << U8(roomy.GetPackager().GetErrors().GetText());
    EXPECT_EQ("eins", pictures.Open(*factory_, elsewhere));
}

// The syncs of a save: the picture folder's names used to be written out
// without a look at the answer, so a disk that refused them let the book
// take its place naming copies a power cut could take back; and the book's
// folder refusing the new name after the rename went without a word. A
// sync that fails before the book's rename fails the save, leaving
// everything as it was; one after it is said once, and the book is saved.
TEST_F(BookSaveFaultTest, ASyncFailingBeforeTheBooksRenameFailsTheSaveOneAfterItIsSaid)
{
    std::vector<FileStep> steps;
    size_t commit = 0;
    TraceSavingDrei(&steps, &commit);
    if (IsSkipped() || HasFatalFailure())
        return;
    size_t before = 0;
    size_t after = 0;
    for (size_t index = 0; index < steps.size(); ++index) {
        const FileStep& step = steps[index];
        if (step.call != "fsync" && step.call != "fdatasync")
            continue;
        SCOPED_TRACE("failing at " + step.line);
        ThreeVersions book;
        ASSERT_EQ("", SaveFirstTwo(book));
        const std::string snapshot = FolderSnapshot(book.dir.File("alben"));

        const StepRun run = RunFailingAt(book.SaveDrei(), step, "EIO");

        if (index < commit) {
            ++before;
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_EQ(snapshot, FolderSnapshot(book.dir.File("alben")));
            // One line after the marker: why.
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
        } else {
            ++after;
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ("speichern\nDas Buch wurde gespeichert, aber der Datenträger hat nicht "
                      "bestätigt, dass es im Ordner " + book.dir.File("alben") +
                          " dauerhaft angekommen ist. Bitte speichern Sie es noch einmal, bevor "
                          "Sie den Rechner ausschalten oder den Datenträger entfernen.\n",
                      run.output);
            EXPECT_EQ("drei", book.pictures.Open(*factory_, book.book));
        }
        if (testing::Test::HasFailure())
            return;
    }
    // The copies, the picture folder and the book file before; the book's
    // folder and the backup's after.
    EXPECT_GE(before, 4u);
    EXPECT_GE(after, 2u);
}

// A picture folder the saving user may not write to (its permissions
// changed, a folder made immutable): the book was saved and nothing was
// said, but the file it replaced did not become the backup, which stayed
// two versions old. The save is still good, and says so once, with why.
TEST_F(BookSaveFaultTest, APreviousVersionThatCannotBeKeptIsSaidOnce)
{
    struct Case {
        const char* errnoName;
        const char* cause; // "%s" for the picture folder; "" for none
    };
    const Case kCases[] = {
        {"EACCES", "Keine Berechtigung: Im Ordner %s kann nicht gespeichert werden."},
        {"EPERM", "Keine Berechtigung: Im Ordner %s kann nicht gespeichert werden."},
        {"EIO", ""},
    };
    std::vector<FileStep> steps;
    TraceSavingDrei(&steps);
    if (IsSkipped() || HasFatalFailure())
        return;
    // The rename after the commit: the replaced file onto the backup.
    const size_t toBackup = NextRename(steps, BookCommit(steps) + 1);
    ASSERT_LT(toBackup, steps.size());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errnoName);
        ThreeVersions book;
        ASSERT_EQ("", SaveFirstTwo(book));

        const StepRun run = RunFailingAt(book.SaveDrei(), steps[toBackup], c.errnoName);

        EXPECT_EQ(run.status, 0) << run.output;
        std::string cause = c.cause;
        if (!cause.empty())
            cause = "\r\n" + cause.replace(cause.find("%s"), 2, book.folder);
        EXPECT_EQ("speichern\nDas Buch wurde gespeichert, aber seine vorige Fassung konnte "
                  "nicht als Sicherung " + book.backup + " aufbewahrt werden." + cause + "\n",
                  run.output);
        EXPECT_EQ("drei", book.pictures.Open(*factory_, book.book));
        EXPECT_EQ("eins", book.pictures.Open(*factory_, book.backup));
        EXPECT_EQ("", HiddenFiles(book.dir.File("alben")));
    }
}

// A previous version that a killed save kept under a hidden name beside the
// book proved itself by the book's file name alone: copied beside another
// copy of the book (a folder copied over another, its leftovers with it),
// it became that copy's backup at its next save, which then kept a version
// it never had. It is taken only beside the very book that replaced it; a
// version kept for another copy is left alone.
TEST_F(BookSaveFaultTest, AVersionKeptForAnotherCopyOfTheBookIsLeftAlone)
{
    std::vector<FileStep> steps;
    TraceSavingDrei(&steps);
    if (IsSkipped() || HasFatalFailure())
        return;
    // The rename after the commit: the replaced file onto the backup.
    const size_t toBackup = NextRename(steps, BookCommit(steps) + 1);
    ASSERT_LT(toBackup, steps.size());

    ThreeVersions book;
    // The other copy, saved twice before this one's leftover is made, so
    // that the leftover is newer than its backup.
    fs::create_directory(book.dir.File("kopie"));
    const std::string copy = book.dir.File("kopie/Buch.vl");
    ASSERT_EQ("", Save(copy, "anders eins", {book.a}));
    ASSERT_EQ("", Save(copy, "anders zwei", {book.c}));
    ASSERT_EQ("", SaveFirstTwo(book));
    const StepRun run = RunKilledAt(book.SaveDrei(), steps[toBackup]);
    ASSERT_TRUE(run.killed) << "the step was not reached: " << run.output;
    const std::string kept = HiddenFiles(book.dir.File("alben"));
    ASSERT_NE("", kept);
    ASSERT_EQ(std::string::npos, kept.find(' ')) << kept;
    fs::copy_file(book.dir.File("alben/" + kept), book.dir.File("kopie/" + kept));

    // The other copy's next save fails (a picture is gone) and tidies: its
    // backup is its own, and the foreign version is left as it was.
    EXPECT_NE("", Save(copy, "anders drei", {book.dir.File("fehlt.jpg")}));
    EXPECT_EQ("anders eins", book.pictures.Open(*factory_, copy + "-Dateien/Buch.vorher.vl"));
    EXPECT_EQ("anders zwei", book.pictures.Open(*factory_, copy));
    EXPECT_TRUE(ReadFileBytes(book.dir.File("alben/" + kept)) ==
                ReadFileBytes(book.dir.File("kopie/" + kept)))
        << "the foreign version is gone or changed";

    // Beside the book that replaced it, the same version is the backup.
    EXPECT_NE("", Save(book.book, "vier", {book.dir.File("fehlt.jpg")}));
    EXPECT_EQ("zwei", book.pictures.Open(*factory_, book.backup));
    EXPECT_EQ("", HiddenFiles(book.dir.File("alben")));
}

// A disk that fills up during a save, and one too full for the book file
// itself: the save fails with one message that says so, with the folder
// (not a line per picture, not an English one), and leaves the disk as it
// was, the copies it made removed and the space they took free again.
TEST_F(BookSaveFaultTest, AFullDiskIsSaidOnceAndLeavesTheDiskAsItWas)
{
    ScopedTempDir dir;
    Pictures pictures(dir.Path());
    const std::string small = pictures.Add("Klein.jpg", 40);
    std::vector<std::string> large;
    for (const char* name : {"P1.jpg", "P2.jpg", "P3.jpg", "P4.jpg", "P5.jpg"})
        large.push_back(pictures.Add(name, 40, 300 * 1024));
    const std::string disk = dir.File("stick");
    fs::create_directory(disk);
    const ScopedMount mount = ScopedMount::Tmpfs(disk, 1024 * 1024);
    if (!mount.IsMounted())
        GTEST_SKIP() << mount.WhyNot();
    const std::string book = disk + "/Buch.vl";
    ASSERT_EQ("", Save(book, "eins", {small}));
    ASSERT_EQ("", Save(book, "zwei", {small}));

    const std::string full = "Auf dem Datenträger ist nicht genug Platz frei: Im Ordner %s "
                             "kann nicht gespeichert werden.\r\n";
    const auto fullIn = [&full](const std::string& folder) {
        std::string text = full;
        return text.replace(text.find("%s"), 2, folder);
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> pictures;
        unsigned long long leftFree; // bytes left by a filler file; 0: none
        std::string errors;
    };
    const Case kCases[] = {
        // Two or three copies fit, then the disk is full.
        {"pictures that do not fit", "drei", {small, large[0], large[1], large[2], large[3],
                                              large[4]}, 0, fullIn(book + "-Dateien")},
        {"a book file that does not fit", "drei" + std::string(64 * 1024, 'x'), {small},
         8 * 1024, fullIn(disk)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string filler = dir.File("stick/Füller");
        if (c.leftFree != 0) {
            const unsigned long long free = FreeBytes(disk);
            ASSERT_GT(free, c.leftFree);
            ASSERT_TRUE(WriteFileBytes(filler, std::string(free - c.leftFree, 'f')));
        }
        const std::string before = FolderSnapshot(disk);
        const unsigned long long freeBefore = FreeBytes(disk);
        bool saved = true;
        EXPECT_EQ(c.errors, Save(book, c.text, c.pictures, &saved));
        EXPECT_FALSE(saved);
        EXPECT_EQ(before, FolderSnapshot(disk));
        EXPECT_EQ(freeBefore, FreeBytes(disk));
        EXPECT_EQ("zwei", pictures.Open(*factory_, book));
        EXPECT_EQ("eins", pictures.Open(*factory_, book + "-Dateien/Buch.vorher.vl"));
        std::remove(filler.c_str());
    }
}

// A folder on a read-only disk (a stick with its lock on, a mount made
// read-only): one message that says so, with the folder; nothing changes.
TEST_F(BookSaveFaultTest, AReadOnlyDiskIsSaidOnce)
{
    ScopedTempDir dir;
    Pictures pictures(dir.Path());
    const std::string first = pictures.Add("A.jpg", 40);
    const std::string second = pictures.Add("B.jpg", 41);
    const std::string disk = dir.File("stick");
    fs::create_directory(disk);
    const std::string book = disk + "/Buch.vl";
    ASSERT_EQ("", Save(book, "eins", {first}));
    ASSERT_EQ("", Save(book, "zwei", {first}));
    const ScopedMount mount = ScopedMount::ReadOnly(disk);
    if (!mount.IsMounted())
        GTEST_SKIP() << mount.WhyNot();

    const std::string readOnly = "Der Datenträger ist schreibgeschützt: Im Ordner " + disk +
                                 " kann nicht gespeichert werden.\r\n";
    const struct {
        const char* what;
        std::string book;
    } kCases[] = {
        {"a book saved before", book},
        {"a new book, whose picture folder cannot be made", disk + "/Neu.vl"},
    };
    const std::string before = FolderSnapshot(disk);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        bool saved = true;
        EXPECT_EQ(readOnly, Save(c.book, "drei", {first, second}, &saved));
        EXPECT_FALSE(saved);
        EXPECT_EQ(before, FolderSnapshot(disk));
    }
    EXPECT_EQ("zwei", pictures.Open(*factory_, book));
    EXPECT_EQ("eins", pictures.Open(*factory_, book + "-Dateien/Buch.vorher.vl"));
}

} // namespace
