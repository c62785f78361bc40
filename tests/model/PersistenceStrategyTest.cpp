// The persistence strategies on temporary folders: backups of the previous
// file, saves that fail without losing it, the picture folder, removing a
// stored book, loading without touching the working folder, and damaged
// files.

#include "model/PersistenceStrategy.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/SAXParser.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookParser.h"
#include "model/ImageElement.h"
#include "model/SimplePersistenceStrategy.h"
#include "model/SubdirPersistenceStrategy.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using fixtures::U8;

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
        BookPage* page = book->GetRoot()->GetPage(0);
        auto photo = std::make_unique<ImageElement>(book->GetRoot(), 10, 10, 300, 200);
        auto source = MakeRef<RotatedImageProxy>(
            book->CreateImageProxy(wxString::FromUTF8(picture), wxString::FromUTF8(picture)));
        source->SetRotation(nullptr);
        photo->GetReference().SetSource(std::move(source));
        page->AddElement(std::move(photo));
        auto box = std::make_unique<TextElement>(book->GetRoot(), 10, 300, 300, 100);
        box->SetFontFace("DejaVu Sans", 12, 90, 400);
        box->GetTextBlock().SetText(wxString::FromUTF8(text));
        page->AddElement(std::move(box));
        return book;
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

        // The first book is the longest: its storage goes to the third.
        std::string errors;
        ASSERT_TRUE(Save(kind.subdir, "eins" + std::string(20000, 'e'), &errors)) << errors;
        EXPECT_FALSE(FileExists(backup));
        const std::string first = ReadFileBytes(book);
        EXPECT_NE(std::string::npos, first.find("eins"));

        ASSERT_TRUE(Save(kind.subdir, "zwei"));
        EXPECT_EQ(first, ReadFileBytes(backup));
        const std::string second = ReadFileBytes(book);
        EXPECT_NE(std::string::npos, second.find("zwei"));

        // The third replaces the backup; the folder's clean-up keeps it. The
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
            EXPECT_EQ("Strand.jpg Urlaub.vorher.vl", Listing(dir_.File("Urlaub.vl-Dateien")));
        }
        // No temporary file is left beside the book.
        EXPECT_EQ(kind.subdir ? "Urlaub.vl Urlaub.vl-Dateien fotos" : "Urlaub.vl Urlaub.vorher.vl fotos",
                  Listing(dir_.Path()));
        ASSERT_TRUE(Make(kind.subdir)->Remove());
        wxRemoveFile(wxString::FromUTF8(backup));
    }
}

TEST_F(PersistenceStrategyTest, FailedSavesLeaveThePreviousFile)
{
    for (const StrategyKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string book = dir_.File("Urlaub.vl");
        // A failed first save leaves nothing at the path.
        {
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            RefPtr<Book> broken = MakeBook("kaputt", dir_.File("fehlt.jpg"));
            EXPECT_FALSE(strategy->SaveBook(*broken));
            EXPECT_NE(std::string::npos,
                      U8(strategy->GetPackager().GetErrors().GetText()).find("2002"));
            EXPECT_FALSE(FileExists(book));
        }
        ASSERT_TRUE(Save(kind.subdir, "eins"));
        const std::string saved = ReadFileBytes(book);

        // A picture that cannot be loaded fails the save after writing began.
        {
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            RefPtr<Book> broken = MakeBook("kaputt", dir_.File("fehlt.jpg"));
            EXPECT_FALSE(strategy->SaveBook(*broken));
            EXPECT_EQ(saved, ReadFileBytes(book));
            EXPECT_FALSE(FileExists(U8(strategy->GetBackupPath())));
        }
        // A target that cannot be opened.
        {
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            RefPtr<Book> other = MakeBook("zwei", picture_);
            bool result;
            {
                NoNewFiles guard;
                result = strategy->SaveBook(*other);
            }
            EXPECT_FALSE(result);
            EXPECT_EQ("Sorry, could not open this file for saving.\r\n",
                      U8(strategy->GetPackager().GetErrors().GetText()));
            EXPECT_EQ(saved, ReadFileBytes(book));
        }
        // The new file cannot be completed after the previous one became the
        // backup (the book stays in memory until the end): the previous file
        // is moved back.
        {
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            RefPtr<Book> longer = MakeBook(std::string(32 * 1024, 'z'), picture_);
            bool result;
            {
                FileSizeLimit limit(16 * 1024);
                result = strategy->SaveBook(*longer);
            }
            EXPECT_FALSE(result);
            EXPECT_EQ("Sorry, could not open this file for saving.\r\n",
                      U8(strategy->GetPackager().GetErrors().GetText()));
            EXPECT_EQ(saved, ReadFileBytes(book));
            EXPECT_FALSE(FileExists(U8(strategy->GetBackupPath())));
        }
        // A picture that cannot be copied whole into the folder fails the
        // save; no part of it stays there.
        if (kind.subdir) {
            dir_.Write("fotos/Gross.jpg",
                       fixtures::MakeJpeg(64, 48) + std::string(256 * 1024, '\0'));
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            RefPtr<Book> large = MakeBook("gross", dir_.File("fotos/Gross.jpg"));
            bool result;
            {
                FileSizeLimit limit(64 * 1024);
                result = strategy->SaveBook(*large);
            }
            EXPECT_FALSE(result);
            EXPECT_EQ("Bild kann nicht kopiert werden.\r\n",
                      U8(strategy->GetPackager().GetErrors().GetText()));
            EXPECT_EQ(saved, ReadFileBytes(book));
            EXPECT_FALSE(FileExists(dir_.File("Urlaub.vl-Dateien/Gross.jpg")));
        }
        // With a backup from an earlier save, whose storage the new file
        // took: the book stays as it was, and nothing half written is left.
        {
            ASSERT_TRUE(Save(kind.subdir, "zwei"));
            ASSERT_TRUE(Save(kind.subdir, "drei"));
            const std::string third = ReadFileBytes(book);
            std::unique_ptr<PersistenceStrategy> strategy = Make(kind.subdir);
            ASSERT_TRUE(FileExists(U8(strategy->GetBackupPath())));
            RefPtr<Book> broken = MakeBook("kaputt", dir_.File("fehlt.jpg"));
            EXPECT_FALSE(strategy->SaveBook(*broken));
            EXPECT_EQ(third, ReadFileBytes(book));
            EXPECT_FALSE(FileExists(U8(strategy->GetBackupPath())));
        }
        EXPECT_EQ(kind.subdir ? "Urlaub.vl Urlaub.vl-Dateien fotos" : "Urlaub.vl fotos",
                  Listing(dir_.Path()));
        ASSERT_TRUE(Make(kind.subdir)->Remove());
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

    ASSERT_TRUE(DeleteDirectory(wxString::FromUTF8(folder)));
    ASSERT_TRUE(Save(true, "zwei"));
    EXPECT_TRUE(FileExists(folder + "/Strand.jpg"));

    // A file where the folder belongs.
    ASSERT_TRUE(DeleteDirectory(wxString::FromUTF8(folder)));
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
