// The export page: the delivery ways it offers, the way texts, a whole run
// into a folder offered as a removable drive (file names, the name file, the
// attachments of the order document), failures and what a run leaves on
// disk.
#include "WizardPageFixture.h"

#include "app/shell/Application.h"
#include "controls/InfoPanel.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/ProgramEvents.h"
#include "foundation/ScrambledStream.h"
#include "order/ExportDialog.h"
#include "order/document/CDWriterFactory.h"
#include "order/document/Order.h"
#include "order/document/OrderAttachment.h"
#include "order/document/OrderPosition.h"
#include "resources/ExportMethod.h"
#include "resources/ExportOptions.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"
#include "order/document/BurnCDWriter.h"
#include "tests/support/EventPump.h"
#include "tests/support/FakeBurnLayer.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

struct OfferedDrive {
    wxString root;
    wxString label;
    int32_t kind;
};

class ExportDialogTest : public WizardPageFixture {
public:
    // The loopback server keeps what it receives below the temporary folder
    // it started with: start it before a test points TMPDIR at a folder of
    // its own, which goes with the test.
    static void SetUpTestSuite() { fixtures::LoopbackServer::Get(); }

    void SetUp() override
    {
        WizardPageFixture::SetUp();
        FillDemoCustomer(record);
        ResetTempDirectoryCacheForTesting();
        for (const char* name : {"a.jpg", "b.jpg"}) {
            std::ofstream(pictures.File(name), std::ios::binary) << fixtures::MakeJpeg(40, 30);
        }
    }

    void TearDown() override
    {
        order_.reset();
        first.reset();
        second.reset();
        ResetTempDirectoryCacheForTesting();
        WizardPageFixture::TearDown();
    }

    // An order of `products` books, each over the two pictures.
    void MakeOrder(int products)
    {
        order_ = std::make_unique<Order>(&record, wxDateTime(time_t(1709300000)));
        first = maker.Make({{pictures.WxFile("a.jpg"), 40, 30}, {pictures.WxFile("b.jpg"), 40, 30}});
        order_->AddPosition(new OrderPosition(first.get(), 1));
        if (products > 1) {
            second = maker.Make({{pictures.WxFile("b.jpg"), 40, 30}});
            order_->AddPosition(new OrderPosition(second.get(), 2));
        }
        slot_ = order_.get();
    }

    ExportDialog* MakePage(const std::vector<OfferedDrive>& drives)
    {
        return MakePageLooking([drives] { return drives; });
    }

    // The page finds the drives `plugged` gives each time it looks.
    ExportDialog* MakePageLooking(std::function<std::vector<OfferedDrive>()> plugged)
    {
        ResetHost();
        page_ = new ExportDialog(GetApplication()->GetSkin(), Host(), &slot_,
                                 [plugged](wxArrayString& roots, wxArrayString& labels,
                                           std::vector<int32_t>& kinds) {
                                     for (const OfferedDrive& drive : plugged()) {
                                         roots.Add(drive.root);
                                         labels.Add(drive.label);
                                         kinds.push_back(drive.kind);
                                     }
                                 });
        Host()->AddPage(page_);
        return page_;
    }

    wxRadioButton* Way(int id) const { return dynamic_cast<wxRadioButton*>(Window(id)); }
    wxComboBox* Drives() const { return dynamic_cast<wxComboBox*>(Window(6305)); }

    void ChooseWay(int id)
    {
        Way(id)->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(Way(id));
        Way(id)->GetEventHandler()->ProcessEvent(event);
    }

    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        page_->HandleWindowEvent(event);
    }

    // Presses "Exportieren" and pumps events until the run is over.
    void RunExport()
    {
        Press(5106);
        EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == 0; }));
    }

    // The run's files in the temporary folder: the order document and name
    // file ("vlo") and the packages ("vlt").
    wxArrayString LeftOvers() const
    {
        wxArrayString found;
        wxDir folder(temp.WxPath());
        wxString name;
        for (bool more = folder.GetFirst(&name); more; more = folder.GetNext(&name))
            if (name.StartsWith(L"vlo") || name.StartsWith(L"vlt"))
                found.Add(name);
        return found;
    }

    wxString Address() const
    {
        const PriceModel* model = GetApplication()->GetPriceListStore()->GetModel();
        return model ? model->GetAddress() : wxString();
    }

    ScopedTempDir pictures;
    ScopedTempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    PictureBookMaker maker;
    RefPtr<Book> first;
    RefPtr<Book> second;
    std::unique_ptr<Order> order_;
    Order* slot_ = nullptr;
    ExportDialog* page_ = nullptr;
};

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ExportDialogTest, OffersTheClientsWaysAndOnlyWritableRemovableDrives)
{
    ScopedTempDir stick;
    ScopedTempDir disk;
    MakeOrder(1);
    MakePage({{stick.WxPath(), L"STICK", kDriveRemovable},
              {disk.WxPath(), L"DISK", kDriveFixed},
              {L"/nonexistent/vanished/", L"GONE", kDriveRemovable},
              {stick.WxPath(), L"NET", kDriveNetwork},
              {stick.WxPath(), L"CD", kDriveOptical}});

    ASSERT_NE(Way(6302), nullptr);
    EXPECT_TRUE(Way(6302)->GetValue()) << "the upload starts the group";
    EXPECT_EQ(Way(6303) != nullptr, CanWriteCD());
    ASSERT_NE(Way(6304), nullptr);
    ASSERT_NE(Drives(), nullptr);
    EXPECT_FALSE(Drives()->IsEnabled());
    ASSERT_EQ(Drives()->GetCount(), 1u);
    EXPECT_EQ(Drives()->GetString(0), L"STICK");
    EXPECT_FALSE(Window(6299)->IsEnabled());
    EXPECT_EQ(Window(5106)->GetLabel(), L"Exportieren");

    ChooseWay(6304);
    EXPECT_TRUE(Drives()->IsEnabled());
    ChooseWay(6302);
    EXPECT_FALSE(Drives()->IsEnabled());
}

TEST_F(ExportDialogTest, TheWayPanelShowsTheChosenWaysTextWithTheLabsAddress)
{
    MakeOrder(1);
    MakePage({});
    auto* panel = dynamic_cast<InfoPanel*>(Window(6300));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetText(), ResourceStore::GetString(L"ftp-info"))
        << "the first text stands as the client wrote it";
    EXPECT_EQ(page_->GetWayText(L"info"),
              [this] {
                  wxString text = ResourceStore::GetString(L"ftp-info");
                  text.Replace(L"${address}", Address());
                  return text;
              }());
    ChooseWay(6304);
    wxString expected = ResourceStore::GetString(L"local-info");
    expected.Replace(L"${address}", Address());
    EXPECT_EQ(page_->GetWayText(L"info"), expected);
    EXPECT_EQ(expected.Find(L"${address}"), wxNOT_FOUND);
    EXPECT_EQ(panel->GetText(), expected);
}

// Only removable drives are offered: without one the user is told to plug
// one in, and the page finds it on the next "Exportieren".
TEST_F(ExportDialogTest, ADriveWayWithoutADriveAsksForAMediumThenForTheTarget)
{
    ScopedTempDir stick;
    std::vector<OfferedDrive> plugged;
    MakeOrder(1);
    MakePageLooking([&plugged] { return plugged; });
    ChooseWay(6304);
    MessageBoxRecorder boxes;
    Press(5106);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Bitte wählen Sie ein Ziel aus.\r\n"))
        << boxes.Last().text;
    EXPECT_NE(boxes.Last().text.Find(L"Bitte stecken Sie einen USB-Stick oder eine "
                                     L"Speicherkarte ein"),
              wxNOT_FOUND)
        << boxes.Last().text;
    EXPECT_EQ(boxes.Last().style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);
    EXPECT_EQ(Drives()->GetCount(), 0u);
    EXPECT_EQ(page_->GetState(), 0);

    plugged.push_back({stick.WxPath(), L"STICK", kDriveRemovable});
    Press(5106);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().text, L"Bitte wählen Sie ein Ziel aus.");
    ASSERT_EQ(Drives()->GetCount(), 1u);
    EXPECT_EQ(Drives()->GetString(0), L"STICK");
    EXPECT_EQ(page_->GetState(), 0);
}

TEST_F(ExportDialogTest, AFinishedEventReachingTheIdlePageStartsNothing)
{
    MakeOrder(1);
    MakePage({});
    MessageBoxRecorder boxes;
    wxCommandEvent finished(EVT_TASK_FINISHED, 0);
    finished.SetInt(1);
    page_->HandleWindowEvent(finished);
    PumpPendingEvents();
    EXPECT_EQ(page_->GetState(), 0);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(order_->GetPosition(0)->GetAttachmentCount(), 0);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, TwoProductsReachTheDriveAsFourFilesOnOneBase)
{
    ScopedTempDir stick;
    MakeOrder(2);
    MakePage({{stick.WxPath(), L"STICK", kDriveRemovable}});
    ChooseWay(6304);
    Drives()->SetSelection(0);
    MessageBoxRecorder boxes;
    RunExport();

    wxString expectedSuccess = ResourceStore::GetString(L"local-success");
    expectedSuccess.Replace(L"${address}", Address());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, expectedSuccess);

    wxArrayString delivered;
    wxDir::GetAllFiles(stick.WxPath(), &delivered, wxEmptyString, wxDIR_FILES);
    ASSERT_EQ(delivered.size(), 4u);
    delivered.Sort();
    const wxString nameFile = delivered[3];
    ASSERT_TRUE(nameFile.EndsWith(L"-N.dat")) << nameFile;
    const wxString base = wxFileName(nameFile).GetName().BeforeLast(L'-');
    EXPECT_TRUE(base.Matches(L"vl-" + wxString(L'?', 14) + L"-*")) << base;
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(wxFileName(delivered[i]).GetFullName(), wxString::Format(L"%s-%u.dat", base, i));
    EXPECT_EQ(ReadBytes(nameFile), (base + L"-0.dat").utf8_string());

    // The document names the packages with their sizes.
    for (int i = 0; i < 2; ++i) {
        const OrderPosition* position = order_->GetPosition(i);
        ASSERT_EQ(position->GetAttachmentCount(), 1);
        const OrderAttachment* attachment = position->GetAttachment(0);
        EXPECT_EQ(attachment->GetKind(), 0);
        EXPECT_EQ(attachment->GetFileName(), wxString::Format(L"%s-%d.dat", base, i + 1));
        EXPECT_EQ(attachment->GetSize(), int64_t(wxFileName::GetSize(delivered[size_t(i + 1)])
                                                     .GetValue()));
    }
    wxFFileInputStream scrambled(delivered[0]);
    std::unique_ptr<wxInputStream> plain = OpenScrambledInput(scrambled, false);
    ASSERT_NE(plain, nullptr);
    std::string document;
    char buffer[4096];
    while (plain->Read(buffer, sizeof buffer).LastRead() > 0)
        document.append(buffer, plain->LastRead());
    EXPECT_NE(document.find((base + L"-1.dat").utf8_string()), std::string::npos);
    EXPECT_NE(document.find((base + L"-2.dat").utf8_string()), std::string::npos);

    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_FALSE(Window(5107)->IsEnabled());
}

TEST_F(ExportDialogTest, AFailedRunLeavesNothingAndTheNextRunTakesANewBase)
{
    ScopedTempDir media;
    const wxString stick = media.WxFile("STICK/");
    ASSERT_TRUE(wxFileName::Mkdir(stick));
    MakeOrder(1);
    MakePage({{stick, L"STICK", kDriveRemovable}});
    ChooseWay(6304);
    Drives()->SetSelection(0);
    // The stick is pulled after it was offered: the first copy fails.
    ASSERT_TRUE(wxFileName::Rmdir(stick));
    MessageBoxRecorder boxes;
    RunExport();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Fehler beim Kopieren der Datei.\r\n");
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_TRUE(Window(5106)->IsEnabled());
    EXPECT_TRUE(Window(5101)->IsEnabled());
    EXPECT_FALSE(Window(5107)->IsEnabled());
    EXPECT_FALSE(Window(6299)->IsEnabled());
    const wxString firstName = order_->GetPosition(0)->GetAttachment(0)->GetFileName();

    ASSERT_TRUE(wxFileName::Mkdir(stick));
    boxes.Clear();
    RunExport();
    wxArrayString delivered;
    wxDir::GetAllFiles(stick, &delivered, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(delivered.size(), 3u);
    ASSERT_EQ(order_->GetPosition(0)->GetAttachmentCount(), 1);
    EXPECT_NE(order_->GetPosition(0)->GetAttachment(0)->GetFileName(), firstName)
        << "a new run names its files anew";
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, AMissingPictureStopsTheRunBeforeAnythingIsDelivered)
{
    struct Case {
        bool singleFileStorage;
        const wchar_t* messageStart;
    };
    const Case cases[] = {
        {false, L"Bitte überprüfen Sie die Bildboxen und fügen Sie andere Bilder ein."},
        // The check is skipped; the package then lacks the picture.
        {true, L"Fehler beim Export. Bitte stellen Sie sicher, daß in dem Verzeichnis genug "
               L"Speicherplatz frei ist:\r\n\r\n"},
    };
    for (const Case& c : cases) {
        ScopedTempDir stick;
        MakeOrder(1);
        ASSERT_TRUE(wxRemoveFile(pictures.WxFile("b.jpg")));
        GetApplication()->SetSingleFileStorage(c.singleFileStorage);
        MakePage({{stick.WxPath(), L"STICK", kDriveRemovable}});
        ChooseWay(6304);
        Drives()->SetSelection(0);
        MessageBoxRecorder boxes;
        RunExport();
        GetApplication()->SetSingleFileStorage(false);
        std::ofstream(pictures.File("b.jpg"), std::ios::binary) << fixtures::MakeJpeg(40, 30);

        ASSERT_FALSE(boxes.Boxes().empty()) << c.singleFileStorage;
        EXPECT_TRUE(boxes.Last().text.StartsWith(c.messageStart)) << boxes.Last().text;
        wxArrayString delivered;
        wxDir::GetAllFiles(stick.WxPath(), &delivered, wxEmptyString, wxDIR_FILES);
        EXPECT_TRUE(delivered.empty());
        EXPECT_TRUE(LeftOvers().empty());
        EXPECT_TRUE(Window(5106)->IsEnabled());
    }
}

TEST_F(ExportDialogTest, ADiscRunIsOneStepThatCannotBeCancelled)
{
    FakeBurnLayer layer;
    SetCDWriterFactory([&layer] { return std::make_unique<BurnCDWriter>(layer); });
    MakeOrder(2);
    MakePage({});
    ChooseWay(6303);
    MessageBoxRecorder boxes;
    Press(5106);
    EXPECT_TRUE(PumpEventsUntil([&layer] { return layer.Writing(); }));
    EXPECT_EQ(page_->GetRange(), 1u);
    EXPECT_EQ(page_->ProgressMonitor::GetPosition(), 0u);
    EXPECT_FALSE(Window(6299)->IsEnabled());
    EXPECT_EQ(layer.CallsNamed("AddFile").size(), 4u);
    layer.Complete(0);
    EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == 0; }));
    SetCDWriterFactory({});

    wxString expected = ResourceStore::GetString(L"cdr-success");
    expected.Replace(L"${address}", Address());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, expected);
    EXPECT_EQ(page_->ProgressMonitor::GetPosition(), 1u);
    EXPECT_TRUE(LeftOvers().empty());
}

// Points the client's upload method at this binary's loopback server for
// the life of the object.
class UploadToLoopback {
public:
    UploadToLoopback() : UploadToLoopback(LoopbackHost(), L"http") {}

    // Every upload to `host` by `proto` instead.
    UploadToLoopback(const wxString& host, const wxString& proto)
    {
        method = ResourceStore::GetExportOptions()->GetMethod(0);
        fixtures::LoopbackServer::Get().Reset();
        PointAt(host, proto);
    }

    static wxString LoopbackHost()
    {
        return wxString::Format(L"127.0.0.1:%d", fixtures::LoopbackServer::Get().HttpPort());
    }

    // Changes the hosts and protocols; the first values stay the ones to
    // restore.
    void PointAt(const wxString& host, const wxString& proto = L"http")
    {
        for (const wchar_t* kind : {L"order", L"data", L"finish"}) {
            Set(wxString(L"host-") + kind + L"-0", host);
            Set(wxString(L"proto-") + kind + L"-0", proto);
            Set(wxString(L"dir-") + kind + L"-0", L"upload");
            Set(wxString(L"user-") + kind + L"-0", L"kunde");
            Set(wxString(L"pass-") + kind + L"-0", L"geheim-4711");
            Set(wxString(L"host-") + kind + L"-1", wxString());
        }
    }

    ~UploadToLoopback()
    {
        for (const auto& [name, value] : saved)
            method->SetParameter(name, value);
        fixtures::LoopbackServer::Get().Reset();
    }

private:
    void Set(const wxString& name, const wxString& value)
    {
        const bool known = std::any_of(saved.begin(), saved.end(),
                                       [&name](const auto& entry) { return entry.first == name; });
        if (!known)
            saved.emplace_back(name, method->GetParameter(name));
        method->SetParameter(name, value);
    }

    ExportMethod* method;
    std::vector<std::pair<wxString, wxString>> saved;
};

TEST_F(ExportDialogTest, TwoProductsAreUploadedFileByFile)
{
    UploadToLoopback upload;
    MakeOrder(2);
    MakePage({});
    ASSERT_TRUE(Way(6302)->GetValue());
    MessageBoxRecorder boxes;
    RunExport();

    wxString expected = ResourceStore::GetString(L"ftp-success");
    expected.Replace(L"${address}", Address());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, expected);
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 4);
    EXPECT_EQ(page_->GetRange(), 4u) << "the step gauge counts the files";
    EXPECT_EQ(fixtures::LoopbackServer::Get().LastUpload()["filename"],
              order_->GetPosition(0)->GetAttachment(0)->GetFileName().BeforeLast(L'-').utf8_string() +
                  "-N.dat");
    EXPECT_FALSE(Window(6299)->IsEnabled());
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, ACancelDuringTheProductExportEndsWithTheExportFailure)
{
    UploadToLoopback upload;
    MakeOrder(1);
    MakePage({});
    MessageBoxRecorder boxes;
    Press(5106);
    EXPECT_TRUE(Window(6299)->IsEnabled()) << "an upload can be cancelled";
    // Handled while the export reports its first progress.
    wxQueueEvent(page_, new wxCommandEvent(wxEVT_BUTTON, 6299));
    EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == 0; }));

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text,
              L"Fehler beim Export. Bitte stellen Sie sicher, daß in dem Verzeichnis genug "
              L"Speicherplatz frei ist:\r\n\r\n" + GetTempDirectory() + L"\r\n\r\n");
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 0);
    EXPECT_FALSE(Window(6299)->IsEnabled());
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, ARefusedUploadEndsTheRunWithTheReasonAndNoSecrets)
{
    UploadToLoopback upload;
    fixtures::LoopbackServer::Get().Set("upload-status", "500");
    MakeOrder(1);
    MakePage({});
    MessageBoxRecorder boxes;
    RunExport();

    ASSERT_EQ(boxes.Count(), 1u);
    const wxString text = boxes.Last().text;
    EXPECT_FALSE(text.empty());
    for (const wchar_t* secret : {L"geheim-4711", L"kunde", L"127.0.0.1"})
        EXPECT_EQ(text.Find(secret), wxNOT_FOUND) << text;
    EXPECT_EQ(page_->GetState(), 0);
    EXPECT_TRUE(Window(5106)->IsEnabled());
    EXPECT_FALSE(Window(6299)->IsEnabled());
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, TheProgressTextEstimatesTheRemainingTime)
{
    struct Case {
        time_t elapsed;
        int value; // of 10000
        const wchar_t* suffix;
    };
    const Case cases[] = {
        {10, 2500, L" (geschätzte Dauer: 00:00:30)"},
        {4000, 5000, L" (geschätzte Dauer: 01:06:40)"},
        {7, 10000, L" (geschätzte Dauer: 00:00:00)"},
        {10, 99, L""}, // under one percent: no estimate yet
    };
    UploadToLoopback upload;
    MakeOrder(1);
    MakePage({});
    time_t now = 1000;
    page_->SetClock([&now] { return now; });
    MessageBoxRecorder boxes;
    Press(5106);
    // Each file's transfer starts the clock anew; the injected progress is
    // handled at once, before the transfer's own events.
    ASSERT_TRUE(PumpEventsUntil([this] { return page_->GetState() == ExportDialog::kTransferring; }));
    auto* status = dynamic_cast<InfoPanel*>(Window(6301));
    ASSERT_NE(status, nullptr);
    for (const Case& c : cases) {
        now = 1000 + c.elapsed;
        wxCommandEvent progress(EVT_TASK_PROGRESS, 0);
        progress.SetInt(c.value);
        page_->HandleWindowEvent(progress);
        const wxString text = status->GetText();
        EXPECT_TRUE(text.StartsWith(L"Übertrage Datei ")) << text;
        EXPECT_TRUE(text.EndsWith(L" von 3" + wxString(c.suffix))) << text;
    }
    now = 1000;
    EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == 0; }));
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, ACancelDuringAnUploadEndsTheRunAsCancelled)
{
    UploadToLoopback upload;
    MakeOrder(2);
    MakePage({});
    MessageBoxRecorder boxes;
    Press(5106);
    ASSERT_TRUE(PumpEventsUntil([this] { return page_->GetState() == ExportDialog::kTransferring; }));
    ASSERT_TRUE(Window(6299)->IsEnabled());
    wxCommandEvent cancel(wxEVT_BUTTON, 6299);
    page_->HandleWindowEvent(cancel);
    EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == 0; }));

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Abgebrochen.");
    EXPECT_LT(fixtures::LoopbackServer::Get().Hits("upload"), 4);
    EXPECT_TRUE(Window(5106)->IsEnabled());
    EXPECT_FALSE(Window(6299)->IsEnabled());
    EXPECT_FALSE(Window(5107)->IsEnabled());
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, AnUnreachableServerAsksWhetherToTryAgain)
{
    // Nothing listens on port 1: the FTP server's probe is refused at once.
    UploadToLoopback upload(L"127.0.0.1:1", L"ftp");
    MakeOrder(1);
    MakePage({});
    MessageBoxRecorder boxes;
    boxes.Answer(wxOK);
    boxes.Answer(wxOK);
    boxes.Answer(wxCANCEL);
    RunExport();

    ASSERT_EQ(boxes.Count(), 4u) << "three questions, then the end of the run; last: "
                                 << boxes.Last().text;
    for (size_t i = 0; i < 3; ++i) {
        const MessageBoxRecorder::Box& question = boxes.Boxes()[i];
        EXPECT_EQ(question.style & (wxOK | wxCANCEL), wxOK | wxCANCEL);
        // Only the latest reason, never an address or a login.
        EXPECT_EQ(question.text, boxes.Boxes()[0].text) << i;
        EXPECT_TRUE(question.text.StartsWith(L"Verbindung zum Server fehlgeschlagen.")) << question.text;
        for (const wchar_t* secret : {L"127.0.0.1", L"kunde", L"geheim-4711"})
            EXPECT_EQ(question.text.Find(secret), wxNOT_FOUND) << question.text;
    }
    EXPECT_EQ(boxes.Last().text, L"Abgebrochen.");
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 0);
    EXPECT_TRUE(LeftOvers().empty());

    // OK tries the same file again: here the server answers by then, and
    // the whole order follows.
    std::vector<wxString> seen;
    const MessageBoxSink recorder = SetMessageBoxSink(
        [&seen, &upload](const wxString& text, const wxString&, long, wxWindow*) {
            seen.push_back(text);
            if (seen.size() == 1)
                upload.PointAt(UploadToLoopback::LoopbackHost());
            return int(wxOK);
        });
    RunExport();
    SetMessageBoxSink(recorder);
    ASSERT_EQ(seen.size(), 2u) << "the question, then the success";
    EXPECT_EQ(seen[0], boxes.Boxes()[0].text);
    EXPECT_EQ(seen[1], page_->GetWayText(L"success"));
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 3);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ExportDialogTest, DestroyingThePageMidRunLeavesNoFiles)
{
    UploadToLoopback upload;
    MakeOrder(2);
    MakePage({});
    MessageBoxRecorder boxes;
    Press(5106);
    ASSERT_TRUE(PumpEventsUntil([this] { return page_->GetState() == ExportDialog::kTransferring; }));
    EXPECT_FALSE(LeftOvers().empty()) << "the run's files exist while it runs";
    ResetHost();
    page_ = nullptr;
    // Whatever the stopped transfer still posts finds no page.
    PumpPendingEvents();
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
