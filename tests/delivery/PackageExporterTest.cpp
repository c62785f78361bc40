// The order packages: steps and progress of one and of several products,
// every failure message with its step, cancelling, the temporary files,
// and the package itself read back with the toolkit's zip reader and
// checked with unzip.

#include "foundation/ProgressMonitor.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/TempFolder.h"
#include "model/SimpleBookPackager.h"
#include "delivery/MultiExporter.h"
#include "delivery/PackageExporter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GuardedFifo.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/XmlTree.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. UnzipTest passes it on so that the child runs in
// the test's own environment.
extern char** environ;

namespace {

// Copies the converted text into a string of its own, because the buffer from utf8_str may not
// outlive the expression.
std::string U8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Records every call as a line ("range 5", "position 0", "message ...");
// answers false to SetPosition(cancelAt).
class RecordingMonitor : public ProgressMonitor {
public:
    // The default of -1 matches none of the positions reported in these tests, so such a monitor
    // lets the run go on to its end.
    explicit RecordingMonitor(int cancelAt = -1) : cancelAt_(cancelAt) {}
    void SetRange(uint32_t newRange) override
    {
        ProgressMonitor::SetRange(newRange);
        calls.push_back("range " + std::to_string(newRange));
    }
    bool SetPosition(uint32_t newPosition) override
    {
        ProgressMonitor::SetPosition(newPosition);
        calls.push_back("position " + std::to_string(newPosition));
        // The answer is false just for the one position. A later call gets true again and is still
        // recorded, which lets the cancel test see the closing position.
        return int(newPosition) != cancelAt_;
    }
    void SetMessage(const wxString& text) override
    {
        ProgressMonitor::SetMessage(text);
        calls.push_back("message " + U8(text));
    }
    std::vector<std::string> calls;

private:
    int cancelAt_;
};

// What the tests need of a zip entry once the reader has moved on: the unpacked bytes, plus the
// method, flags and packed size to check how it was compressed.
struct Entry {
    std::string name;
    std::string bytes;
    int method;
    int flags;
    wxFileOffset compressedSize;
};

// Every entry of a zip file, in order, read with the toolkit's reader;
// fails the test when the archive does not read to its end.
std::vector<Entry> ReadPackage(const wxString& path)
{
    std::vector<Entry> entries;
    wxFileInputStream file(path);
    // The converter decodes entry names as UTF-8, whatever the locale of the test run.
    wxZipInputStream zip(file, wxConvUTF8);
    // GetNextEntry hands over ownership of the entry and returns null after the last one, which
    // ends the loop.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        Entry e{U8(entry->GetName()), "", entry->GetMethod(), entry->GetFlags(), 0};
        char buffer[4096];
        // One Read may give less than the buffer holds, so the loop goes on until nothing more
        // comes.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            e.bytes.append(buffer, zip.LastRead());
        // A read also stops on damaged data. The end-of-file state tells a complete entry from a
        // broken one.
        EXPECT_EQ(wxSTREAM_EOF, zip.GetLastError()) << e.name;
        // Taken after the data has been read, since a zip entry may carry its sizes in a
        // descriptor behind the data.
        e.compressedSize = entry->GetCompressedSize();
        entries.push_back(std::move(e));
    }
    // The null that ended the loop may also mean a broken archive, so the state is checked once
    // more for the archive as a whole.
    EXPECT_EQ(wxSTREAM_EOF, zip.GetLastError());
    return entries;
}

// Keeps the archive's order, so comparing the result also checks the order in which entries were
// packed.
std::vector<std::string> Names(const std::vector<Entry>& entries)
{
    std::vector<std::string> names;
    for (const Entry& e : entries)
        names.push_back(e.name);
    return names;
}

// The size zlib's raw deflate gives `bytes` at `level`.
size_t DeflatedSize(const std::string& bytes, int level)
{
    z_stream z{};
    // Negative window bits ask zlib for a raw stream without its header and checksum, which is the
    // form a zip entry stores.
    EXPECT_EQ(Z_OK, deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
    // With deflateBound bytes of room, a single deflate call with Z_FINISH can complete the
    // stream, so no loop is needed.
    std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    const size_t size = z.total_out;
    deflateEnd(&z);
    return size;
}

// `unzip -tq <path>`'s exit status; -1 when it cannot be started.
int UnzipTest(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 go to /dev/null in the child, which keeps unzip's messages out of the
    // test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The arguments go straight to the program without a shell, so the path needs no quoting. The
    // list must end with a null pointer.
    const char* argv[] = {"unzip", "-tq", path.c_str(), nullptr};
    pid_t pid;
    // posix_spawnp searches PATH and returns an error number directly instead of setting errno.
    const int started = posix_spawnp(&pid, "unzip", &actions, nullptr,
                                     const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order of the conditions matters: pid has a value only after a successful start, and
    // status only after a successful wait. A child ended by a signal also gives -1.
    if (started != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The names in a folder, hidden ones included.
std::set<std::string> ListFolder(const std::string& folder)
{
    std::set<std::string> names;
    // A folder that cannot be opened gives an empty set, the same as an empty folder.
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(directory);
    }
    return names;
}

// Each test gets a temporary folder of its own (TMPDIR) for the exporters'
// files, and a folder for pictures and book files.
class PackageExporterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash is needed: tests build paths as temp_ + name and cut the folder off
        // again with temp_.size().
        temp_ = dir_.Path() + "tmp/";
        ASSERT_EQ(0, mkdir(temp_.c_str(), 0700));
        UseTempFolder(temp_);
    }
    void TearDown() override
    {
        // The override of TMPDIR goes first and the cached folder second, so that the next lookup
        // does not see this test's folder.
        env_.reset();
        ResetTempDirectoryCacheForTesting();
    }

    void UseTempFolder(const std::string& folder)
    {
        // The old override must go before the new one is made. With the assignment alone it would
        // be destroyed after the new value was set, and its clean-up would have the last word on
        // TMPDIR.
        env_.reset();
        env_ = std::make_unique<ScopedEnv>("TMPDIR", folder.c_str());
        // The temporary folder is cached, so without this the exporters could go on using the
        // previous one.
        ResetTempDirectoryCacheForTesting();
    }

    // A JPEG of its own size in the pictures folder.
    BookPicture Picture(const std::string& name, int width, int height)
    {
        return {wxString::FromUTF8(dir_.Write(name, fixtures::MakeJpeg(width, height))), width,
                height};
    }

    // Stores the book as the designer would (pictures where they are) and
    // gives it that path.
    void StoreBook(Book& book, const std::string& name)
    {
        const wxString path = dir_.WxFile(name);
        {
            // The inner block ends the writer and then the file stream, so the file is complete on
            // disk before the book gets its path and a test reads it.
            wxFileOutputStream file(path);
            XMLWriter writer(file);
            SimpleBookPackager packager(false, "Vellora", "4.2.0.0");
            // A failed ASSERT leaves just this helper. The book then keeps its old path and the
            // calling test goes on.
            ASSERT_TRUE(book.Save(writer, packager));
        }
        book.SetPath(path);
    }

    // The exporter receives the book's address, so the book must outlive it. The tests declare the
    // book first for that reason.
    std::unique_ptr<PackageExporter> MakeExporter(Book& book)
    {
        return std::make_unique<PackageExporter>(&book, "Vellora", "4.2.0.0");
    }

    ScopedTempDir dir_;
    std::string temp_;
    PictureBookMaker maker_;

private:
    // Private, so that a test changes TMPDIR through UseTempFolder, which also resets the cache.
    std::unique_ptr<ScopedEnv> env_;
};

} // namespace

TEST_F(PackageExporterTest, ProductWithoutPicturesIsOneStep)
{
    // The copy of the book file, "book.vl.orig", is packed just for a book that was stored. The
    // step count is 1 either way, so that copy is no step of its own.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored book" : "book never stored");
        RefPtr<Book> book = maker_.Make({});
        if (stored)
            StoreBook(*book, "Leer.vl");
        auto exporter = MakeExporter(*book);
        RecordingMonitor monitor;
        ASSERT_TRUE(exporter->Run(&monitor)) << U8(exporter->GetErrors().GetText());
        EXPECT_EQ(1, exporter->GetStepCount());
        EXPECT_FALSE(exporter->GetErrors().HasErrors());
        ASSERT_EQ(1, exporter->GetOutputFileCount());
        const std::vector<std::string> expected =
            stored ? std::vector<std::string>{"book.dat", "book.vl.orig"}
                   : std::vector<std::string>{"book.dat"};
        EXPECT_EQ(expected, Names(ReadPackage(exporter->GetOutputFile(0))));
        exporter->DeleteOutputFiles();
    }
}

TEST_F(PackageExporterTest, TwoProductsShareOneRangeOfSteps)
{
    RefPtr<Book> three =
        maker_.Make({Picture("a.jpg", 40, 30), Picture("b.jpg", 30, 40), Picture("c.jpg", 20, 20)});
    RefPtr<Book> none = maker_.Make({});
    StoreBook(*three, "Drei.vl");
    MultiExporter exporter;
    // release() gives up the test's ownership, so the exporter is left to the MultiExporter.
    // Keeping the unique_ptr as well would risk a double delete.
    exporter.AddExporter(MakeExporter(*three).release());
    // A null exporter is skipped: it adds no output file and no steps.
    exporter.AddExporter(nullptr);
    exporter.AddExporter(MakeExporter(*none).release());

    RecordingMonitor monitor;
    ASSERT_TRUE(exporter.Run(&monitor)) << U8(exporter.GetErrors().GetText());
    // Both products are prepared before the range is set, because the range is the sum of their
    // steps. Three pictures make 3 + 1 steps and the product without pictures makes 1, so the
    // range is 5 and the positions run from 0 to 5.
    const std::vector<std::string> expected = {
        "message Verarbeite Bild 1", "message Verarbeite Bild 2", "message Verarbeite Bild 3",
        "message Bestellung wird vorbereitet", "message Bestellung wird vorbereitet",
        "range 5", "position 0", "position 1", "position 2", "position 3", "position 4",
        "position 5",
    };
    EXPECT_EQ(expected, monitor.calls);
    EXPECT_EQ(5, exporter.GetStepCount());
    ASSERT_EQ(2, exporter.GetOutputFileCount());
    // Two files are listed, so 2 and -1 lie outside the list and give an empty path.
    EXPECT_EQ("", U8(exporter.GetOutputFile(2)));
    EXPECT_EQ("", U8(exporter.GetOutputFile(-1)));
    // The first package has the book data, the stored book file and three pictures. The second
    // book was never stored and has no pictures, which leaves the book data.
    EXPECT_EQ(5u, ReadPackage(exporter.GetOutputFile(0)).size());
    EXPECT_EQ(1u, ReadPackage(exporter.GetOutputFile(1)).size());
    exporter.DeleteOutputFiles();
    EXPECT_EQ(0, exporter.GetOutputFileCount());
}

TEST_F(PackageExporterTest, PackageHoldsTheBookDataTheBookFileAndEachPicture)
{
    // The same picture twice is packed twice, in the order the book meets it.
    const BookPicture pictures[] = {Picture("Strand.jpg", 64, 48), Picture("Berg.jpg", 48, 64)};
    // The third picture repeats the first, so "image0.img" and "image2.img" must hold the same
    // bytes.
    RefPtr<Book> book = maker_.Make({pictures[0], pictures[1], pictures[0]});
    StoreBook(*book, "Urlaub.vl");
    auto exporter = MakeExporter(*book);
    RecordingMonitor monitor;
    ASSERT_TRUE(exporter->Run(&monitor)) << U8(exporter->GetErrors().GetText());
    const std::string package = U8(exporter->GetOutputFile(0));

    const std::vector<Entry> entries = ReadPackage(package);
    const std::vector<std::string> names = {"book.dat", "book.vl.orig", "image0.img",
                                            "image1.img", "image2.img"};
    ASSERT_EQ(names, Names(entries));
    // The stored book file must go in byte for byte, as must the pictures checked below.
    EXPECT_EQ(ReadFileBytes(U8(book->GetPath())), entries[1].bytes);
    EXPECT_EQ(ReadFileBytes(U8(pictures[0].path)), entries[2].bytes);
    EXPECT_EQ(ReadFileBytes(U8(pictures[1].path)), entries[3].bytes);
    EXPECT_EQ(ReadFileBytes(U8(pictures[0].path)), entries[4].bytes);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(wxZIP_METHOD_DEFLATE, e.method);
        // The mask cuts the bits for the deflate level out of the entry's general flags.
        EXPECT_EQ(wxZIP_DEFLATE_NORMAL, e.flags & wxZIP_DEFLATE_MASK);
        // Exactly what zlib makes of the bytes at level 6.
        EXPECT_EQ(wxFileOffset(DeflatedSize(e.bytes, 6)), e.compressedSize);
    }

    // The book data names exactly the packed pictures.
    auto bookData = ParseXml(entries[0].bytes);
    ASSERT_NE(nullptr, bookData);
    // These pointers lead into the tree held by bookData, which must stay alive while they are
    // used.
    std::vector<const XmlNode*> boxes;
    bookData->Collect("ImageElement", boxes);
    bookData->Collect("BackgroundElement", boxes);
    // A multiset keeps duplicates, so a picture name used by two boxes would show up here where a
    // set would hide it. Boxes without a "file" attribute are left out.
    std::multiset<std::string> referred;
    for (const XmlNode* box : boxes)
        if (box->Has("file"))
            referred.insert(box->Attr("file"));
    EXPECT_EQ((std::multiset<std::string>{"image0.img", "image1.img", "image2.img"}), referred);

    // A second opinion from a separate program, in case the toolkit's reader accepts something
    // that other tools refuse.
    EXPECT_EQ(0, UnzipTest(package)) << "unzip -t failed on " << package
                                     << " (is Debian's unzip installed?)";
    exporter->DeleteOutputFiles();
}

TEST_F(PackageExporterTest, NoTemporaryFolderForTheBookData)
{
    RefPtr<Book> book = maker_.Make({Picture("a.jpg", 40, 30)});
    // This folder is not created. The picture was written to the other folder before, so the
    // exporter's own files are what fails.
    UseTempFolder(dir_.Path() + "fehlt/");
    MultiExporter exporter;
    exporter.AddExporter(MakeExporter(*book).release());
    RecordingMonitor monitor;
    EXPECT_FALSE(exporter.Run(&monitor));
    // The run goes on to begin, which finds no folder either.
    const ErrorList& errors = exporter.GetErrors();
    // The first message comes from preparing and the second from beginning: a failed preparation
    // does not stop the run early.
    ASSERT_EQ(2u, errors.GetCount());
    EXPECT_EQ("1001 Fehler beim Schreiben der Bestelldaten.", U8(errors[0]));
    EXPECT_EQ("1002 Kann Ausgabedatei nicht öffnen.", U8(errors[1]));
    EXPECT_EQ(0, exporter.GetOutputFileCount());
    // The closing position is 1, where a prepared package with one picture would end on 2.
    EXPECT_EQ("position 1", monitor.calls.back());
}

TEST_F(PackageExporterTest, TemporaryFolderGoneAfterPreparation)
{
    RefPtr<Book> book = maker_.Make({Picture("a.jpg", 40, 30)});
    MultiExporter exporter;
    exporter.AddExporter(MakeExporter(*book).release());
    RecordingMonitor monitor;
    // Preparing apart from Run lets the test change the disk in between. Run does not prepare
    // again, or message 1001 would appear here too.
    ASSERT_TRUE(exporter.Prepare(&monitor));
    // Renaming takes the folder away together with the book data already in it, so no new package
    // file can be created under the old path.
    ASSERT_EQ(0, rename(temp_.c_str(), (dir_.Path() + "weg").c_str()));
    EXPECT_FALSE(exporter.Run(&monitor));
    ASSERT_EQ(1u, exporter.GetErrors().GetCount());
    EXPECT_EQ("1002 Kann Ausgabedatei nicht öffnen.", U8(exporter.GetErrors()[0]));
    EXPECT_EQ(0, exporter.GetOutputFileCount());
}

TEST_F(PackageExporterTest, PictureGoneAfterPreparation)
{
    const BookPicture first = Picture("a.jpg", 40, 30);
    const BookPicture second = Picture("b.jpg", 30, 40);
    RefPtr<Book> book = maker_.Make({first, second, Picture("c.jpg", 20, 20)});
    MultiExporter exporter;
    exporter.AddExporter(MakeExporter(*book).release());
    RecordingMonitor monitor;
    ASSERT_TRUE(exporter.Prepare(&monitor));
    // The picture was there while preparing, so its loss is first noticed when it is to be packed.
    ASSERT_EQ(0, unlink(second.path.utf8_str()));
    EXPECT_FALSE(exporter.Run(&monitor));
    ASSERT_EQ(1u, exporter.GetErrors().GetCount());
    // The number in brackets counts pictures from 1, so (2) stands for "b.jpg".
    EXPECT_EQ("1007 Fehler beim Hinzufügen eines Bildes (2).", U8(exporter.GetErrors()[0]));
    // Step 2 failed: positions 0 and 1 were reported, then the end.
    const std::vector<std::string> tail = {"range 4", "position 0", "position 1", "position 4"};
    // The last four calls leave out the messages of the preparation. Three pictures give a range
    // of 4. Position 2 is missing because that step failed, yet position 4 still closes the
    // progress.
    EXPECT_EQ(tail, std::vector<std::string>(monitor.calls.end() - 4, monitor.calls.end()));
    // The unfinished package stays listed after the failure, so the caller can still remove it
    // with DeleteOutputFiles.
    EXPECT_EQ(1, exporter.GetOutputFileCount());
    exporter.DeleteOutputFiles();
}

// A picture path naming a FIFO hung the export for good in the open of the
// picture: it is refused like a picture that does not load, without
// waiting, whether the book names it from the start or it takes the
// picture's place after the preparation.
TEST_F(PackageExporterTest, PictureThatIsAFifoIsRefusedWithoutWaiting)
{
    {
        GuardedFifo fifo(dir_.File("Teich.jpg"));
        ASSERT_TRUE(fifo.IsMade());
        // The second picture names the FIFO from the start, so it has to be refused while
        // preparing, with a message that names its path.
        RefPtr<Book> book =
            maker_.Make({Picture("a.jpg", 40, 30), {wxString::FromUTF8(fifo.Path()), 40, 30}});
        MultiExporter exporter;
        exporter.AddExporter(MakeExporter(*book).release());
        RecordingMonitor monitor;
        EXPECT_FALSE(exporter.Prepare(&monitor));
        // At least one error is asked for rather than exactly one. The check is on the first.
        ASSERT_GE(exporter.GetErrors().GetCount(), 1u);
        EXPECT_EQ("2002 Fehler beim Exportieren von " + fifo.Path() + ".",
                  U8(exporter.GetErrors()[0]));
        EXPECT_FALSE(fifo.Released());
        exporter.DeleteOutputFiles();
    }
    const BookPicture second = Picture("b.jpg", 30, 40);
    RefPtr<Book> book = maker_.Make({Picture("a.jpg", 40, 30), second});
    MultiExporter exporter;
    exporter.AddExporter(MakeExporter(*book).release());
    RecordingMonitor monitor;
    ASSERT_TRUE(exporter.Prepare(&monitor));
    // The regular file must go first, because a FIFO cannot be made under a name that exists.
    ASSERT_EQ(0, unlink(second.path.utf8_str()));
    GuardedFifo fifo(U8(second.path));
    ASSERT_TRUE(fifo.IsMade());
    EXPECT_FALSE(exporter.Run(&monitor));
    ASSERT_EQ(1u, exporter.GetErrors().GetCount());
    // The same message as for a picture that has vanished: number 2 could not be added.
    EXPECT_EQ("1007 Fehler beim Hinzufügen eines Bildes (2).", U8(exporter.GetErrors()[0]));
    EXPECT_FALSE(fifo.Released());
    exporter.DeleteOutputFiles();
}

// The disk fills while the pictures go in, which are deflated ahead on
// workers and copied in: the run fails with a message instead of reporting
// a package, and what was written stays within the room there was.
TEST_F(PackageExporterTest, FullDiskWhileThePicturesGoInFailsTheRun)
{
    std::vector<BookPicture> pictures;
    // The last argument differs for each picture, running from 1 to 4.
    for (uint32_t i = 0; i < 4; ++i)
        pictures.push_back({wxString::FromUTF8(dir_.Write("foto-" + std::to_string(i) + ".jpg",
                                                          fixtures::MakePhotoJpeg(800, 600, i + 1))),
                            800, 600});
    RefPtr<Book> book = maker_.Make(pictures);
    auto exporter = MakeExporter(*book);
    RecordingMonitor monitor;
    // Prepared before the limit applies, so the temporary book data is written in full and the
    // failure falls into Run.
    ASSERT_TRUE(exporter->Prepare(&monitor));
    constexpr rlim_t kRoom = 60000;
    bool ran;
    {
        // The limit lasts for this block alone. The result is kept in a variable so that the
        // checks, and whatever they print, come after it has ended.
        FileSizeLimit disk(kRoom);
        ran = exporter->Run(&monitor);
    }
    EXPECT_FALSE(ran);
    ASSERT_GE(exporter->GetErrors().GetCount(), 1u);
    const std::string first = U8(exporter->GetErrors()[0]);
    // Which write hits the limit is not fixed, so either of two messages may come first. rfind
    // with position 0 tests whether the text starts with the number.
    EXPECT_TRUE(first.rfind("1007 ", 0) == 0 || first.rfind("1003 ", 0) == 0) << first;
    ASSERT_EQ(1, exporter->GetOutputFileCount());
    struct stat info;
    ASSERT_EQ(0, stat(U8(exporter->GetOutputFile(0)).c_str(), &info));
    // The partial package is still on disk, and its size must not exceed the room of 60000 bytes.
    EXPECT_LE(uint64_t(info.st_size), uint64_t(kRoom));
    exporter->DeleteOutputFiles();
}

TEST_F(PackageExporterTest, CallsOutOfOrder)
{
    RefPtr<Book> book = maker_.Make({});
    auto fresh = MakeExporter(*book);
    // Finish and ExportNext before Begin are refused with a message and leave the exporter usable,
    // as the successful Begin below shows.
    EXPECT_FALSE(fresh->Finish());
    EXPECT_FALSE(fresh->ExportNext());
    ASSERT_TRUE(fresh->Begin());
    // The second Begin fails but does not undo the first, so Abort is still due at the end.
    EXPECT_FALSE(fresh->Begin());
    EXPECT_FALSE(fresh->ExportNext()); // begun, but not prepared
    // Messages pile up in the order of the calls. The successful Begin between the second and the
    // third does not clear the list.
    const std::vector<std::string> expected = {
        "0003 Nicht initialisiert.", "0002 Nicht initialisiert.",
        "0001 Bereits initialisiert.", "0002 Nicht initialisiert."};
    std::vector<std::string> errors;
    for (const wxString& message : fresh->GetErrors())
        errors.push_back(U8(message));
    EXPECT_EQ(expected, errors);
    fresh->Abort();
    fresh->DeleteOutputFiles();
}

TEST_F(PackageExporterTest, CancelAtAnyStepAbortsEveryMember)
{
    RefPtr<Book> two = maker_.Make({Picture("a.jpg", 40, 30), Picture("b.jpg", 30, 40)});
    RefPtr<Book> one = maker_.Make({Picture("c.jpg", 20, 20)});
    // Two pictures make 3 steps and one picture makes 2, together 5. Cancelling at 0 comes before
    // the first step and at 4 before the last. Position 5 is the end and is not tried.
    for (int cancelAt = 0; cancelAt < 5; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        MultiExporter exporter;
        exporter.AddExporter(MakeExporter(*two).release());
        exporter.AddExporter(MakeExporter(*one).release());
        RecordingMonitor monitor(cancelAt);
        EXPECT_FALSE(exporter.Run(&monitor));
        // Cancelling is not an error: Run answers false with an empty error list, and that is how
        // a caller can tell it from a failure.
        EXPECT_FALSE(exporter.GetErrors().HasErrors()) << U8(exporter.GetErrors().GetText());
        EXPECT_EQ("position 5", monitor.calls.back());
        // Both packages were begun; they stay listed and on disk.
        ASSERT_EQ(2, exporter.GetOutputFileCount());
        // The paths are copied now because DeleteOutputFiles empties the exporter's list, and the
        // files are looked for after that.
        std::vector<std::string> packages;
        for (int i = 0; i < 2; ++i)
            packages.push_back(U8(exporter.GetOutputFile(i)));
        for (const std::string& package : packages)
            EXPECT_TRUE(FileExists(package));
        // No member is still begun: beginning again works for each.
        EXPECT_TRUE(exporter.Begin()) << U8(exporter.GetErrors().GetText());
        exporter.Abort();
        // The second Begin adds two new packages behind the two cancelled ones, so the new ones
        // have the indexes 2 and 3.
        EXPECT_EQ(4, exporter.GetOutputFileCount());
        for (int i = 2; i < 4; ++i)
            packages.push_back(U8(exporter.GetOutputFile(i)));
        exporter.DeleteOutputFiles();
        EXPECT_EQ(0, exporter.GetOutputFileCount());
        for (const std::string& package : packages)
            EXPECT_FALSE(FileExists(package));
    }
}

TEST_F(PackageExporterTest, TemporaryFilesArePrivateAndCleanedUp)
{
    RefPtr<Book> book = maker_.Make({Picture("a.jpg", 40, 30)});
    auto exporter = MakeExporter(*book);
    RecordingMonitor monitor;
    ASSERT_TRUE(exporter->Run(&monitor));
    const std::string package = U8(exporter->GetOutputFile(0));
    // The book data and the package, both "vlt" files, readable by the owner only.
    const std::set<std::string> files = ListFolder(temp_);
    ASSERT_EQ(2u, files.size());
    for (const std::string& name : files) {
        EXPECT_EQ("vlt", name.substr(0, 3));
        struct stat info;
        ASSERT_EQ(0, stat((temp_ + name).c_str(), &info));
        // The mask drops the file type bits, so that just the permissions are compared.
        EXPECT_EQ(0600u, info.st_mode & 0777) << name;
    }
    // Destroying the exporter removes its book data but leaves the package, which from then on is
    // the caller's to delete, as the unlink below does.
    exporter.reset();
    EXPECT_EQ(std::set<std::string>{package.substr(temp_.size())}, ListFolder(temp_));
    EXPECT_EQ(0, unlink(package.c_str()));
}
