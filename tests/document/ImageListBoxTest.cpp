#include "document/BookDataObject.h"
#include "document/ImageListBox.h"

#include "shell/Application.h"
#include "controls/GuiStyle.h"
#include "foundation/platform/ScrollBars.h"
#include "render/ImageProducts.h"
#include "tests/support/EventPump.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/thread.h>
#include <wx/time.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A picture that is made in memory and tells which thread made it. With a
// gate closed, CreateImage waits until the test opens it.
class ProbeProxy : public ImageProxy {
public:
    explicit ProbeProxy(const wxString& name, wxDateTime time = wxDateTime())
        : name(name), time(time)
    {
    }

    ImagePtr CreateImage(const wxSize& size) override
    {
        if (!wxIsMainThread())
            workerDecodes++;
        else
            mainDecodes++;
        std::unique_lock<std::mutex> lock(mutex);
        running = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        return MakeImageProduct(wxImage(size));
    }
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return name; }
    wxDateTime GetModificationTime() override { return time; }
    wxSize GetSize() override { return wxSize(300, 200); }
    int GetOrientation() override { return 1; }
    void Dump() override {}

    void CloseGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
    }
    void OpenGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool IsRunning()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return running;
    }

    std::atomic<int> workerDecodes{0};
    std::atomic<int> mainDecodes{0};

private:
    wxString name;
    wxDateTime time;
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    bool running = false;
};

// Counts its deletions.
class CountedData : public wxClientData {
public:
    explicit CountedData(int* deleted) : deleted(deleted) {}
    ~CountedData() override { ++*deleted; }

private:
    int* deleted;
};

// A frame with one list whose picture files come from probe proxies named
// after their paths.
class ImageListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(400, 400));
        list = new ImageListBox(2, GetApplication()->GetSkin(), frame, wxID_ANY, wxPoint(0, 0),
                                wxSize(400, 400));
        list->SetProxySource([this](const wxString& path) {
            auto proxy = RefPtr<ProbeProxy>::Adopt(new ProbeProxy(path));
            probes.push_back(proxy);
            return RefPtr<ImageProxy>(proxy);
        });
        list->SetDragStarter([this](wxWindow*, BookDataObject& data) {
            drags.push_back({data.GetKind(), data.GetText()});
        });
    }

    void TearDown() override
    {
        for (auto& probe : probes)
            probe->OpenGate();
        frame->Destroy();
        PumpPendingEvents();
    }

    // Lets the display paint while waiting: the list queues work only when
    // its rows are painted.
    static bool WaitFor(const std::function<bool()>& done)
    {
        return PumpEventsUntil([&] {
            wxTheApp->Yield(true);
            return done();
        });
    }

    void ShowAndPaint()
    {
        frame->Show();
        list->Refresh();
        list->Update();
        wxTheApp->Yield(true);
    }

    void SendMouse(wxEventType type, int y)
    {
        wxMouseEvent event(type);
        event.SetEventObject(list);
        event.SetPosition(wxPoint(20, y));
        event.m_leftDown = type != wxEVT_LEFT_UP;
        list->GetEventHandler()->ProcessEvent(event);
    }

    struct Drag {
        int32_t kind;
        wxString text;
    };

    wxFrame* frame = nullptr;
    ImageListBox* list = nullptr;
    std::vector<RefPtr<ProbeProxy>> probes;
    std::vector<Drag> drags;
};

TEST_F(ImageListBoxTest, NumbersSectionsAndFindsKeysExactly)
{
    EXPECT_EQ(list->AddImagePath("/p/a.jpg", 0), 0);
    EXPECT_TRUE(list->IsImageEntry(0));
    EXPECT_FALSE(list->IsFileEntry(0));

    EXPECT_EQ(list->AddFolder("/p/Ordner", 0), 0);
    EXPECT_EQ(list->AddFileEntry("/p/a.jpg", "a", 0), 1);
    EXPECT_EQ(list->GetItemCount(), 3u);
    EXPECT_EQ(list->GetEntryName(0), "/p/Ordner");
    EXPECT_EQ(list->GetImage(0), nullptr);
    EXPECT_NE(list->GetImage(2), nullptr);

    struct Case {
        const char* key;
        int index;
    };
    const Case cases[] = {
        {"/p/a.jpg", 1},   // the file entry before the image entry of the same key
        {"/p/A.jpg", -1},  // case counts
        {"/p/Ordner", 0},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list->FindEntry(c.key), c.index) << c.key;
}

TEST_F(ImageListBoxTest, SortsFilesByRankFolderAndKeyAndPicturesByOrder)
{
    list->AddFileEntry("b-datei", "", 0);
    list->AddFolderEntry("Z-ordner", "", 0);
    list->AddFileEntry("A-datei", "", 0);
    list->AddFolderEntry("a-ordner", "", 0);
    list->AddFileEntry("wichtig", "", 5);

    const wxDateTime older(1, wxDateTime::Jan, 2020, 10, 0, 0);
    const wxDateTime newer(1, wxDateTime::Jan, 2024, 10, 0, 0);
    struct Picture {
        const char* key;
        wxDateTime time;
        int rank;
    };
    const Picture pictures[] = {
        {"bild10", older, 0}, {"ohne-datum", wxDateTime(), 0}, {"bild2", newer, 0},
        {"bild1", wxDateTime(), 1},
    };
    std::vector<RefPtr<ProbeProxy>> proxies;
    for (const Picture& p : pictures) {
        proxies.push_back(RefPtr<ProbeProxy>::Adopt(new ProbeProxy(p.key, p.time)));
        list->AddImage(proxies.back().get(), p.key, p.rank);
    }

    auto order = [this] {
        std::vector<wxString> keys;
        for (int i = 0; i < int(list->GetItemCount()); ++i)
            keys.push_back(list->GetEntryName(i));
        return keys;
    };
    const std::vector<wxString> files = {"wichtig", "a-ordner", "Z-ordner", "A-datei", "b-datei"};
    struct Case {
        int order;
        std::vector<wxString> pictures;
    };
    const Case cases[] = {
        {0, {"bild1", "bild2", "bild10", "ohne-datum"}},   // rank first, then natural order
        {1, {"bild1", "bild2", "bild10", "ohne-datum"}},
        {7, {"bild1", "bild2", "bild10", "ohne-datum"}},
    };
    for (const Case& c : cases) {
        list->Sort(c.order);
        std::vector<wxString> expected = files;
        expected.insert(expected.end(), c.pictures.begin(), c.pictures.end());
        EXPECT_EQ(order(), expected) << "order " << c.order;
    }

    // By date: older first, the undated ones after every dated picture.
    list->Sort(2);
    const std::vector<wxString> sorted = order();
    EXPECT_EQ(sorted[5], "bild10");
    EXPECT_EQ(sorted[6], "bild2");
    EXPECT_TRUE((sorted[7] == "bild1" && sorted[8] == "ohne-datum") ||
                (sorted[7] == "ohne-datum" && sorted[8] == "bild1"));
}

TEST_F(ImageListBoxTest, RemovesInRangeMarksUsedAndReplacesClientData)
{
    const wxArrayString used(1, std::vector<wxString>{"/p/b.jpg"}.data());
    list->SetUsedImages(&used);
    list->AddFile("/p/liste.txt", 0);
    list->AddImagePath("/p/a.jpg", 0);
    list->AddImagePath("/p/b.jpg", 0);
    EXPECT_FALSE(list->IsUsed(1));
    EXPECT_TRUE(list->IsUsed(2));

    EXPECT_EQ(list->RemoveEntry(3), 3);   // F + I: nothing removed
    EXPECT_EQ(list->RemoveEntry(-1), 3);
    list->SetUsedImages(nullptr);
    EXPECT_FALSE(list->IsUsed(2));
    list->SetUsedImages(&used);
    EXPECT_TRUE(list->IsUsed(2));

    int deleted = 0;
    list->SetClientData(1, new CountedData(&deleted));
    list->SetClientData(1, new CountedData(&deleted));
    EXPECT_EQ(deleted, 1);
    list->SetClientData(9, new CountedData(&deleted));   // beyond the last entry: dropped
    EXPECT_EQ(deleted, 2);
    EXPECT_NE(list->GetClientData(1), nullptr);

    EXPECT_EQ(list->RemoveEntry(0), 2);
    EXPECT_EQ(list->GetEntryName(0), "/p/a.jpg");
    EXPECT_EQ(list->RemoveEntry(0), 1);
    EXPECT_EQ(deleted, 3);
    list->SetUsedImages(nullptr);
}

TEST_F(ImageListBoxTest, PaintQueuesVisibleRowsAndDecodesOffTheGuiThread)
{
    // 400 pixels show three rows of 154; the other five are out of view.
    for (int i = 0; i < 8; ++i)
        list->AddImagePath(wxString::Format("/p/bild%d.jpg", i), 0);
    EXPECT_FALSE(list->HasWorker());
    list->SetDisplayFlags(ImageListBox::kShowPixelSize);
    ShowAndPaint();
    ASSERT_TRUE(WaitFor([&] {
        return list->GetImage(0)->GetCachedImageSize() != wxSize(0, 0) &&
               list->GetImage(2)->GetCachedImageSize() != wxSize(0, 0);
    }));
    EXPECT_TRUE(list->HasWorker());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probes[size_t(i)]->mainDecodes.load(), 0);
        EXPECT_EQ(probes[size_t(i)]->workerDecodes.load(), i < 3 ? 1 : 0);
    }
    // The progress events repaint: ready rows draw their bitmap.
    ASSERT_TRUE(WaitFor([&] { return list->GetImage(0)->GetCachedBitmapSize() != wxSize(0, 0); }));
    EXPECT_EQ(list->GetImage(0)->GetCachedBitmapSize(), wxSize(150, 100));

    // Tooltips: the label, with the size once decoded; file rows none.
    SendMouse(wxEVT_MOTION, 10);
    EXPECT_EQ(list->GetToolTipText(), "bild0.jpg\r\n300 x 200 Pixel");
    list->SetDisplayFlags(0);
    SendMouse(wxEVT_MOTION, 10);
    EXPECT_EQ(list->GetToolTipText(), "bild0.jpg");
    list->AddFolder("/p/Ordner", 0);
    SendMouse(wxEVT_MOTION, 10);
    EXPECT_EQ(list->GetToolTipText(), "");
}

// The image memory may drop a thumbnail between the worker making it and the
// list hearing of it (many large pictures on a large screen): the row is
// asked for again instead of showing the wait image for good.
TEST_F(ImageListBoxTest, AThumbnailDroppedBeforeItsNoticeIsMadeAgain)
{
    list->AddImagePath("/p/bild0.jpg", 0);
    ASSERT_FALSE(probes.empty());
    ProbeProxy& probe = *probes[0];
    probe.CloseGate();
    ShowAndPaint();
    ASSERT_TRUE(WaitFor([&] { return probe.IsRunning(); }));
    // Made on the worker; its notice waits, as no events are handled here.
    probe.OpenGate();
    ImageProxy* shown = list->GetImage(0);
    const wxLongLong limit = wxGetLocalTimeMillis() + 30000;
    while (shown->GetCachedImageSize() == wxSize(0, 0) && wxGetLocalTimeMillis() < limit)
        std::this_thread::yield();
    ASSERT_NE(shown->GetCachedImageSize(), wxSize(0, 0));
    shown->Unload(kUnloadAll | kUnloadBeneath);
    ASSERT_TRUE(WaitFor([&] { return list->IsThumbnailShown(0); }));
    EXPECT_EQ(probe.workerDecodes.load(), 2);
    EXPECT_EQ(probe.mainDecodes.load(), 0);
}

TEST_F(ImageListBoxTest, OnePressOnAPictureYieldsOneDrag)
{
    list->AddFolder("/p/Ordner", 0);
    list->AddImagePath("/p/a.jpg", 0);
    ShowAndPaint();

    // Folder row (0..23): a press and motions start nothing.
    SendMouse(wxEVT_LEFT_DOWN, 10);
    SendMouse(wxEVT_MOTION, 12);
    SendMouse(wxEVT_MOTION, 14);
    SendMouse(wxEVT_LEFT_UP, 14);
    EXPECT_TRUE(drags.empty());

    // Picture row (24..177): the first motion drags, later ones do not.
    SendMouse(wxEVT_LEFT_DOWN, 60);
    ASSERT_EQ(list->GetSelection(), 1);
    SendMouse(wxEVT_MOTION, 64);
    SendMouse(wxEVT_MOTION, 70);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].kind, 2);
    EXPECT_EQ(drags[0].text, "/p/a.jpg");
}

// Mended fault: an entry removed while its work item waits or runs must not
// be freed under the worker, and Clear during a decode must wait cleanly.
TEST_F(ImageListBoxTest, RemoveAndClearWhileThumbnailsAreMade)
{
    for (int i = 0; i < 3; ++i)
        list->AddImagePath(wxString::Format("/p/bild%d.jpg", i), 0);
    for (auto& probe : probes)
        probe->CloseGate();
    ShowAndPaint();
    ASSERT_TRUE(WaitFor([&] { return probes[0]->IsRunning(); }));   // items 1 and 2 wait
    EXPECT_EQ(list->RemoveEntry(1), 2);   // waiting
    EXPECT_EQ(list->RemoveEntry(0), 1);   // running
    probes[0]->OpenGate();
    probes[1]->OpenGate();
    ASSERT_TRUE(WaitFor([&] { return probes[2]->IsRunning(); }));
    std::thread opener([this] { probes[2]->OpenGate(); });
    list->Clear();
    opener.join();
    EXPECT_EQ(list->GetItemCount(), 0u);
    EXPECT_FALSE(list->HasWorker());
    PumpPendingEvents();
}

TEST_F(ImageListBoxTest, PictureFilesShowTheirThumbnailsFromTheImageFactory)
{
    ScopedTempDir dir;
    const wxString path = wxString::FromUTF8(dir.Write("foto.jpg", fixtures::MakeJpeg(640, 480)));
    list->SetProxySource([](const wxString& file) {
        return GetApplication()->GetImageProxy(file, wxBITMAP_TYPE_ANY);
    });
    list->AddImagePath(path, 0);
    ShowAndPaint();
    ASSERT_TRUE(WaitFor([&] { return list->GetImage(0)->GetCachedBitmapSize() != wxSize(0, 0); }));
    EXPECT_EQ(list->GetImage(0)->GetCachedBitmapSize(), wxSize(150, 113));
}

} // namespace

// The welcome page's recent books cut their eighth row with no bar in
// sight, and marked the chosen one in dark text on the dark button colour.
TEST_F(ImageListBoxTest, ALongListShowsItsBarAndTheSelectedRowReads)
{
    // The recent books' list: file rows in the text colour of its page.
    frame->SetForegroundColour(wxColour(0x2b, 0x2b, 0x2b));
    list->SetForegroundColour(frame->GetForegroundColour());
    // Room for seven rows and a half: the frame's one child fills it.
    frame->SetClientSize(wxSize(300, 7 * 24 + 12));
    for (int i = 0; i < 8; ++i)
        list->AddFile(wxString::Format("/home/kunde/Fotobuch %d.vl", i), 0);
    list->SetSelection(1);
    ShowAndPaint();
    ASSERT_TRUE(WaitFor([&] { return GetVerticalScrolling(*list).overflows; }));
    EXPECT_TRUE(GetVerticalScrolling(*list).barShown);

    // A row drawn as the list draws it, through its own drawing operations.
    struct RowPainter : ImageListBox {
        static void Paint(const ImageListBox& list, wxDC& dc, const wxRect& rect, size_t n)
        {
            (list.*(&RowPainter::OnDrawBackground))(dc, rect, n);
            (list.*(&RowPainter::OnDrawItem))(dc, rect, n);
        }
    };
    GuiStyle* skin = GetApplication()->GetSkin();
    for (size_t row : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(row);
        const wxRect rect(0, 0, 300, 24);
        wxBitmap bitmap(rect.GetSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            RowPainter::Paint(*list, dc, rect, row);
        }
        const wxImage image = bitmap.ConvertToImage();
        const wxColour ground = fixtures::PixelAt(image, 299, 0);
        const wxColour text = row == 1 ? skin->GetButtonTextColour() : list->GetForegroundColour();
        EXPECT_EQ(row == 1 ? skin->GetButtonBackgroundColour() : list->GetBackgroundColour(),
                  ground);
        bool textFound = false;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < 150; ++x)
                textFound = textFound || fixtures::NearColour(fixtures::PixelAt(image, x, y), text);
        EXPECT_TRUE(textFound) << "no text in " << text.GetAsString().utf8_string();
    }
}
