/*
 * Tests a worker thread that runs queued items one after another, and the monitors that report its
 * progress. Items write to a shared Journal when they have run and when they are deleted, which
 * shows both order and ownership. Latches replace sleeps: a test waits until the worker has
 * reached a known point before it goes on. Progress arrives as queued events, so a test first lets
 * the worker end, then calls Dispatch on the recorder, and only then compares the events.
 */
#include "foundation/BackgroundThread.h"
#include "foundation/EventProgressMonitor.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Different ids for the two event types show that each event carries the right one.
constexpr int kProgressId = 101;
constexpr int kDoneId = 102;

// What the items did, shared between the test and the worker thread.
struct Journal {
    // Guards the two vectors; the counters are atomic and need no lock.
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<int> deleted;
    std::atomic<int> active{0};
    std::atomic<int> mostActive{0};

    bool Ran(int id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(ran.begin(), ran.end(), id) != ran.end();
    }
    bool Deleted(int id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(deleted.begin(), deleted.end(), id) != deleted.end();
    }
};

// Enters its id in the journal after its work and again on deletion, so an item dropped from the
// queue shows up as deleted but not as run.
class RecordingItem : public WorkItem {
public:
    RecordingItem(Journal& journal, int id) : journal(journal), id(id) {}
    ~RecordingItem() override
    {
        std::lock_guard<std::mutex> lock(journal.mutex);
        journal.deleted.push_back(id);
    }
    void Run() override
    {
        const int now = ++journal.active;
        int most = journal.mostActive;
        // A failed exchange reloads `most`, so the loop ends once this value is stored or another
        // thread has stored one at least as high.
        while (now > most && !journal.mostActive.compare_exchange_weak(most, now)) {
        }
        Work();
        {
            std::lock_guard<std::mutex> lock(journal.mutex);
            // Entered only after Work returns: a held item does not count as run until it is
            // released.
            journal.ran.push_back(id);
        }
        --journal.active;
    }

protected:
    virtual void Work() {}

private:
    Journal& journal;
    int id;
};

// A one-shot signal between threads.
class Latch {
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        // Notifying under the mutex keeps the waiter from returning, and so from destroying the
        // latch, before notify_all is done.
        changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The flag makes Wait return at once if Open came first, and go back to sleep on a
        // spurious wakeup.
        changed.wait(lock, [this] { return open; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

// Signals `entered` when it starts running and holds the worker until
// `release` opens.
class HeldItem : public RecordingItem {
public:
    // Both latches are held by reference and must outlive the item's run, so the tests declare
    // them before the thread.
    HeldItem(Journal& journal, int id, Latch& entered, Latch& release)
        : RecordingItem(journal, id), entered(entered), release(release) {}

protected:
    void Work() override
    {
        entered.Open();
        release.Wait();
    }

private:
    Latch& entered;
    Latch& release;
};

// Signals when it has run: everything queued before it has run too.
class MarkerItem : public WorkItem {
public:
    // Leaves no trace in the journal, but still causes a progress event like any other item.
    explicit MarkerItem(Latch& done) : done(done) {}
    void Run() override { done.Open(); }

private:
    Latch& done;
};

struct ProgressEvent {
    wxEventType type;
    int id;
    int value;
    bool operator==(const ProgressEvent& o) const
    {
        return type == o.type && id == o.id && value == o.value;
    }
};

// Collects the monitor's events as plain values. The vector stays empty until Dispatch runs a
// loop, because the events are queued and not delivered directly.
class EventRecorder : public wxEvtHandler {
public:
    EventRecorder()
    {
        Bind(EVT_PROGRESS_UPDATED, &EventRecorder::OnEvent, this);
        Bind(EVT_PROGRESS_FINISHED, &EventRecorder::OnEvent, this);
    }
    std::vector<ProgressEvent> events;

    // Runs a console event loop until every event queued so far is handled.
    void Dispatch()
    {
        // The headless test main has a console application object, not a
        // GUI one, so wxTheApp (a wxApp) cannot be used.
        wxAppConsole* app = wxAppConsole::GetInstance();
        ASSERT_TRUE(app);
        std::unique_ptr<wxEventLoopBase> loop(app->GetTraits()->CreateEventLoop());
        wxEventLoopActivator activate(loop.get());
        wxEventLoopBase* running = loop.get();
        // This call is queued behind the events already pending for this handler, so the loop
        // exits only after they have been handled.
        CallAfter([running] { running->ScheduleExit(); });
        loop->Run();
    }

    int Count(wxEventType type) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [type](const ProgressEvent& e) { return e.type == type; }));
    }

private:
    void OnEvent(wxCommandEvent& event)
    {
        events.push_back({event.GetEventType(), event.GetId(), event.GetInt()});
        EXPECT_TRUE(event.GetString().empty());
    }
};

} // namespace

TEST(BackgroundThreadTest, RunsItemsInOrderOneAtATime)
{
    Journal journal;
    Latch done;
    EventRecorder recorder;
    EventProgressMonitor monitor(&recorder, kProgressId, kDoneId);
    {
        BackgroundThread thread;
        thread.SetMonitor(&monitor);
        // Items may come before the start.
        for (int id = 1; id <= 5; ++id)
            ASSERT_TRUE(thread.AddWorkItem(new RecordingItem(journal, id)));
        thread.Start();
        thread.Start();   // a second start does nothing
        for (int id = 6; id <= 10; ++id)
            ASSERT_TRUE(thread.AddWorkItem(new RecordingItem(journal, id)));
        ASSERT_TRUE(thread.AddWorkItem(new MarkerItem(done)));
        done.Wait();
        // The marker opens its latch from inside Run, so the worker is still busy at that moment.
        // Stop waits for it to end, after which the journal can be read without the lock.
        thread.Stop();
    }
    EXPECT_EQ(journal.ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(journal.deleted, journal.ran);
    EXPECT_EQ(journal.mostActive, 1);

    // One "updated" event with 0 per item (the marker included), then one
    // "finished" event when the worker ends.
    recorder.Dispatch();
    // Ten recording items and the marker make 11 events.
    std::vector<ProgressEvent> expected(11, {EVT_PROGRESS_UPDATED, kProgressId, 0});
    expected.push_back({EVT_PROGRESS_FINISHED, kDoneId, 0});
    EXPECT_EQ(recorder.events, expected);
}

TEST(BackgroundThreadTest, RefusedItemsStayTheCallers)
{
    Journal journal;
    BackgroundThread thread;
    EXPECT_FALSE(thread.AddWorkItem(nullptr));
    thread.Start();
    thread.Stop();
    auto late = std::make_unique<RecordingItem>(journal, 1);
    // Only the raw pointer is passed, so the unique_ptr stays the owner. If the thread deleted a
    // refused item, the next check would find it in the journal.
    EXPECT_FALSE(thread.AddWorkItem(late.get()));
    EXPECT_FALSE(journal.Deleted(1));
    late.reset();
    EXPECT_TRUE(journal.Deleted(1));
    EXPECT_FALSE(journal.Ran(1));
}

TEST(BackgroundThreadTest, StopDeletesQueuedItemsAndLetsTheRunningOneFinish)
{
    Journal journal;
    Latch entered, release;
    EventRecorder recorder;
    EventProgressMonitor monitor(&recorder, kProgressId, kDoneId);
    BackgroundThread thread;
    thread.SetMonitor(&monitor);
    thread.Start();
    ASSERT_TRUE(thread.AddWorkItem(new HeldItem(journal, 1, entered, release)));
    // Makes sure the worker has taken item 1 off the queue. Otherwise RequestStop could delete it
    // unrun along with the others.
    entered.Wait();
    for (int id = 2; id <= 4; ++id)
        ASSERT_TRUE(thread.AddWorkItem(new RecordingItem(journal, id)));

    thread.RequestStop();
    // The three queued items are gone at once, unrun; the held one runs on.
    EXPECT_EQ(journal.deleted, (std::vector<int>{2, 3, 4}));
    // Item 1 is still blocked in Work, so the worker does not touch the vectors while they are
    // read here.
    EXPECT_TRUE(journal.ran.empty());
    EXPECT_FALSE(thread.AddWorkItem(nullptr));
    // This item lives on the stack, so the thread must neither keep nor delete it.
    RecordingItem refused(journal, 99);
    EXPECT_FALSE(thread.AddWorkItem(&refused));

    // Must come before Stop, which waits for a worker that is itself waiting for this latch.
    release.Open();
    thread.Stop();
    EXPECT_EQ(journal.ran, (std::vector<int>{1}));
    EXPECT_TRUE(journal.Deleted(1));

    recorder.Dispatch();
    EXPECT_EQ(recorder.events,
              (std::vector<ProgressEvent>{{EVT_PROGRESS_UPDATED, kProgressId, 0},
                                          {EVT_PROGRESS_FINISHED, kDoneId, 0}}));
}

TEST(BackgroundThreadTest, NeverStartedThreadWaitsForNothingAndPostsNothing)
{
    Journal journal;
    EventRecorder recorder;
    EventProgressMonitor monitor(&recorder, kProgressId, kDoneId);
    {
        BackgroundThread thread;
        thread.SetMonitor(&monitor);
        ASSERT_TRUE(thread.AddWorkItem(new RecordingItem(journal, 1)));
        thread.RequestStop();   // no effect before the start
        thread.Stop();
        // Unlike a thread that was started and stopped, one that never ran still accepts items
        // after Stop. Its queued items are deleted unrun by the end of the scope.
        ASSERT_TRUE(thread.AddWorkItem(new RecordingItem(journal, 2)));
    }
    EXPECT_TRUE(journal.ran.empty());
    EXPECT_EQ(journal.deleted, (std::vector<int>{1, 2}));
    recorder.Dispatch();
    EXPECT_TRUE(recorder.events.empty());
}

// There is no Stop call here: leaving the scope must end the worker, and the finished event must
// come exactly once.
TEST(BackgroundThreadTest, DestructorStopsARunningThread)
{
    Journal journal;
    Latch done;
    EventRecorder recorder;
    EventProgressMonitor monitor(&recorder, kProgressId, kDoneId);
    {
        BackgroundThread thread;
        thread.SetMonitor(&monitor);
        thread.Start();
        ASSERT_TRUE(thread.AddWorkItem(new RecordingItem(journal, 1)));
        ASSERT_TRUE(thread.AddWorkItem(new MarkerItem(done)));
        done.Wait();
    }
    EXPECT_EQ(journal.ran, (std::vector<int>{1}));
    recorder.Dispatch();
    EXPECT_EQ(recorder.Count(EVT_PROGRESS_FINISHED), 1);
}

TEST(BackgroundThreadTest, WorkerRunsBelowNormalPriority)
{
    // The nice value of the calling thread; the worker lowers its own by 10.
    const auto niceOfThisThread = [] {
        // On Linux the nice value belongs to the thread, so the kernel thread id is passed where a
        // process id is usual.
        return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    };
    struct NiceProbe : WorkItem {
        std::function<int()> probe;
        Latch& done;
        int& seen;
        NiceProbe(std::function<int()> p, Latch& d, int& s) : probe(std::move(p)), done(d), seen(s) {}
        void Run() override
        {
            // Written before the latch opens and read after the wait, so the latch's mutex orders
            // the two accesses to this plain int.
            seen = probe();
            done.Open();
        }
    };
    Latch done;
    // Lies outside the nice range of -20 to 19, so it cannot pass for a measured value.
    int seen = -100;
    BackgroundThread thread;
    thread.Start();
    ASSERT_TRUE(thread.AddWorkItem(new NiceProbe(niceOfThisThread, done, seen)));
    done.Wait();
    thread.Stop();
    // Nice values end at 19: a test running at 0 expects 10, one running at 12 expects 19 and not
    // 22.
    EXPECT_EQ(seen, std::min(niceOfThisThread() + 10, 19));
}

TEST(ProgressMonitorTest, ClampsToTheRange)
{
    ProgressMonitor monitor;
    EXPECT_EQ(monitor.GetRange(), 1u);
    EXPECT_EQ(monitor.GetPosition(), 0u);
    monitor.SetRange(10);
    EXPECT_TRUE(monitor.SetPosition(4));
    EXPECT_EQ(monitor.GetPosition(), 4u);
    // As a signed 32-bit number this would be negative and pass as below the range; it has to be
    // clamped to 10.
    EXPECT_TRUE(monitor.SetPosition(4000000000u));   // unsigned comparison
    EXPECT_EQ(monitor.GetPosition(), 10u);
    // A new range also sets the position back to 0.
    monitor.SetRange(5);
    EXPECT_EQ(monitor.GetPosition(), 0u);
    monitor.SetMessage("Lade");
    EXPECT_EQ(monitor.GetMessage(), "Lade");
}

TEST(EventProgressMonitorTest, PostsPercentagesAndFinished)
{
    EventRecorder recorder;
    EventProgressMonitor monitor(&recorder, kProgressId, kDoneId);
    monitor.SetRange(3);
    EXPECT_TRUE(monitor.SetPosition(1));
    EXPECT_EQ(monitor.GetPercent(), 33);
    monitor.SetRange(8);
    EXPECT_TRUE(monitor.SetPosition(1));
    EXPECT_EQ(monitor.GetPercent(), 13);   // 12.5 rounds up
    // The position is clamped to 8, and reaching the end posts the finished event in place of an
    // update with 100.
    EXPECT_TRUE(monitor.SetPosition(99));  // beyond the range: finished
    EXPECT_EQ(monitor.GetPosition(), 8u);

    recorder.Dispatch();
    // Each SetRange posts an update with 0, which is why a 0 precedes both 33 and 13.
    EXPECT_EQ(recorder.events,
              (std::vector<ProgressEvent>{{EVT_PROGRESS_UPDATED, kProgressId, 0},
                                          {EVT_PROGRESS_UPDATED, kProgressId, 33},
                                          {EVT_PROGRESS_UPDATED, kProgressId, 0},
                                          {EVT_PROGRESS_UPDATED, kProgressId, 13},
                                          {EVT_PROGRESS_FINISHED, kDoneId, 0}}));
}
