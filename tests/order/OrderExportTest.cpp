// The export run without a window: the names of an order's files, the file
// set of one and of several products delivered into a folder, onto a disc
// and by upload, the order document's attachments, the progress it reports,
// failures, repeats and cancels, and that nothing of a run stays behind.
#include "order/OrderExport.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/ProgramEvents.h"
#include "foundation/platform/WorkFileNames.h"
#include "foundation/ScrambledStream.h"
#include "foundation/platform/TempFolder.h"
#include "order/OrderExportListener.h"
#include "delivery/BurnCDWriter.h"
#include "delivery/CDWriterFactory.h"
#include "delivery/Order.h"
#include "delivery/OrderAttachment.h"
#include "delivery/OrderPosition.h"
#include "resources/ExportMethod.h"
#include "resources/ExportOptions.h"
#include "resources/ResourceStore.h"
#include "records/CustomerData.h"
#include "tests/support/UploadConfiguration.h"
#include "tests/support/EventPump.h"
#include "tests/support/FileStepFaults.h"
#include "tests/support/FakeBurnLayer.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const wchar_t* const kExportFailureStart =
    L"Fehler beim Export. Bitte stellen Sie sicher, daß in dem Verzeichnis genug Speicherplatz "
    L"frei ist:\r\n\r\n";

// What a run showed and told: every status line, the steps, the file bar,
// the questions (answered from `answers`, then false) and the end.
class ExportRecorder : public ProgressMonitor, public OrderExportListener {
public:
    void SetMessage(const wxString& text) override
    {
        ProgressMonitor::SetMessage(text);
        messages.push_back(text);
    }
    bool SetPosition(uint32_t newPosition) override
    {
        ProgressMonitor::SetPosition(newPosition);
        if (onPosition)
            onPosition();
        return true;
    }
    void OnFileProgress(int percent) override { fileProgress.push_back(percent); }
    bool OnRetryQuestion(const wxString& reasons) override
    {
        questions.push_back(reasons);
        if (onQuestion)
            onQuestion();
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void OnRunEnded(bool succeeded, const wxString& why) override
    {
        ++ends;
        success = succeeded;
        failure = why;
    }

    std::vector<wxString> messages;
    std::vector<int> fileProgress;
    std::vector<wxString> questions;
    std::deque<bool> answers;
    std::function<void()> onPosition;
    std::function<void()> onQuestion;
    int ends = 0;
    bool success = false;
    wxString failure;
};

std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<wxString> FileNames(const wxString& folder)
{
    std::set<wxString> names;
    wxArrayString paths;
    wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES);
    for (const wxString& path : paths)
        names.insert(wxFileName(path).GetFullName());
    return names;
}

// The files and folders of export runs below `folder`: run folders
// ("vellora-order-..."), order documents and name files ("vlo"), packages
// ("vlt") and pictures ("vli").
std::vector<wxString> RunFiles(const std::string& folder)
{
    std::vector<wxString> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        const wxString name = wxString::FromUTF8(entry.path().filename().string());
        for (const wchar_t* prefix : {L"vellora-order-", L"vlo", L"vlt", L"vli"})
            if (name.StartsWith(prefix))
                found.push_back(name);
    }
    return found;
}

std::string Descrambled(const wxString& path)
{
    wxFileInputStream scrambled(path);
    std::unique_ptr<wxInputStream> plain = OpenScrambledInput(scrambled, false);
    std::string text;
    char buffer[4096];
    while (plain && plain->Read(buffer, sizeof buffer).LastRead() > 0)
        text.append(buffer, plain->LastRead());
    return text;
}

class OrderExportTest : public ::testing::Test {
public:
    // The loopback server keeps what it receives below the temporary folder
    // it started with: start it before a test points TMPDIR at its own.
    static void SetUpTestSuite() { fixtures::LoopbackServer::Get(); }

    void SetUp() override
    {
        ResetTempDirectoryCacheForTesting();
        for (const char* name : {"a.jpg", "b.jpg"})
            std::ofstream(pictures.File(name), std::ios::binary) << fixtures::MakeJpeg(40, 30);
    }

    void TearDown() override
    {
        run.reset();
        order.reset();
        books.clear();
        ResetTempDirectoryCacheForTesting();
    }

    // An order of `products` books over the pictures: the first over both,
    // every further one over "b.jpg", in two copies.
    Order& MakeOrder(int products)
    {
        order = std::make_unique<Order>(&customer, wxDateTime(time_t(1709300000)));
        for (int i = 0; i < products; ++i) {
            std::vector<BookPicture> used;
            if (i == 0)
                used.push_back({pictures.WxFile("a.jpg"), 40, 30});
            used.push_back({pictures.WxFile("b.jpg"), 40, 30});
            books.push_back(maker.Make(used));
            order->AddPosition(new OrderPosition(books.back().get(), i == 0 ? 1 : 2));
        }
        return *order;
    }

    OrderExport& NewRun(OrderExport::BookCheck bookCheck = OrderExport::kStopOnBookProblems)
    {
        run = std::make_unique<OrderExport>(&shown, &shown, bookCheck);
        return *run;
    }

    // Starts a run of the order and handles its events until it ended.
    void RunToEnd(OrderExport::Way way, const wxString& folder = wxString())
    {
        if (!run)
            NewRun();
        const int endsBefore = shown.ends;
        ASSERT_TRUE(run->Start(order.get(), way, folder));
        EXPECT_TRUE(PumpEventsUntil([&] { return shown.ends > endsBefore; }));
        EXPECT_EQ(shown.ends, endsBefore + 1) << "exactly one end";
        EXPECT_EQ(run->GetState(), OrderExport::kIdle);
    }

    // The run's own files in the temporary folder: its folder
    // ("vellora-order-...") with the order document and the name file
    // ("vlo"), the packages ("vlt") and the pictures ("vli") in it.
    std::vector<wxString> LeftOvers() const { return RunFiles(temp.Path()); }

    ScopedTempDir pictures;
    ScopedTempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    PictureBookMaker maker;
    std::vector<RefPtr<Book>> books;
    CustomerData customer;
    std::unique_ptr<Order> order;
    ExportRecorder shown;
    std::unique_ptr<OrderExport> run;
};

TEST(OrderExportNamesTest, EveryFileOfARunIsNamedOnOneBase)
{
    // Local time, as the lab sorts orders by it.
    const wxDateTime time(1, wxDateTime::Mar, 2024, 14, 30, 5);
    EXPECT_EQ(OrderExport::MakeBaseName(time, 17), L"vl-20240301143005-17");
    EXPECT_EQ(OrderExport::MakeBaseName(wxDateTime(31, wxDateTime::Dec, 2023, 9, 5, 0), 32767),
              L"vl-20231231090500-32767");
    struct Case {
        int index;
        const wchar_t* name;
    };
    const Case cases[] = {
        {0, L"vl-20240301143005-17-0.dat"},  // the order document
        {1, L"vl-20240301143005-17-1.dat"},  // the package of position 1
        {12, L"vl-20240301143005-17-12.dat"},
        {-1, L"vl-20240301143005-17-N.dat"}, // the file naming the document
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderExport::MakeFileName(L"vl-20240301143005-17", c.index), c.name) << c.index;
}

TEST_F(OrderExportTest, TheOrdersFilesReachTheFolderUnderOneBase)
{
    for (const int products : {1, 2, 3}) {
        SCOPED_TRACE(products);
        ScopedTempDir stick;
        MakeOrder(products);
        shown = ExportRecorder();
        NewRun();
        RunToEnd(OrderExport::kWayDrive, stick.WxPath());
        ASSERT_TRUE(shown.success) << shown.failure;

        // The document, one package per product, the name file.
        const wxString base = run->GetBaseName();
        EXPECT_TRUE(base.Matches(L"vl-" + wxString(L'?', 14) + L"-*")) << base;
        std::set<wxString> expected{OrderExport::MakeFileName(base, -1)};
        for (int i = 0; i <= products; ++i)
            expected.insert(OrderExport::MakeFileName(base, i));
        EXPECT_EQ(FileNames(stick.WxPath()), expected);
        EXPECT_EQ(FileBytes(stick.WxPath() + OrderExport::MakeFileName(base, -1)),
                  OrderExport::MakeFileName(base, 0).utf8_string())
            << "the name file holds the document's name, no line end";

        // Each position carries its package, named and sized as delivered,
        // and the document says so.
        const std::string document =
            Descrambled(stick.WxPath() + OrderExport::MakeFileName(base, 0));
        EXPECT_NE(document.find("<ExtendedOrder"), std::string::npos);
        for (int i = 0; i < products; ++i) {
            const OrderPosition* position = order->GetPosition(i);
            ASSERT_EQ(position->GetAttachmentCount(), 1);
            const OrderAttachment* attachment = position->GetAttachment(0);
            EXPECT_EQ(attachment->GetKind(), int(kAttachmentData));
            EXPECT_EQ(attachment->GetFileName(), OrderExport::MakeFileName(base, i + 1));
            const wxString package = stick.WxPath() + attachment->GetFileName();
            EXPECT_EQ(attachment->GetSize(), int64_t(wxFileName::GetSize(package).GetValue()));
            EXPECT_EQ(FileBytes(package).substr(0, 2), "PK");
            EXPECT_NE(document.find("<FileName><![CDATA[" +
                                    attachment->GetFileName().utf8_string() +
                                    "]]></FileName>\n<FileSize>" +
                                    std::to_string(attachment->GetSize()) + "</FileSize>"),
                      std::string::npos);
        }

        // Every file is a step; the bar of the last file ends full.
        const uint32_t files = uint32_t(products) + 2;
        EXPECT_EQ(shown.GetRange(), files);
        EXPECT_EQ(shown.GetPosition(), files);
        ASSERT_FALSE(shown.fileProgress.empty());
        EXPECT_EQ(shown.fileProgress.back(), 100);
        EXPECT_EQ(shown.messages.front(), L"Produkte werden exportiert.");
        EXPECT_NE(std::find(shown.messages.begin(), shown.messages.end(),
                            wxString::Format(L"Schreibe Datei %u von %u", files, files)),
                  shown.messages.end());
        EXPECT_TRUE(LeftOvers().empty());
    }
}

TEST_F(OrderExportTest, AFailedRunLeavesNothingAndTheNextRunTakesANewBase)
{
    ScopedTempDir media;
    const wxString stick = media.WxFile("STICK/");
    MakeOrder(1);
    // The stick was pulled: the first copy fails.
    RunToEnd(OrderExport::kWayDrive, stick);
    EXPECT_FALSE(shown.success);
    EXPECT_EQ(shown.failure, L"Fehler beim Kopieren der Datei.\r\n");
    EXPECT_EQ(shown.fileProgress.back(), 0);
    EXPECT_TRUE(LeftOvers().empty());
    const wxString firstBase = run->GetBaseName();
    ASSERT_EQ(order->GetPosition(0)->GetAttachmentCount(), 1);

    ASSERT_TRUE(wxFileName::Mkdir(stick));
    RunToEnd(OrderExport::kWayDrive, stick);
    EXPECT_TRUE(shown.success) << shown.failure;
    EXPECT_EQ(FileNames(stick).size(), 3u);
    EXPECT_NE(run->GetBaseName(), firstBase) << "a new run names its files anew";
    ASSERT_EQ(order->GetPosition(0)->GetAttachmentCount(), 1) << "the old attachment replaced";
    EXPECT_EQ(order->GetPosition(0)->GetAttachment(0)->GetFileName(),
              OrderExport::MakeFileName(run->GetBaseName(), 1));
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, AMissingPictureStopsTheRunBeforeAnythingIsDelivered)
{
    struct Case {
        OrderExport::BookCheck bookCheck;
        const wchar_t* failureStart;
    };
    const Case cases[] = {
        {OrderExport::kStopOnBookProblems,
         L"Bitte überprüfen Sie die Bildboxen und fügen Sie andere Bilder ein."},
        // Unchecked (books kept as single files), the package lacks the
        // picture.
        {OrderExport::kIgnoreBookProblems, kExportFailureStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookCheck);
        ScopedTempDir stick;
        MakeOrder(1);
        ASSERT_TRUE(wxRemoveFile(pictures.WxFile("b.jpg")));
        MessageBoxRecorder boxes; // the book check tells what it found
        NewRun(c.bookCheck);
        RunToEnd(OrderExport::kWayDrive, stick.WxPath());
        std::ofstream(pictures.File("b.jpg"), std::ios::binary) << fixtures::MakeJpeg(40, 30);

        EXPECT_FALSE(shown.success);
        EXPECT_TRUE(shown.failure.StartsWith(c.failureStart)) << shown.failure;
        EXPECT_TRUE(FileNames(stick.WxPath()).empty());
        EXPECT_TRUE(LeftOvers().empty());
    }
}

TEST_F(OrderExportTest, ADiscRunIsOneStep)
{
    FakeBurnLayer layer;
    SetCDWriterFactory([&layer] { return std::make_unique<BurnCDWriter>(layer); });
    MakeOrder(2);
    NewRun();
    ASSERT_TRUE(run->Start(order.get(), OrderExport::kWayDisc, wxString()));
    EXPECT_TRUE(PumpEventsUntil([&layer] { return layer.Writing(); }));
    EXPECT_EQ(shown.GetRange(), 1u);
    EXPECT_EQ(shown.GetPosition(), 0u);
    EXPECT_EQ(layer.CallsNamed("AddFile").size(), 4u) << "all four files on the one disc";
    layer.Complete(0);
    EXPECT_TRUE(PumpEventsUntil([this] { return shown.ends == 1; }));
    SetCDWriterFactory({});
    EXPECT_TRUE(shown.success) << shown.failure;
    EXPECT_EQ(shown.GetPosition(), 1u);
    EXPECT_TRUE(LeftOvers().empty());
}

// The upload method of a client archive pointed at this binary's loopback
// server (its "upload" route) or at `host` by `proto`.
class LoopbackUpload {
public:
    explicit LoopbackUpload(const wxString& host = LoopbackHost(), const wxString& proto = L"http")
        : configuration(Parameters(host.utf8_string(), proto.utf8_string()))
    {
        fixtures::LoopbackServer::Get().Reset();
    }
    ~LoopbackUpload() { fixtures::LoopbackServer::Get().Reset(); }

    static wxString LoopbackHost()
    {
        return wxString::Format(L"127.0.0.1:%d", fixtures::LoopbackServer::Get().HttpPort());
    }

    // Points every kind's server at `host` by plain HTTP from now on.
    static void PointAt(const wxString& host)
    {
        ExportMethod* method = ResourceStore::GetExportOptions()->GetMethod(0);
        for (const wchar_t* kind : {L"order", L"data", L"finish"}) {
            method->SetParameter(wxString(L"host-") + kind + L"-0", host);
            method->SetParameter(wxString(L"proto-") + kind + L"-0", L"http");
        }
    }

private:
    static UploadParameters Parameters(const std::string& host, const std::string& proto)
    {
        UploadParameters parameters;
        for (const char* kind : {"order", "data", "finish"}) {
            const std::string suffix = std::string(kind) + "-0";
            parameters.push_back({"host-" + suffix, host});
            parameters.push_back({"proto-" + suffix, proto});
            parameters.push_back({"dir-" + suffix, "upload"});
            parameters.push_back({"user-" + suffix, "kunde"});
            parameters.push_back({"pass-" + suffix, "geheim-4711"});
        }
        return parameters;
    }

    ScopedUploadConfiguration configuration;
};

TEST_F(OrderExportTest, TwoProductsAreUploadedFileByFile)
{
    LoopbackUpload upload;
    MakeOrder(2);
    RunToEnd(OrderExport::kWayUpload);
    ASSERT_TRUE(shown.success) << shown.failure;
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 4);
    EXPECT_EQ(shown.GetRange(), 4u) << "the steps count the files";
    EXPECT_EQ(shown.GetPosition(), 4u);
    EXPECT_EQ(fixtures::LoopbackServer::Get().LastUpload()["filename"],
              OrderExport::MakeFileName(run->GetBaseName(), -1).utf8_string());
    // Each file's bar starts empty and ends full.
    ASSERT_FALSE(shown.fileProgress.empty());
    EXPECT_EQ(shown.fileProgress.front(), 0);
    EXPECT_EQ(shown.fileProgress.back(), 100);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, ACancelDuringTheProductExportEndsWithTheExportFailure)
{
    LoopbackUpload upload;
    MakeOrder(1);
    NewRun();
    // The press of a cancel button while the export reports its first step.
    shown.onPosition = [this] {
        shown.onPosition = nullptr;
        run->Cancel();
    };
    RunToEnd(OrderExport::kWayUpload);
    EXPECT_FALSE(shown.success);
    EXPECT_EQ(shown.failure, kExportFailureStart + wxString::FromUTF8(GetTempDirectory()) + L"\r\n\r\n")
        << "a cancel adds no message of its own";
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 0);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, ARefusedUploadEndsWithTheReasonAndNoSecrets)
{
    LoopbackUpload upload;
    fixtures::LoopbackServer::Get().Set("upload-status", "500");
    MakeOrder(1);
    RunToEnd(OrderExport::kWayUpload);
    EXPECT_FALSE(shown.success);
    EXPECT_TRUE(shown.failure.StartsWith(L"Fehler bei der Übertragung.")) << shown.failure;
    for (const wchar_t* secret : {L"geheim-4711", L"kunde", L"127.0.0.1"})
        EXPECT_EQ(shown.failure.Find(secret), wxNOT_FOUND) << shown.failure;
    EXPECT_EQ(shown.fileProgress.back(), 0);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, TheProgressTextEstimatesTheRemainingTime)
{
    struct Case {
        time_t elapsed;
        int value; // of 10000
        const wchar_t* suffix;
        int percent;
    };
    const Case cases[] = {
        {10, 2500, L" (geschätzte Dauer: 00:00:30)", 25},
        {4000, 5000, L" (geschätzte Dauer: 01:06:40)", 50},
        {7, 10000, L" (geschätzte Dauer: 00:00:00)", 100},
        {10, 99, L"", 0}, // under one percent: no estimate yet
    };
    LoopbackUpload upload;
    MakeOrder(1);
    NewRun();
    time_t now = 1000;
    run->SetClock([&now] { return now; });
    ASSERT_TRUE(run->Start(order.get(), OrderExport::kWayUpload, wxString()));
    // Each file's transfer starts the clock anew; the progress sent here is
    // handled at once, before the transfer's own events.
    ASSERT_TRUE(PumpEventsUntil([this] { return run->GetState() == OrderExport::kTransferring; }));
    for (const Case& c : cases) {
        now = 1000 + c.elapsed;
        wxCommandEvent progress(EVT_TASK_PROGRESS, 0);
        progress.SetInt(c.value);
        run->ProcessEvent(progress);
        const wxString text = shown.GetMessage();
        EXPECT_EQ(text, L"Übertrage Datei 1 von 3" + wxString(c.suffix)) << c.value;
        EXPECT_EQ(shown.fileProgress.back(), c.percent) << c.value;
    }
    now = 1000;
    EXPECT_TRUE(PumpEventsUntil([this] { return shown.ends == 1; }));
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, ACancelDuringAnUploadEndsTheRunAsCancelled)
{
    LoopbackUpload upload;
    MakeOrder(2);
    NewRun();
    ASSERT_TRUE(run->Start(order.get(), OrderExport::kWayUpload, wxString()));
    ASSERT_TRUE(PumpEventsUntil([this] { return run->GetState() == OrderExport::kTransferring; }));
    run->Cancel();
    EXPECT_TRUE(PumpEventsUntil([this] { return shown.ends == 1; }));
    EXPECT_FALSE(shown.success);
    EXPECT_EQ(shown.failure, L"Abgebrochen.");
    EXPECT_LT(fixtures::LoopbackServer::Get().Hits("upload"), 4);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, AnUnreachableServerIsAskedAboutAndTheSameFileTriedAgain)
{
    // Nothing listens on port 1: the FTP server's probe is refused at once.
    LoopbackUpload upload(L"127.0.0.1:1", L"ftp");
    MakeOrder(1);
    shown.answers = {true, true, false};
    RunToEnd(OrderExport::kWayUpload);
    ASSERT_EQ(shown.questions.size(), 3u);
    for (const wxString& question : shown.questions) {
        // Only the latest reason each time, never an address or a login.
        EXPECT_EQ(question, shown.questions[0]);
        EXPECT_TRUE(question.StartsWith(L"Verbindung zum Server fehlgeschlagen.")) << question;
        for (const wchar_t* secret : {L"127.0.0.1", L"kunde", L"geheim-4711"})
            EXPECT_EQ(question.Find(secret), wxNOT_FOUND) << question;
    }
    EXPECT_FALSE(shown.success);
    EXPECT_EQ(shown.failure, L"Abgebrochen.");
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 0);
    EXPECT_TRUE(LeftOvers().empty());

    // Trying again reaches the server that answers by then, and the whole
    // order follows.
    shown.questions.clear();
    shown.answers = {true};
    shown.onQuestion = [] { LoopbackUpload::PointAt(LoopbackUpload::LoopbackHost()); };
    RunToEnd(OrderExport::kWayUpload);
    EXPECT_EQ(shown.questions.size(), 1u);
    EXPECT_TRUE(shown.success) << shown.failure;
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 3);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(OrderExportTest, EndingTheRunObjectMidUploadLeavesNoFiles)
{
    LoopbackUpload upload;
    MakeOrder(2);
    NewRun();
    ASSERT_TRUE(run->Start(order.get(), OrderExport::kWayUpload, wxString()));
    ASSERT_TRUE(PumpEventsUntil([this] { return run->GetState() == OrderExport::kTransferring; }));
    EXPECT_FALSE(LeftOvers().empty()) << "the run's files exist while it runs";
    run.reset();
    // Whatever the stopped transfer still posts finds no run.
    PumpPendingEvents();
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_EQ(shown.ends, 0);
}

TEST_F(OrderExportTest, OnlyIdleRunsStartAndLateEventsStartNothing)
{
    ScopedTempDir stick;
    MakeOrder(1);
    NewRun();
    wxCommandEvent finished(EVT_TASK_FINISHED, 0);
    finished.SetInt(1);
    run->ProcessEvent(finished);
    PumpPendingEvents();
    EXPECT_EQ(run->GetState(), OrderExport::kIdle);
    EXPECT_EQ(shown.ends, 0);
    EXPECT_EQ(order->GetPosition(0)->GetAttachmentCount(), 0);

    ASSERT_TRUE(run->Start(order.get(), OrderExport::kWayDrive, stick.WxPath()));
    EXPECT_FALSE(run->Start(order.get(), OrderExport::kWayDrive, stick.WxPath()))
        << "one run at a time";
    EXPECT_TRUE(PumpEventsUntil([this] { return shown.ends == 1; }));
    EXPECT_TRUE(shown.success) << shown.failure;
    EXPECT_TRUE(LeftOvers().empty());
}

// Export runs hit by the faults customers meet: a stick that fills up or
// is read-only, and the designer killed in the middle of a run.
class OrderExportFaultTest : public OrderExportTest {
protected:
    // Every entry of `folder`, hidden ones included.
    static std::vector<std::string> Entries(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// A failed run used to leave its order document on the stick: after a
// repeated run the stick held an orphan naming the same customer and
// products. And a full or read-only stick said only "Fehler beim Kopieren
// der Datei.".
TEST_F(OrderExportFaultTest, AFullOrReadOnlyStickSaysSoAndKeepsNothingOfTheRun)
{
    MakeOrder(1);
    // The size of the order document, from a run onto a roomy folder.
    uint64_t documentSize = 0;
    {
        ScopedTempDir roomy;
        NewRun();
        RunToEnd(OrderExport::kWayDrive, roomy.WxPath());
        ASSERT_TRUE(shown.success) << shown.failure;
        documentSize = wxFileName::GetSize(
                           roomy.WxPath() + OrderExport::MakeFileName(run->GetBaseName(), 0))
                           .GetValue();
        ASSERT_GT(documentSize, 0u);
    }

    struct Case {
        const char* what;
        int error;
    };
    const Case cases[] = {
        {"a stick with room for the order document only", ENOSPC},
        {"a read-only stick", EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir stick;
        const ScopedMount mount = c.error == ENOSPC
                                      ? ScopedMount::Tmpfs(stick.Path(), documentSize)
                                      : ScopedMount::ReadOnly(stick.Path());
        if (!mount.IsMounted())
            GTEST_SKIP() << mount.WhyNot();
        shown = ExportRecorder();
        NewRun();
        RunToEnd(OrderExport::kWayDrive, stick.WxPath());
        EXPECT_FALSE(shown.success);
        EXPECT_EQ(shown.failure, WriteFailureText(c.error, stick.WxPath()) + L"\r\n");
        EXPECT_TRUE(Entries(stick.Path()).empty());
        EXPECT_TRUE(LeftOvers().empty());
    }
}

// A killed export used to leave the whole order in the temporary folder for
// good: the pictures, the order document with the customer's data and the
// package. The next start removes what the killed run left there.
TEST_F(OrderExportFaultTest, WhatAKilledRunLeftIsRemovedAtTheNextStart)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string stick = pictures.Path() + "stick/";
    const std::vector<std::string> argv = {ORDER_DEMO_TOOL, stick,
                                           VELLORA_DEMO_BOOKS_DIR "/Postkarte.vl"};
    std::string error;
    // The line of the run's first step: the run has made its folder.
    const std::vector<FileStep> steps = ListFileSteps(argv, "  Produkte werden exportiert.", &error);
    ASSERT_TRUE(error.empty()) << error;
    // The pictures, the package, the document and their copies at the least.
    ASSERT_GE(steps.size(), 8u);

    // Kills spread over the run: its pictures, its package, its delivery.
    for (const size_t index : {steps.size() / 4, steps.size() / 2, steps.size() * 3 / 4}) {
        SCOPED_TRACE("killed at " + steps[index].line);
        std::filesystem::remove_all(stick);
        const StepRun killed = RunKilledAt(argv, steps[index]);
        EXPECT_TRUE(killed.killed) << "the step was not reached: " << killed.output;
        EXPECT_FALSE(LeftOvers().empty()) << "the killed run's files are there";

        // A run that lives is left alone.
        MakeOrder(1);
        NewRun();
        ASSERT_TRUE(run->Start(order.get(), OrderExport::kWayDrive, pictures.WxPath() + "x/"));
        OrderExport::RemoveAbandonedRuns();
        EXPECT_EQ(RunFiles(temp.Path()).size(), 1u) << "only the living run's folder";
        run.reset();
        EXPECT_TRUE(LeftOvers().empty());
    }
}

// An export killed on its way to the stick left the order document
// ("vl-...-0.dat") there, and a hidden copy under way, for good: the lab
// could get half an order, and nothing ever removed them. Killed at each
// of its steps on the stick, an export leaves only names that prove
// themselves its own (its claim, hidden work files, and files named after
// the run it claims), or a whole order; the document never stands there
// without the rest. The next export to that stick removes what the killed
// one left, but never a whole order (one killed after its document took
// its name, before it let go of its claim).
TEST_F(OrderExportFaultTest, AnExportKilledAtEachStepLeavesOnlyItsOwnNamesWhichTheNextRemoves)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string stick = pictures.Path() + "stick";
    const std::vector<std::string> argv = {ORDER_DEMO_TOOL, stick + "/",
                                           VELLORA_DEMO_BOOKS_DIR "/Postkarte.vl"};
    std::string error;
    const std::vector<FileStep> all = ListFileSteps(argv, "  Produkte werden exportiert.", &error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<FileStep> steps;
    for (const FileStep& step : all) {
        if (step.line.find(stick + "/") != std::string::npos ||
            step.line.find(stick + ">") != std::string::npos)
            steps.push_back(step);
    }
    // The claim, three files with their copies and names, the claim's end.
    ASSERT_GE(steps.size(), 12u);

    for (const FileStep& step : steps) {
        SCOPED_TRACE("killed at " + step.line);
        std::filesystem::remove_all(stick);
        const StepRun killed = RunKilledAt(argv, step);
        EXPECT_TRUE(killed.killed) << "the step was not reached: " << killed.output;

        // The runs the stick's claims name, and what is there besides.
        std::set<std::string> claimed;
        std::vector<std::string> others;
        for (const std::string& name : Entries(stick)) {
            const std::string run = GetWorkFileNameOwner(name, ".auftrag");
            if (!run.empty())
                claimed.insert(run);
            else
                others.push_back(name);
        }
        std::set<std::string> whole; // the files of an order that is there whole
        std::set<std::string> kept;  // and those of a claimed one
        for (const std::string& name : others) {
            const std::string hidden = GetWorkFileNameOwner(name, "");
            const std::string file = hidden.empty() ? name : hidden;
            const size_t dash = file.rfind('-');
            const std::string run = dash == std::string::npos ? file : file.substr(0, dash);
            if (!hidden.empty())
                EXPECT_EQ(claimed.count(run), 1u) << name << ": a work file of no claimed run";
            else if (claimed.count(run) == 0)
                whole.insert(name);
            else if (FileExists(stick + "/" + run + "-0.dat"))
                kept.insert(name);
            // The document stands there only with the rest of its order.
            if (hidden.empty() && file == run + "-0.dat") {
                EXPECT_TRUE(FileExists(stick + "/" + run + "-1.dat")) << name;
                EXPECT_TRUE(FileExists(stick + "/" + run + "-N.dat")) << name;
            }
        }
        // Unclaimed files are those of a run that ended whole.
        if (!whole.empty()) {
            EXPECT_EQ(whole.size(), 3u) << "files that prove nothing: " << testing::PrintToString(whole);
        }

        // The next export to the stick removes what the killed one left.
        MakeOrder(1);
        shown = ExportRecorder();
        NewRun();
        RunToEnd(OrderExport::kWayDrive, wxString::FromUTF8(stick + "/"));
        ASSERT_TRUE(shown.success) << shown.failure;
        std::set<std::string> expected = whole;
        expected.insert(kept.begin(), kept.end());
        for (const int index : {0, 1, -1})
            expected.insert(OrderExport::MakeFileName(run->GetBaseName(), index).utf8_string());
        const std::vector<std::string> after = Entries(stick);
        EXPECT_EQ(std::set<std::string>(after.begin(), after.end()), expected);
        if (testing::Test::HasFailure())
            return;
    }
}

} // namespace
