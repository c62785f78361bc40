// The persistence strategies on temporary folders: backups of the previous
// file, saves that fail without losing it, the picture folder, removing a
// stored book, loading without touching the working folder, and damaged
// files.

#include "model/PersistenceStrategy.h"

#include "foundation/SAXParser.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/FolderLock.h"
#include "foundation/platform/WorkFileNames.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookParser.h"
#include "model/BookPaths.h"
#include "model/ImageElement.h"
#include "model/SimplePersistenceStrategy.h"
#include "model/SubdirPersistenceStrategy.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::U8;
namespace fs = std::filesystem;

std::string WorkingFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The names in a folder, sorted, joined by " ".
std::string Listing(const std::string& folder)
{
    wxArrayString names;
    wxDir dir(wxString::FromUTF8(folder));
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString,
                                                     wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    std::string joined;
    for (const wxString& n : names)
        joined += (joined.empty() ? "" : " ") + U8(n);
    return joined;
}

// Every new file descriptor fails while it lives (EMFILE), whoever runs the
// test: a target that cannot be opened even for a user who may write
// everywhere.
class NoNewFiles {
public:
    NoNewFiles()
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit limit = saved_;
        limit.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

struct StrategyKind {
    const char* name;
    bool subdir;
};

const StrategyKind kKinds[] = {{"single file", false}, {"picture folder", true}};

class PersistenceStrategyTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltinObjects();
        factory_ = MakeTestBookFactory(&images_);
        picture_ = dir_.Write("fotos/Strand.jpg", fixtures::MakeJpeg(64, 48));
    }

    std::unique_ptr<PersistenceStrategy> Make(bool subdir, const std::string& name = "Urlaub.vl")
    {
        const wxString path = dir_.WxFile(name);
        if (subdir)
            return std::make_unique<SubdirPersistenceStrategy>(factory_.get(), path, "Vellora",
                                                               "1.0");
        return std::make_unique<SimplePersistenceStrategy>(factory_.get(), path, false,
                                                           "Vellora", "1.0");
    }

    // A book of two pages with a photo of `picture` and a text box saying
    // `text`.
    RefPtr<Book> MakeBook(const std::string& text, const std::string& picture)
    {
        RefPtr<Book> book = factory_->CreateBook("T", "", "Hard", 2);
        AddBoxes(*book, text, picture);
        return book;
    }

    // A photo of `picture` (unless it is empty) and a text box saying
    // `text`, on the first page of `book`.
    void AddBoxes(Book& book, const std::string& text, const std::string& picture)
    {
        BookPage* page = book.GetRoot()->GetPage(0);
        if (!picture.empty()) {
            auto photo = std::make_unique<ImageElement>(book.GetRoot(), 10, 10, 300, 200);
            auto source = MakeRef<RotatedImageProxy>(book.CreateImageProxy(
                wxString::FromUTF8(picture), wxString::FromUTF8(picture)));
            source->SetRotation(nullptr);
            photo->GetReference().SetSource(std::move(source));
            page->AddElement(std::move(photo));
        }
        auto box = std::make_unique<TextElement>(book.GetRoot(), 10, 300, 300, 100);
        box->SetFontFace("DejaVu Sans", 12, 90, 400);
        box->GetTextBlock().SetText(wxString::FromUTF8(text));
        page->AddElement(std::move(box));
    }

    bool Save(bool subdir, const std::string& text, std::string* errors = nullptr)
    {
        std::unique_ptr<PersistenceStrategy> strategy = Make(subdir);
        RefPtr<Book> book = MakeBook(text, picture_);
        const bool saved = strategy->SaveBook(*book);
        if (errors)
            *errors = U8(strategy->GetPackager().GetErrors().GetText());
        return saved;
    }

    // What the test's folder holds.
    std::string Snapshot() const { return FolderSnapshot(dir_.Path()); }

    ScopedTempDir dir_;
    RecordingImageFactory images_;
    std::unique_ptr<BookFactory> factory_;
    std::string picture_;
};

TEST_F(PersistenceStrategyTest, BackupPaths)
{
    EXPECT_EQ(dir_.File("Urlaub.vorher.vl"), U8(Make(false)->GetBackupPath()));
    EXPECT_EQ(dir_.File("Urlaub.vl-Dateien/Urlaub.vorher.vl"), U8(Make(true)->GetBackupPath()));
    EXPECT_EQ(dir_.File("Urlaub.vorher"), U8(Make(false, "Urlaub")->GetBackupPath()));
    EXPECT_EQ(dir_.File("Ferien.2026.vorher.vl"),
              U8(Make(false, "Ferien.2026.vl")->GetBackupPath()));
}

TEST_F(PersistenceStrategyTest, EachSaveKeepsThePreviousFileAsBackup)
{
    for (const StrategyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string book = dir_.File("Urlaub.vl");
        const std::string backup = U8(Make(kind.subdir)->GetBackupPath());

        // The first book is the longest: nothing of it may show in the third.
        std::string errors;
        ASSERT_TRUE(Save(kind.subdir, "eins" + std::string(20000, 'e'), &errors)) << errors;
        EXPECT_FALSE(FileExists(backup));
        const std::string first = ReadFileBytes(book);
        EXPECT_NE(std::string::npos, first.find("eins"));

        ASSERT_TRUE(Save(kind.subdir, "zwei"));
        EXPECT_EQ(first, ReadFileBytes(backup));
        const std::string second = ReadFileBytes(book);
        EXPECT_NE(std::string::npos, second.find("zwei"));

        // The third replaces the backup; the folder's clean-up keeps it with
        // its picture (each of these books copies its picture anew). The
        // book keeps the permissions its owner gave it.
        ASSERT_EQ(0, chmod(book.c_str(), 0600));
        ASSERT_TRUE(Save(kind.subdir, "drei"));
        EXPECT_EQ(second, ReadFileBytes(backup));
        const std::string third = ReadFileBytes(book);
        EXPECT_NE(std::string::npos, third.find("drei"));
        EXPECT_EQ(std::string::npos, third.find("eins")) << "nothing of the older backup shows";
        EXPECT_EQ("</Book>\n", third.substr(third.size() - 8));
        struct stat info;
        ASSERT_EQ(0, stat(book.c_str(), &info));
        EXPECT_EQ(0600u, info.st_mode & 0777);
        if (kind.subdir) {
            EXPECT_EQ("Strand-2.jpg Strand-3.jpg Urlaub.vorher.vl",
                      Listing(dir_.File("Urlaub.vl-Dateien")));
        }
        // No temporary file is left beside the book.
        EXPECT_EQ(kind.subdir ? "Urlaub.vl Urlaub.vl-Dateien fotos" : "Urlaub.vl Urlaub.vorher.vl fotos",
                  Listing(dir_.Path()));
        ASSERT_TRUE(Make(kind.subdir)->Remove());
        wxRemoveFile(wxString::FromUTF8(backup));
    }
}

// A save that fails at any point leaves the book, its older backup and the
// picture folder as they were, and nothing half written beside them.
TEST_F(PersistenceStrategyTest, FailedSavesLeaveBookBackupAndPicturesAsTheyWere)
{
    const std::string cannotSave = "Die Datei kann nicht gespeichert werden.\r\n";
    const std::string missing = dir_.File("fehlt.jpg");
    const std::string large =
        dir_.Write("fotos/Gross.jpg", fixtures::MakeJpeg(64, 48) + std::string(256 * 1024, '\0'));
    const std::string fresh = dir_.Write("fotos/Neu.jpg", fixtures::MakeJpeg(48, 48));
    enum class Guard { kNone, kNoNewFiles, kFileSize, kFileSystem };
    using W = SafeFileWriter;
    struct Case {
        const char* what;
        std::string text;    // of a text box added to the book
        std::string picture; // of a photo added to the book, if any
        std::string second;  // of a second photo, if any
        Guard guard;
        rlim_t fileSize;
        unsigned refusedSteps; // of the writer's commit, with kFileSystem
        std::string errors;
        bool withFolderOnly;
    };
    const Case kCases[] = {
        {"a picture that cannot be loaded", "kurz", missing, "", Guard::kNone, 0, 0,
         "2002 Fehler beim Exportieren von " + missing + ".\r\n", false},
        // The copy of the first picture goes again.
        {"a picture copied, then one that cannot be loaded", "kurz", fresh, missing,
         Guard::kNone, 0, 0, "2002 Fehler beim Exportieren von " + missing + ".\r\n", false},
        {"no new file beside the book", "kurz", "", "", Guard::kNoNewFiles, 0, 0, cannotSave,
         false},
        {"no room for the book while it is written", std::string(200 * 1024, 'z'), "", "",
         Guard::kFileSize, 16 * 1024, 0, cannotSave, false},
        {"no room for the last bytes of the book", std::string(32 * 1024, 'z'), "", "",
         Guard::kFileSize, 16 * 1024, 0, cannotSave, false},
        {"a picture copied only in part", "kurz", large, "", Guard::kFileSize, 64 * 1024, 0,
         "Bild kann nicht kopiert werden.\r\n", true},
        {"a picture copied, then one copied only in part", "kurz", fresh, large,
         Guard::kFileSize, 64 * 1024, 0, "Bild kann nicht kopiert werden.\r\n", true},
        {"the new file cannot be written out", "kurz", "", "", Guard::kFileSystem, 0,
         W::kSyncStep, cannotSave, false},
        {"the previous file can neither be kept nor moved aside", "kurz", "", "",
         Guard::kFileSystem, 0, W::kLinkStep | W::kMoveStep, cannotSave, false},
        {"the new file cannot take the book's place", "kurz", "", "", Guard::kFileSystem, 0,
         W::kReplaceStep, cannotSave, false},
        {"moved aside, and the new file cannot take the book's place", "kurz", "", "",
         Guard::kFileSystem, 0, W::kLinkStep | W::kReplaceStep, cannotSave, false},
    };
    for (const StrategyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string book = dir_.File("Urlaub.vl");
        // A failed first save leaves nothing at the path.
        {
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            RefPtr<Book> broken = MakeBook("kaputt", missing);
            EXPECT_FALSE(strategy->SaveBook(*broken));
            EXPECT_FALSE(FileExists(book));
            EXPECT_FALSE(FileExists(U8(strategy->GetBackupPath())));
        }
        // A book with an older backup, its pictures in place as after any
        // save (in the picture folder, or where they are).
        ASSERT_TRUE(Save(kind.subdir, "eins"));
        ASSERT_TRUE(Save(kind.subdir, "zwei"));
        const std::string before = Snapshot();
        ASSERT_NE(std::string::npos, before.find("vorher")) << before;

        for (const Case& c : kCases) {
            if (c.withFolderOnly && !kind.subdir)
                continue;
            SCOPED_TRACE(c.what);
            RefPtr<Book> loaded = Make(kind.subdir)->LoadBook();
            ASSERT_TRUE(loaded);
            AddBoxes(*loaded, c.text, c.picture);
            if (!c.second.empty())
                AddBoxes(*loaded, "", c.second);
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            bool result;
            {
                std::unique_ptr<NoNewFiles> noFiles;
                std::unique_ptr<FileSizeLimit> limit;
                if (c.guard == Guard::kNoNewFiles)
                    noFiles = std::make_unique<NoNewFiles>();
                if (c.guard == Guard::kFileSize)
                    limit = std::make_unique<FileSizeLimit>(c.fileSize);
                SafeFileWriter::SetFailingStepsForTesting(c.refusedSteps);
                result = strategy->SaveBook(*loaded);
                SafeFileWriter::SetFailingStepsForTesting(0);
            }
            EXPECT_FALSE(result);
            EXPECT_EQ(c.errors, U8(strategy->GetPackager().GetErrors().GetText()));
            EXPECT_EQ(before, Snapshot());
        }
        ASSERT_TRUE(Make(kind.subdir)->Remove());
        std::remove(U8(Make(kind.subdir)->GetBackupPath()).c_str());
    }
}

TEST_F(PersistenceStrategyTest, EachSaveLooksAtThePicturesAgain)
{
    for (const StrategyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        picture_ = dir_.Write("fotos/Strand.jpg", fixtures::MakeJpeg(64, 48));
        std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
        RefPtr<Book> book = MakeBook("eins", picture_);
        ASSERT_TRUE(strategy->SaveBook(*book)) << U8(strategy->GetPackager().GetErrors().GetText());
        // The file the box shows now (a copy in the picture folder, or the
        // picture itself).
        auto* photo = dynamic_cast<ImageElement*>(book->GetRoot()->GetPage(0)->GetElement(0));
        ASSERT_TRUE(photo);
        const std::string shown = U8(photo->GetReference().GetSource()->GetFileName());

        // Changed on disk: the next save records its new time.
        const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, shown.c_str(), times, 0));
        std::unique_ptr<PersistenceStrategy> second = Make(kind.subdir);
        ASSERT_TRUE(second->SaveBook(*book));
        EXPECT_NE(std::string::npos, ReadFileBytes(dir_.File("Urlaub.vl")).find("lastMod=\"1700000000\""));

        // Removed: the next save reports it.
        ASSERT_EQ(0, unlink(shown.c_str()));
        std::unique_ptr<PersistenceStrategy> third = Make(kind.subdir);
        EXPECT_FALSE(third->SaveBook(*book));
        EXPECT_EQ("2002 Fehler beim Exportieren von " + shown + ".\r\n",
                  U8(third->GetPackager().GetErrors().GetText()));
        ASSERT_TRUE(Make(kind.subdir)->Remove());
    }
}

TEST_F(PersistenceStrategyTest, PictureFolderIsMadeWhenMissing)
{
    const std::string folder = dir_.File("Urlaub.vl-Dateien");
    ASSERT_TRUE(Save(true, "eins"));
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(folder)));
    EXPECT_TRUE(FileExists(folder + "/Strand.jpg"));

    ASSERT_TRUE(DeleteDirectory(folder));
    ASSERT_TRUE(Save(true, "zwei"));
    EXPECT_TRUE(FileExists(folder + "/Strand.jpg"));

    // A file where the folder belongs.
    ASSERT_TRUE(DeleteDirectory(folder));
    dir_.Write("Urlaub.vl-Dateien", "kein Ordner");
    std::string errors;
    EXPECT_FALSE(Save(true, "drei", &errors));
    EXPECT_EQ("Fehler beim Anlegen des Verzeichnisses " + folder + "\r\n", errors);
    EXPECT_NE(std::string::npos, ReadFileBytes(dir_.File("Urlaub.vl")).find("zwei"));
}

TEST_F(PersistenceStrategyTest, RemoveDeletesTheBookAndItsFolder)
{
    const std::string folder = dir_.File("Urlaub.vl-Dateien");
    // Without a book file nothing is deleted.
    dir_.Write("Urlaub.vl-Dateien/a.jpg", "x");
    EXPECT_TRUE(Make(true)->Remove());
    EXPECT_TRUE(FileExists(folder + "/a.jpg"));

    ASSERT_TRUE(Save(true, "eins"));
    // A link inside the folder goes as a link; what it points to stays.
    const std::string outside = dir_.Write("draussen/wichtig.jpg", "bleibt");
    ASSERT_EQ(0, symlink(dir_.File("draussen").c_str(), (folder + "/link").c_str()));
    EXPECT_TRUE(Make(true)->Remove());
    EXPECT_FALSE(FileExists(dir_.File("Urlaub.vl")));
    EXPECT_FALSE(wxDirExists(wxString::FromUTF8(folder)));
    EXPECT_EQ("bleibt", ReadFileBytes(outside));

    ASSERT_TRUE(Save(false, "eins"));
    EXPECT_TRUE(Make(false)->Remove());
    EXPECT_FALSE(FileExists(dir_.File("Urlaub.vl")));
}

TEST_F(PersistenceStrategyTest, LoadingLeavesTheWorkingFolderAlone)
{
    const std::string before = WorkingFolder();
    const std::string cannotOpenFolder = "Fehler beim Öffnen des Verzeichnisses ";
    dir_.Write("datei.txt", "kein Ordner");
    struct Case {
        const char* what;
        std::string name;
        const char* bytes; // null: no file
        std::string errors;
    };
    const Case kCases[] = {
        {"no file", "Urlaub.vl", nullptr, "Sorry, could not open this file.\r\n"},
        {"no XML", "Urlaub.vl", "Das ist kein Fotobuch.",
         "Die Datei enthält kein gültiges Vellora\r\n"},
        {"cut off", "Urlaub.vl", "<Book version=\"2\"><Pages",
         "Die Datei enthält kein gültiges Vellora\r\n"},
        {"name too long", std::string(300, 'x') + ".vl", nullptr,
         "Sorry, could not open this file.\r\n"},
        // The book's folder cannot be entered.
        {"folder is a file", "datei.txt/Urlaub.vl", nullptr,
         cannotOpenFolder + dir_.File("datei.txt/") + "\r\n"},
        {"folder is gone", "weg/Urlaub.vl", nullptr,
         cannotOpenFolder + dir_.File("weg/") + "\r\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        wxRemoveFile(dir_.WxFile("Urlaub.vl"));
        if (c.bytes)
            dir_.Write(c.name, c.bytes);
        std::unique_ptr<PersistenceStrategy> strategy = Make(true, c.name);
        EXPECT_FALSE(strategy->LoadBook());
        EXPECT_EQ(c.errors, U8(strategy->GetPackager().GetErrors().GetText()));
        EXPECT_EQ(before, WorkingFolder());
    }
}

// One value beyond the XML reader's bound on a token, in a book's own
// attribute or in the customer data it carries, makes the file damaged;
// the same file with a short value loads.
TEST_F(PersistenceStrategyTest, AnOverlongValueLoadsAsADamagedFile)
{
    ASSERT_TRUE(Save(false, "eins"));
    const std::string saved = ReadFileBytes(dir_.File("Urlaub.vl"));
    // The text box's face, as the saver wrote it.
    const size_t font = saved.find(" font=\"") + std::strlen(" font=\"");
    const size_t fontEnd = saved.find('"', font);
    const size_t bookEnd = saved.find('>', saved.find("<Book"));
    ASSERT_NE(std::string::npos, fontEnd);
    ASSERT_NE(std::string::npos, bookEnd);
    const auto fontIs = [&](const std::string& value) {
        return saved.substr(0, font) + value + saved.substr(fontEnd);
    };
    const auto customerIs = [&](const std::string& lastname) {
        return saved.substr(0, bookEnd + 1) + "<CustomerData><Address><Lastname>" + lastname
            + "</Lastname></Address></CustomerData>" + saved.substr(bookEnd + 1);
    };
    const std::string overlong(SAXParser::kMaxTokenBytes + (1 << 20), 'x');
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } kCases[] = {
        {"short font", fontIs("DejaVu Serif"), true},
        {"overlong font", fontIs(overlong), false},
        {"short customer name", customerIs("Muster"), true},
        {"overlong customer name", customerIs(overlong), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        dir_.Write("Urlaub.vl", c.bytes);
        std::unique_ptr<PersistenceStrategy> strategy = Make(false);
        EXPECT_EQ(c.loads, bool(strategy->LoadBook()));
        if (!c.loads) {
            EXPECT_EQ("Die Datei enthält kein gültiges Vellora\r\n",
                      U8(strategy->GetPackager().GetErrors().GetText()));
        }
    }
}

// A folder made below the working folder, known by its relative name, so
// that a test can give a relative book path without changing the working
// folder; removed with everything in it.
class RelativeFolder {
public:
    RelativeFolder()
    {
        char name[] = "vellora-relativ-XXXXXX";
        if (mkdtemp(name))
            name_ = name;
    }
    ~RelativeFolder()
    {
        if (!name_.empty())
            DeleteDirectoryTree(name_);
    }
    RelativeFolder(const RelativeFolder&) = delete;
    RelativeFolder& operator=(const RelativeFolder&) = delete;

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// The files of the photos on the first page of `book`.
std::vector<std::string> PhotoFiles(Book& book)
{
    std::vector<std::string> files;
    BookPage* page = book.GetRoot()->GetPage(0);
    for (size_t i = 0; i < page->GetElementCount(); ++i) {
        if (auto* photo = dynamic_cast<ImageElement*>(page->GetElement(i)))
            files.push_back(U8(photo->GetReference().GetSource()->GetWrapped()->GetFileName()));
    }
    return files;
}

TEST(BookPathsTest, ARelativeBookPathIsMadeAbsoluteAgainstTheGivenFolder)
{
    const struct {
        const char* base;
        const char* path;
        const char* absolute;
    } kCases[] = {
        {"/home/kunde", "Urlaub.vl", "/home/kunde/Urlaub.vl"},
        {"/home/kunde/", "Alben/Urlaub.vl", "/home/kunde/Alben/Urlaub.vl"},
        {"/home/kunde", "./Alben/../Urlaub.vl", "/home/kunde/Urlaub.vl"},
        {"/home/kunde", "../gast/Urlaub.vl", "/home/gast/Urlaub.vl"},
        // An absolute path is the caller's text, dots and all.
        {"/home/kunde", "/media/stick/./Urlaub.vl", "/media/stick/./Urlaub.vl"},
        {"/home/kunde", "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.absolute, U8(AbsoluteBookPath(c.base, c.path)));
    }
}

// Given a path relative to the working folder, the folder strategy recorded
// its copies by paths that the next load read against the book's folder a
// second time: the pictures were copied again under new names, the copies
// the book named were deleted, and the next save failed. The strategy now
// makes the path absolute when it is made.
TEST_F(PersistenceStrategyTest, SavingTwiceByARelativePathKeepsEveryPicture)
{
    RelativeFolder folder;
    ASSERT_FALSE(folder.Name().empty());
    const wxString relative = wxString::FromUTF8(folder.Name() + "/Urlaub.vl");
    const std::string absolute = WorkingFolder() + "/" + folder.Name() + "/Urlaub.vl";
    const std::string second = dir_.Write("fotos/Berg.jpg", fixtures::MakeJpeg(48, 64));
    {
        SubdirPersistenceStrategy strategy(factory_.get(), relative, "Vellora", "1.0");
        EXPECT_EQ(absolute, U8(strategy.GetPath()));
        RefPtr<Book> book = MakeBook("eins", picture_);
        AddBoxes(*book, "zwei", second);
        ASSERT_TRUE(strategy.SaveBook(*book)) << U8(strategy.GetPackager().GetErrors().GetText());
    }
    const std::string pictures = absolute + "-Dateien/";
    const std::vector<std::string> copies = {pictures + "Strand.jpg", pictures + "Berg.jpg"};

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        SubdirPersistenceStrategy loader(factory_.get(), relative, "Vellora", "1.0");
        RefPtr<Book> book = loader.LoadBook();
        ASSERT_TRUE(book) << U8(loader.GetPackager().GetErrors().GetText());
        EXPECT_EQ(copies, PhotoFiles(*book));
        SubdirPersistenceStrategy saver(factory_.get(), relative, "Vellora", "1.0");
        ASSERT_TRUE(saver.SaveBook(*book)) << U8(saver.GetPackager().GetErrors().GetText());
        for (const std::string& copy : copies)
            EXPECT_TRUE(FileExists(copy)) << copy;
        EXPECT_EQ("Berg.jpg Strand.jpg Urlaub.vorher.vl", Listing(pictures));
    }
}

// A book saved, then saved again twice with its pictures removed and
// replaced: the clean-up after each save removed every picture the new
// book no longer showed, the backup's included, and the backup opened with
// all its pictures missing. Now the book and its backup open whole, and
// only what neither shows goes.
TEST_F(PersistenceStrategyTest, SavingAChangedBookTwiceKeepsThePicturesOfItsBackup)
{
    const std::string berg = dir_.Write("fotos/Berg.jpg", fixtures::MakeJpeg(48, 64));
    const std::string wald = dir_.Write("fotos/Wald.jpg", fixtures::MakeJpeg(50, 40));
    const std::string see = dir_.Write("fotos/See.jpg", fixtures::MakeJpeg(40, 50));
    const std::string pictures = dir_.File("Urlaub.vl-Dateien/");
    const auto photosOf = [this](const std::string& path) {
        SubdirPersistenceStrategy loader(factory_.get(), wxString::FromUTF8(path), "Vellora",
                                         "1.0");
        RefPtr<Book> book = loader.LoadBook();
        return book ? PhotoFiles(*book) : std::vector<std::string>{"(does not open)"};
    };
    struct Round {
        std::vector<std::string> photos; // the first page's, in place of the ones before
        std::vector<std::string> book;   // the copies the book shows after the save
        std::vector<std::string> backup; // and its backup
        std::string folder;              // what the picture folder holds
    };
    const Round kRounds[] = {
        {{picture_, berg}, {"Strand.jpg", "Berg.jpg"}, {}, "Berg.jpg Strand.jpg"},
        {{wald}, {"Wald.jpg"}, {"Strand.jpg", "Berg.jpg"},
         "Berg.jpg Strand.jpg Urlaub.vorher.vl Wald.jpg"},
        {{see}, {"See.jpg"}, {"Wald.jpg"}, "See.jpg Urlaub.vorher.vl Wald.jpg"},
    };
    for (const Round& round : kRounds) {
        SCOPED_TRACE(round.folder);
        std::unique_ptr<PersistenceStrategy> strategy = Make(true);
        RefPtr<Book> book = FileExists(dir_.File("Urlaub.vl")) ? Make(true)->LoadBook()
                                                                : MakeBook("eins", "");
        ASSERT_TRUE(book);
        BookPage* page = book->GetRoot()->GetPage(0);
        for (size_t i = page->GetElementCount(); i-- > 0;) {
            if (dynamic_cast<ImageElement*>(page->GetElement(i)))
                page->RemoveElement(page->GetElement(i));
        }
        for (const std::string& photo : round.photos)
            AddBoxes(*book, "", photo);
        ASSERT_TRUE(strategy->SaveBook(*book)) << U8(strategy->GetPackager().GetErrors().GetText());

        std::vector<std::string> expected;
        for (const std::string& name : round.book)
            expected.push_back(pictures + name);
        EXPECT_EQ(expected, photosOf(dir_.File("Urlaub.vl")));
        if (!round.backup.empty()) {
            expected.clear();
            for (const std::string& name : round.backup)
                expected.push_back(pictures + name);
            EXPECT_EQ(expected, photosOf(pictures + "Urlaub.vorher.vl"));
        }
        EXPECT_EQ(round.folder, Listing(pictures));
    }
}

// While another process saves a book in the same folder, a save neither
// tidies nor cleans up, so that nothing of the other save is taken for a
// leftover; the next save alone does both.
TEST_F(PersistenceStrategyTest, ASaveBesideAnotherLeavesTidyingToTheNext)
{
    ASSERT_TRUE(Save(true, "eins"));
    // What another save writes meanwhile: its temporary file and a copy.
    const std::string temporary = MakeWorkFileName("Urlaub.vl", "");
    const std::string copy = MakeWorkFileName("Berg.jpg", ".part");
    dir_.Write(temporary, "halb");
    dir_.Write("Urlaub.vl-Dateien/" + copy, "halb");
    dir_.Write("Urlaub.vl-Dateien/Unbenutzt.jpg", "alt");
    const std::string leftovers = temporary + " Urlaub.vl Urlaub.vl-Dateien fotos";
    {
        FolderLock other(dir_.WxPath());
        other.Share();
        ASSERT_TRUE(Save(true, "zwei"));
        EXPECT_EQ(leftovers, Listing(dir_.Path()));
        EXPECT_EQ(copy + " Strand-2.jpg Strand.jpg Unbenutzt.jpg Urlaub.vorher.vl",
                  Listing(dir_.File("Urlaub.vl-Dateien")));
    }
    ASSERT_TRUE(Save(true, "drei"));
    EXPECT_EQ("Urlaub.vl Urlaub.vl-Dateien fotos", Listing(dir_.Path()));
    EXPECT_EQ("Strand-2.jpg Strand-3.jpg Urlaub.vorher.vl", Listing(dir_.File("Urlaub.vl-Dateien")));
}

TEST_F(PersistenceStrategyTest, BareNamesLoadFromBesideTheBookWhateverTheWorkingFolder)
{
    dir_.Write("Strand.jpg", fixtures::MakeJpeg(64, 48));
    {
        SimplePersistenceStrategy strategy(factory_.get(), dir_.WxFile("Urlaub.vl"), true,
                                           "Vellora", "1.0");
        RefPtr<Book> book = MakeBook("eins", dir_.File("Strand.jpg"));
        ASSERT_TRUE(strategy.SaveBook(*book));
    }
    ASSERT_NE(std::string::npos, ReadFileBytes(dir_.File("Urlaub.vl")).find("file=\"Strand.jpg\""));

    const std::string before = WorkingFolder();
    ASSERT_EQ(0, chdir("/"));
    SimplePersistenceStrategy strategy(factory_.get(), dir_.WxFile("Urlaub.vl"), true, "Vellora",
                                       "1.0");
    RefPtr<Book> loaded = strategy.LoadBook();
    EXPECT_EQ("/", WorkingFolder());
    ASSERT_EQ(0, chdir(before.c_str()));
    ASSERT_TRUE(loaded) << U8(strategy.GetPackager().GetErrors().GetText());
    auto* photo = dynamic_cast<ImageElement*>(loaded->GetRoot()->GetPage(0)->GetElement(0));
    ASSERT_TRUE(photo);
    EXPECT_EQ(dir_.File("Strand.jpg"),
              U8(photo->GetReference().GetSource()->GetWrapped()->GetFileName()));
}

} // namespace
