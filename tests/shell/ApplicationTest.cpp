/*
 * Drives the application object that GetApplication() returns through its work mode, book wizard,
 * image factory and main window. That object outlives each test, so the tests plug in local fakes
 * and take them out again before those are destroyed: scopes put the work mode back, the image
 * factory is returned, and the registry entry and main window are reset to null. A new test has to
 * do the same, or later ones meet dangling pointers.
 */
#include "shell/Application.h"
#include "shell/ProductCreation.h"
#include "shell/WorkMode.h"
#include "foundation/ObjectDirectory.h"
#include "foundation/ProgramEvents.h"
#include "model/BookFactory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/PageLayout.h"

#include "tests/support/EventPump.h"
#include "tests/support/FakeWorkMode.h"
#include "tests/support/RecordingMainWindow.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

TEST(ApplicationTest, WorkModesAreFoundByProductTypeAndNullKeepsTheCurrentOne)
{
    Application* app = GetApplication();
    ASSERT_NE(app, nullptr);
    FakeWorkMode photoBook;
    FakeWorkMode calendar;
    const wxString photoBookKey = PageLayout::GetProductTypeName(kProductPhotoBook);
    // The registry gets the address of a local. The lookups below depend on this entry alone, not
    // on which work mode is current.
    RegisterObject("workmode", photoBookKey, &photoBook);

    EXPECT_EQ(FindWorkMode(kProductPhotoBook), &photoBook);
    EXPECT_EQ(FindWorkMode(kProductCalendar), nullptr); // never registered
    EXPECT_EQ(FindWorkMode(7), nullptr);                // no such product type
    EXPECT_EQ(FindWorkMode(-1), nullptr);

    WorkMode* const before = app->GetWorkMode();
    {
        // Makes null the current mode before the inner scope starts, so that scope has null to put
        // back.
        ScopedWorkMode none(nullptr);
        {
            ScopedWorkMode scope(&calendar);
            app->SetWorkMode(nullptr);
            EXPECT_EQ(app->GetWorkMode(), &calendar);
            // A lookup that finds nothing hands over null: the current one
            // stays.
            app->SetWorkMode(FindWorkMode(kProductCalendar));
            EXPECT_EQ(app->GetWorkMode(), &calendar);
            // A mode that is not null does replace the current one. The inner scope still ends
            // with null, the mode it found at its start, not with calendar.
            app->SetWorkMode(&photoBook);
            EXPECT_EQ(app->GetWorkMode(), &photoBook);
        }
        // The scope put back "none", which SetWorkMode itself never does.
        EXPECT_EQ(app->GetWorkMode(), nullptr);
    }
    EXPECT_EQ(app->GetWorkMode(), before);

    // Overwrites the entry with null before photoBook goes out of scope.
    RegisterObject("workmode", photoBookKey, nullptr);
}

TEST(ApplicationTest, WizardBookComesFromTheCurrentWorkMode)
{
    Application* app = GetApplication();
    FakeWorkMode mode;
    ScopedWorkMode current(&mode);
    RefPtr<Book> made = app->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
    ASSERT_TRUE(made);
    // The address is noted before the move, which leaves made empty.
    Book* const expected = made.get();
    mode.SetWizardBook(std::move(made));

    RefPtr<Book> book = CreateBookWithWizard(nullptr);
    EXPECT_EQ(book.get(), expected);
    // A count of 1 shows that the mode handed its reference over and kept none, so the second call
    // has no book left to give.
    EXPECT_EQ(book->GetRefCount(), 1);
    // A cancelled wizard: null.
    EXPECT_FALSE(CreateBookWithWizard(nullptr));
    // The cancelled run counts as well.
    EXPECT_EQ(mode.WizardRuns(), 2);
}

TEST(ApplicationTest, ImageProxiesNeedTheFactoryAndIdlePurgesUnheldOnes)
{
    Application* app = GetApplication();
    ScopedTempDir dir;
    const wxString held = dir.WxFile("gehalten.jpg");
    const wxString dropped = dir.WxFile("losgelassen.jpg");
    PreshrinkImageProxyFactory* factory = app->GetImageFactory();
    // Clears unheld proxies of earlier tests first. One left over would be counted in before and
    // then purged on idle, leaving the cache one short of before + 1.
    factory->PurgeUnused();
    const size_t before = factory->GetCacheSize();

    // Neither file is ever written: a proxy is handed out without its image existing.
    RefPtr<ImageProxy> kept = app->GetImageProxy(held, wxBITMAP_TYPE_ANY);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetFileName(), held);
    // The returned reference is dropped at once, yet the cache keeps the proxy until the idle
    // event, hence before + 2.
    app->GetImageProxy(dropped, wxBITMAP_TYPE_ANY);
    EXPECT_EQ(factory->GetCacheSize(), before + 2);

    wxIdleEvent idle;
    app->ProcessEvent(idle);
    EXPECT_EQ(factory->GetCacheSize(), before + 1); // only the held proxy stays
    EXPECT_TRUE(idle.GetSkipped());                 // the toolkit's idle work goes on

    // Swapping in null hands the old factory to the test. The lookup then gives null even for the
    // file whose proxy is still held.
    std::unique_ptr<PreshrinkImageProxyFactory> taken = app->SetImageFactory(nullptr);
    EXPECT_FALSE(app->GetImageProxy(held, wxBITMAP_TYPE_ANY));
    wxIdleEvent idleWithoutFactory;
    // Idle handling has to cope with having no factory to purge.
    app->ProcessEvent(idleWithoutFactory);
    app->SetImageFactory(std::move(taken));
}

TEST(ApplicationTest, OpenRequestQueuesTheStartEventWithThePath)
{
    Application* app = GetApplication();
    RecordingMainWindow window;
    std::vector<wxCommandEvent> received;
    window.GetFrame()->Bind(EVT_APP_START,
                            [&](wxCommandEvent& event) { received.push_back(event); });
    // This request is lost, not kept for a later window: only one event arrives in the end.
    app->PostOpenRequest("/ohne/Fenster.vl"); // no main window yet: nothing
    app->SetMainWindow(&window);
    const wxString path = wxString::FromUTF8("/home/ute/Bücher/Sommer 2026.vl");
    app->PostOpenRequest(path);
    EXPECT_TRUE(received.empty()); // queued, not sent
    // The handler runs only once the event loop is pumped.
    EXPECT_TRUE(PumpEventsUntil([&] { return !received.empty(); }));
    app->SetMainWindow(nullptr);

    ASSERT_EQ(received.size(), 1u);
    // The path travels in the event's string alone; number, id and client data stay empty.
    EXPECT_EQ(received[0].GetInt(), 0);
    EXPECT_EQ(received[0].GetId(), 0);
    EXPECT_EQ(received[0].GetString(), path);
    EXPECT_EQ(received[0].GetClientData(), nullptr);
}

} // namespace
