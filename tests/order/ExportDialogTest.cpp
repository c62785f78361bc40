// The export page: the delivery ways it offers and their texts, what it
// asks before a run, and how it shows a run of its OrderExport (the bars,
// the status line, the buttons, the boxes). The run itself, its files and
// its failures, are OrderExportTest's.
#include "WizardPageFixture.h"

#include "shell/Application.h"
#include "controls/InfoPanel.h"
#include "foundation/UTF8.h"
#include "foundation/platform/Drives.h"
#include "foundation/platform/TempFolder.h"
#include "order/ExportDialog.h"
#include "order/OrderExport.h"
#include "order/OrderRun.h"
#include "delivery/BurnCDWriter.h"
#include "delivery/CDWriterFactory.h"
#include "delivery/Order.h"
#include "resources/PageLayout.h"
#include "resources/ExportMethod.h"
#include "resources/ExportOptions.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"
#include "shop/ShippingMethod.h"
#include "shop/SimplePriceModel.h"
#include "cart/ShoppingCart.h"
#include "tests/support/EventPump.h"
#include "tests/support/FakeBurnLayer.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>

#include <fstream>
#include <functional>

namespace {

struct OfferedDrive {
    wxString root;
    wxString label;
    int32_t kind;
};

// Points the client's upload method at this binary's loopback server for
// the life of the object (or at `host` by `proto`).
class UploadToLoopback {
public:
    UploadToLoopback() : UploadToLoopback(LoopbackHost(), L"http") {}

    UploadToLoopback(const wxString& host, const wxString& proto)
    {
        method = ResourceStore::GetExportOptions()->GetMethod(OrderExport::kWayUpload);
        fixtures::LoopbackServer::Get().Reset();
        for (const wchar_t* kind : {L"order", L"data", L"finish"}) {
            Set(wxString(L"host-") + kind + L"-0", host);
            Set(wxString(L"proto-") + kind + L"-0", proto);
            Set(wxString(L"dir-") + kind + L"-0", L"upload");
            Set(wxString(L"user-") + kind + L"-0", L"kunde");
            Set(wxString(L"pass-") + kind + L"-0", L"geheim-4711");
            Set(wxString(L"host-") + kind + L"-1", wxString());
        }
    }

    static wxString LoopbackHost()
    {
        return wxString::Format(L"127.0.0.1:%d", fixtures::LoopbackServer::Get().HttpPort());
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
        saved.emplace_back(name, method->GetParameter(name));
        method->SetParameter(name, value);
    }

    ExportMethod* method;
    std::vector<std::pair<wxString, wxString>> saved;
};

// While it lives the application keeps its books as single files (or not).
class SingleFileBooks {
public:
    explicit SingleFileBooks(bool singleFiles)
    {
        GetApplication()->SetSingleFileStorage(singleFiles);
    }
    ~SingleFileBooks() { GetApplication()->SetSingleFileStorage(false); }
    SingleFileBooks(const SingleFileBooks&) = delete;
    SingleFileBooks& operator=(const SingleFileBooks&) = delete;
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
        ASSERT_NE(RegisteredWorkMode(kProductPhotoBook), nullptr);
        // The demo lab's price list, whose address the way texts name.
        PriceListStore* prices = GetApplication()->GetPriceListStore();
        ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), prices->GetPath()));
        ASSERT_TRUE(prices->Load());
        FillDemoCustomer(record);
        record.paymentType = kPaymentInvoice;
        ResetTempDirectoryCacheForTesting();
        for (const char* name : {"a.jpg", "b.jpg"})
            std::ofstream(pictures.File(name), std::ios::binary) << fixtures::MakeJpeg(40, 30);
    }

    void TearDown() override
    {
        ResetHost();
        run_.reset();
        book_.reset();
        PriceListStore* prices = GetApplication()->GetPriceListStore();
        wxRemoveFile(prices->GetPath());
        prices->Load();
        ResetTempDirectoryCacheForTesting();
        WizardPageFixture::TearDown();
    }

    // An order run whose order holds one photo book over the two pictures,
    // priced by a price model of its own.
    void MakeOrder()
    {
        ResetHost();
        run_.reset();
        book_ = maker.Make({{pictures.WxFile("a.jpg"), 40, 30}, {pictures.WxFile("b.jpg"), 40, 30}});
        if (!priced_) {
            model_.AddProduct(L"Fotobuch XL", 1900, L"books");
            model_.AddPageCountPrice(L"Fotobuch XL", L"Hardcover", 0,
                                     book_->GetRoot()->GetTotalPageCount(), 2500, 100, 0);
            model_.AddCountryShippingPrice(L"books", 1000000, L"DE", kPaymentInvoice,
                                           kShippingPost, 490, 0, 0, 490);
            priced_ = true;
        }
        run_ = std::make_unique<OrderRun>(&model_, CouponQuery(), record);
        book_->IncRef(); // the cart's own
        ASSERT_TRUE(run_->GetCart().AddDocument(book_.get()));
        ASSERT_TRUE(run_->BuildOrder(1));
    }

    ExportDialog* MakePage(const std::vector<OfferedDrive>& drives)
    {
        return MakePageLooking([drives] { return drives; });
    }

    // The page finds the drives `plugged` gives each time it looks.
    ExportDialog* MakePageLooking(std::function<std::vector<OfferedDrive>()> plugged)
    {
        ResetHost();
        page_ = new ExportDialog(GetApplication()->GetSkin(), Host(), run_.get(),
                                 [plugged](std::vector<std::string>& roots, wxArrayString& labels,
                                           std::vector<int32_t>& kinds) {
                                     for (const OfferedDrive& drive : plugged()) {
                                         roots.push_back(ToUTF8(drive.root));
                                         labels.Add(drive.label);
                                         kinds.push_back(drive.kind);
                                     }
                                 });
        Host()->AddPage(page_);
        return page_;
    }

    wxRadioButton* Way(int id) const { return dynamic_cast<wxRadioButton*>(Window(id)); }
    wxComboBox* Drives() const
    {
        return dynamic_cast<wxComboBox*>(Window(ExportDialog::kDriveChoice));
    }
    wxString PanelText(int id) const
    {
        auto* panel = dynamic_cast<InfoPanel*>(Window(id));
        return panel ? panel->GetText() : wxString(L"<none>");
    }
    // The page's bars: "Daten vorbereiten:" counts the steps, "Daten
    // übertragen:" shows a file's percentage (range 100).
    wxGauge* Bar(bool fileBar) const
    {
        std::vector<wxWindow*> pending{page_};
        while (!pending.empty()) {
            wxWindow* window = pending.back();
            pending.pop_back();
            if (auto* gauge = dynamic_cast<wxGauge*>(window);
                gauge && (gauge->GetRange() == 100) == fileBar)
                return gauge;
            for (wxWindow* child : window->GetChildren())
                pending.push_back(child);
        }
        ADD_FAILURE() << "no bar";
        return nullptr;
    }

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

    // Presses "Exportieren" and handles events until the run is over.
    void RunExport()
    {
        Press(wxID_FORWARD);
        EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == OrderExport::kIdle; }));
    }

    wxString Address() const
    {
        const PriceModel* model = GetApplication()->GetPriceListStore()->GetModel();
        return model ? model->GetAddress() : wxString();
    }

    // The client text with the price list's address in it.
    wxString Filled(const wchar_t* name) const
    {
        wxString text = ResourceStore::GetString(name);
        text.Replace(L"${address}", Address());
        return text;
    }

    ScopedTempDir pictures;
    ScopedTempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    PictureBookMaker maker;
    SimplePriceModel model_{L"EUR", 0};
    bool priced_ = false;
    RefPtr<Book> book_;
    std::unique_ptr<OrderRun> run_;
    ExportDialog* page_ = nullptr;
};

TEST_F(ExportDialogTest, OffersTheClientsWaysAndOnlyWritableRemovableDrives)
{
    ScopedTempDir stick;
    ScopedTempDir disk;
    MakeOrder();
    MakePage({{stick.WxPath(), L"STICK", kDriveRemovable},
              {disk.WxPath(), L"DISK", kDriveFixed},
              {L"/nonexistent/vanished/", L"GONE", kDriveRemovable},
              {stick.WxPath(), L"NET", kDriveNetwork},
              {stick.WxPath(), L"CD", kDriveOptical}});

    ASSERT_NE(Way(ExportDialog::kUploadWay), nullptr);
    EXPECT_TRUE(Way(ExportDialog::kUploadWay)->GetValue()) << "the upload starts the group";
    EXPECT_EQ(Way(ExportDialog::kDiscWay) != nullptr, CanWriteCD());
    ASSERT_NE(Way(ExportDialog::kDriveWay), nullptr);
    ASSERT_NE(Drives(), nullptr);
    EXPECT_FALSE(Drives()->IsEnabled());
    ASSERT_EQ(Drives()->GetCount(), 1u);
    EXPECT_EQ(Drives()->GetString(0), L"STICK");
    EXPECT_FALSE(Window(ExportDialog::kCancelTransferButton)->IsEnabled());
    EXPECT_EQ(Window(wxID_FORWARD)->GetLabel(), L"Exportieren");

    ChooseWay(ExportDialog::kDriveWay);
    EXPECT_TRUE(Drives()->IsEnabled());
    ChooseWay(ExportDialog::kUploadWay);
    EXPECT_FALSE(Drives()->IsEnabled());
}

TEST_F(ExportDialogTest, TheWayPanelShowsTheChosenWaysTextWithTheLabsAddress)
{
    ASSERT_FALSE(Address().empty()) << "the demo price list names the lab";
    MakeOrder();
    MakePage({});
    // Shown first: the upload's text, and never a bare placeholder.
    EXPECT_EQ(PanelText(ExportDialog::kWayPanel), Filled(L"ftp-info"));
    EXPECT_EQ(PanelText(ExportDialog::kWayPanel).Find(L"${address}"), wxNOT_FOUND);
    struct Case {
        int way;
        const wchar_t* text;
    };
    const Case cases[] = {
        {ExportDialog::kDriveWay, L"local-info"},
        {ExportDialog::kUploadWay, L"ftp-info"},
    };
    for (const Case& c : cases) {
        ChooseWay(c.way);
        EXPECT_EQ(PanelText(ExportDialog::kWayPanel), Filled(c.text)) << c.text;
        EXPECT_EQ(page_->GetWayText(L"info"), Filled(c.text));
    }
}

// Only removable drives are offered: without one the user is told to plug
// one in, and the page finds it on the next "Exportieren".
TEST_F(ExportDialogTest, ADriveWayWithoutADriveAsksForAMediumThenForTheTarget)
{
    ScopedTempDir stick;
    std::vector<OfferedDrive> plugged;
    MakeOrder();
    MakePageLooking([&plugged] { return plugged; });
    ChooseWay(ExportDialog::kDriveWay);
    MessageBoxRecorder boxes;
    Press(wxID_FORWARD);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Bitte wählen Sie ein Ziel aus.\r\n"))
        << boxes.Last().text;
    EXPECT_NE(boxes.Last().text.Find(L"Bitte stecken Sie einen USB-Stick oder eine "
                                     L"Speicherkarte ein"),
              wxNOT_FOUND)
        << boxes.Last().text;
    EXPECT_EQ(boxes.Last().style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);
    EXPECT_EQ(Drives()->GetCount(), 0u);
    EXPECT_EQ(page_->GetState(), OrderExport::kIdle);

    plugged.push_back({stick.WxPath(), L"STICK", kDriveRemovable});
    Press(wxID_FORWARD);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().text, L"Bitte wählen Sie ein Ziel aus.");
    ASSERT_EQ(Drives()->GetCount(), 1u);
    EXPECT_EQ(Drives()->GetString(0), L"STICK");
    EXPECT_EQ(page_->GetState(), OrderExport::kIdle);
}

// The cancel button used to stay off while a disc was written, and a
// burner that hung held the page for good. An upload and a disc being
// written can be stopped; a copy onto a drive is one quick step at a time.
TEST_F(ExportDialogTest, AnUploadOrADiscCanBeCancelledWhileItRuns)
{
    FakeBurnLayer layer;
    SetCDWriterFactory([&layer] { return std::make_unique<BurnCDWriter>(layer); });
    ScopedTempDir stick;
    UploadToLoopback upload;
    struct Case {
        int way;
        bool cancellable;
    };
    std::vector<Case> cases = {{ExportDialog::kUploadWay, true}, {ExportDialog::kDriveWay, false}};
    ASSERT_TRUE(CanWriteCD());
    cases.push_back({ExportDialog::kDiscWay, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        MakeOrder();
        MakePage({{stick.WxPath(), L"STICK", kDriveRemovable}});
        ChooseWay(c.way);
        Drives()->SetSelection(0);
        MessageBoxRecorder boxes;
        Press(wxID_FORWARD);
        EXPECT_EQ(Window(ExportDialog::kCancelTransferButton)->IsEnabled(), c.cancellable);
        for (int id : {wxID_CANCEL, wxID_BACKWARD, wxID_FORWARD})
            EXPECT_FALSE(Window(id)->IsEnabled()) << id;
        EXPECT_FALSE(Way(c.way)->IsEnabled());
        if (c.way == ExportDialog::kDiscWay) {
            // The page's button stops the disc: the layer is asked, and the
            // run ends as cancelled once the burner has stopped and the
            // drive is let go.
            EXPECT_TRUE(PumpEventsUntil([&layer] { return layer.Writing(); }));
            Press(ExportDialog::kCancelTransferButton);
            EXPECT_EQ(layer.CallsNamed("CancelWrite").size(), 1u);
            layer.Complete(kBurnCancelled);
        }
        EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == OrderExport::kIdle; }));
        EXPECT_FALSE(Window(ExportDialog::kCancelTransferButton)->IsEnabled());
        if (c.way == ExportDialog::kDiscWay) {
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_EQ(boxes.Last().text, L"Abgebrochen.");
            EXPECT_EQ(layer.CallsNamed("EjectDisc").size(), 1u) << "the drive is let go";
            layer.calls.clear();
        }
        wxArrayString files;
        wxDir::GetAllFiles(stick.WxPath(), &files);
        for (const wxString& file : files)
            wxRemoveFile(file);
    }
    SetCDWriterFactory({});
}

TEST_F(ExportDialogTest, AFinishedUploadLeavesBothBarsFullAndEndsTheWizard)
{
    UploadToLoopback upload;
    MakeOrder();
    MakePage({});
    ASSERT_TRUE(Way(ExportDialog::kUploadWay)->GetValue());
    MessageBoxRecorder boxes;
    RunExport();

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, Filled(L"ftp-success"));
    EXPECT_EQ(boxes.Last().parent, page_);
    EXPECT_EQ(PanelText(ExportDialog::kStatusPanel), Filled(L"ftp-success"));
    EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("upload"), 3);
    ASSERT_NE(Bar(false), nullptr);
    EXPECT_EQ(Bar(false)->GetRange(), 3) << "the steps count the files";
    EXPECT_EQ(Bar(false)->GetValue(), 3);
    // Small files arrive before any of their progress is reported.
    ASSERT_NE(Bar(true), nullptr);
    EXPECT_EQ(Bar(true)->GetValue(), 100);
    EXPECT_FALSE(Window(ExportDialog::kCancelTransferButton)->IsEnabled());
    EXPECT_FALSE(Window(wxID_BACKWARD)->IsEnabled());
    // The order is sent: "Exportieren" and the ways looked ready for a second
    // sending under the success message.
    EXPECT_FALSE(Window(wxID_FORWARD)->IsEnabled());
    EXPECT_FALSE(Way(ExportDialog::kUploadWay)->IsEnabled());
}

TEST_F(ExportDialogTest, AFailedRunTellsWhyAndLeavesThePageReadyForAnother)
{
    ScopedTempDir media;
    const wxString stick = media.WxFile("STICK/");
    ASSERT_TRUE(wxFileName::Mkdir(stick));
    MakeOrder();
    MakePage({{stick, L"STICK", kDriveRemovable}});
    ChooseWay(ExportDialog::kDriveWay);
    Drives()->SetSelection(0);
    // The stick is pulled after it was offered: the first copy fails.
    ASSERT_TRUE(wxFileName::Rmdir(stick));
    MessageBoxRecorder boxes;
    RunExport();

    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Fehler beim Kopieren der Datei.\r\n");
    EXPECT_TRUE(boxes.Last().style & wxICON_EXCLAMATION);
    EXPECT_TRUE(
        PanelText(ExportDialog::kStatusPanel).StartsWith(L"Fehler beim Kopieren der Datei."));
    ASSERT_NE(Bar(true), nullptr);
    EXPECT_EQ(Bar(true)->GetValue(), 0);
    EXPECT_TRUE(Window(wxID_FORWARD)->IsEnabled());
    EXPECT_TRUE(Window(wxID_CANCEL)->IsEnabled());
    EXPECT_FALSE(Window(wxID_BACKWARD)->IsEnabled()) << "the order has been tried";
    EXPECT_FALSE(Window(ExportDialog::kCancelTransferButton)->IsEnabled());
    EXPECT_TRUE(Way(ExportDialog::kDriveWay)->IsEnabled());
    EXPECT_TRUE(Drives()->IsEnabled());
}

// The page hands its run the application's way of keeping books: books
// kept with their pictures beside them stop at the book check; books kept
// as single files go past it (and here fail in the export, the picture
// being gone).
TEST_F(ExportDialogTest, AMissingPictureStopsTheRunAtTheBookCheckUnlessBooksAreSingleFiles)
{
    struct Case {
        bool singleFiles;
        const wchar_t* failureStart;
    };
    const Case cases[] = {
        {false, L"Bitte überprüfen Sie die Bildboxen und fügen Sie andere Bilder ein."},
        {true, L"Fehler beim Export."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.singleFiles);
        ScopedTempDir media;
        const wxString stick = media.WxFile("STICK/");
        ASSERT_TRUE(wxFileName::Mkdir(stick));
        MakeOrder();
        ASSERT_TRUE(wxRemoveFile(pictures.WxFile("b.jpg")));
        MessageBoxRecorder boxes;
        {
            SingleFileBooks storage(c.singleFiles);
            MakePage({{stick, L"STICK", kDriveRemovable}});
            ChooseWay(ExportDialog::kDriveWay);
            Drives()->SetSelection(0);
            RunExport();
        }
        std::ofstream(pictures.File("b.jpg"), std::ios::binary) << fixtures::MakeJpeg(40, 30);

        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.StartsWith(c.failureStart)) << boxes.Last().text;
        EXPECT_FALSE(wxDir(stick).HasFiles());
    }
}

TEST_F(ExportDialogTest, AStepThatCanBeRepeatedIsAskedAboutAndTheCancelButtonStopsTheRun)
{
    // Nothing listens on port 1: the FTP server's probe is refused at once.
    UploadToLoopback upload(L"127.0.0.1:1", L"ftp");
    MakeOrder();
    MakePage({});
    MessageBoxRecorder boxes;
    boxes.Answer(wxCANCEL);
    RunExport();
    ASSERT_EQ(boxes.Count(), 2u) << "the question, then the end of the run";
    const MessageBoxRecorder::Box& question = boxes.Boxes()[0];
    EXPECT_TRUE(question.text.StartsWith(L"Verbindung zum Server fehlgeschlagen."))
        << question.text;
    EXPECT_EQ(question.style & (wxOK | wxCANCEL | wxICON_INFORMATION),
              wxOK | wxCANCEL | wxICON_INFORMATION);
    EXPECT_EQ(question.parent, page_);
    EXPECT_EQ(boxes.Last().text, L"Abgebrochen.");

    // The page's own cancel button during an upload.
    UploadToLoopback reachable;
    boxes.Clear();
    Press(wxID_FORWARD);
    ASSERT_TRUE(PumpEventsUntil(
        [this] { return page_->GetState() == OrderExport::kTransferring; }));
    Press(ExportDialog::kCancelTransferButton);
    EXPECT_TRUE(PumpEventsUntil([this] { return page_->GetState() == OrderExport::kIdle; }));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Abgebrochen.");
    EXPECT_TRUE(Window(wxID_FORWARD)->IsEnabled());
}

} // namespace
