/*
 * Checks that the program's command event types are usable: they are distinct, work in a static
 * event table and carry data from a worker thread to the main thread. kProgramEvents lists the
 * types once, and the first two tests run over it. The last test queues an event from another
 * thread and pumps the event loop until the receiver has seen it.
 */
#include "foundation/EventProgressMonitor.h"
#include "foundation/ProgramEvents.h"

#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <set>
#include <thread>
#include <vector>

namespace {

// Pointers, not values: this array is filled during static initialisation,
// perhaps before the types have their values.
using CommandEventType = wxEventTypeTag<wxCommandEvent>;
// A new program event needs an entry here and in the event table below, and the expected count of
// 11 changes with it.
const CommandEventType* const kProgramEvents[] = {
    &EVT_APP_START,
    &EVT_VIEW_UPDATED,
    &EVT_PAGE_NAVIGATION,
    &EVT_ELEMENT_SELECTED,
    &EVT_PREVIEW_CLOSED,
    &EVT_IMAGE_FOLDER_CHANGED,
    &EVT_CART_CHANGED,
    &EVT_TASK_PROGRESS,
    &EVT_TASK_FINISHED,
    &EVT_EDITOR_ACTION,
    &EVT_CROP_CHANGED,
};

// Handles every program event through a static event table. The table is
// built during static initialisation of this file, which may come before the
// event types get their values in another file.
class StaticTableHandler : public wxEvtHandler {
public:
    // Types in the order they arrived, to be compared with the order in which they were sent.
    std::vector<wxEventType> handled;

private:
    // Doesn't call Skip, so the event counts as handled and ProcessEvent returns true.
    void OnEvent(wxCommandEvent& event) { handled.push_back(event.GetEventType()); }

    wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(StaticTableHandler, wxEvtHandler)
    EVT_COMMAND(wxID_ANY, EVT_APP_START, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_VIEW_UPDATED, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_PAGE_NAVIGATION, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_ELEMENT_SELECTED, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_PREVIEW_CLOSED, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_IMAGE_FOLDER_CHANGED, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_CART_CHANGED, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_TASK_PROGRESS, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_TASK_FINISHED, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_EDITOR_ACTION, StaticTableHandler::OnEvent)
    EVT_COMMAND(wxID_ANY, EVT_CROP_CHANGED, StaticTableHandler::OnEvent)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace

TEST(ProgramEventsTest, ElevenDistinctTypesApartFromTheWorkQueuePair)
{
    std::set<wxEventType> types;
    for (const CommandEventType* type : kProgramEvents) {
        // A type still equal to wxEVT_NULL was never given a value of its own.
        EXPECT_NE(*type, wxEVT_NULL);
        types.insert(*type);
    }
    // The set drops duplicates, so 11 entries from 11 pointers prove that no two types share a
    // value.
    EXPECT_EQ(types.size(), 11u);
    EXPECT_EQ(types.count(EVT_PROGRESS_UPDATED), 0u);
    EXPECT_EQ(types.count(EVT_PROGRESS_FINISHED), 0u);
}

TEST(ProgramEventsTest, StaticEventTableDispatchesEachTypeToItsEntry)
{
    StaticTableHandler handler;
    std::vector<wxEventType> sent;
    for (const CommandEventType* type : kProgramEvents) {
        wxCommandEvent event(*type, 0);
        EXPECT_TRUE(handler.ProcessEvent(event));
        sent.push_back(*type);
    }
    // Equal lists mean that each event was handled once, in order and under its own type.
    EXPECT_EQ(handler.handled, sent);

    // A type of its own is not caught by the table.
    wxCommandEvent other(wxNewEventType(), 0);
    // With no matching entry the event stays unhandled, and the handler's list must not grow.
    EXPECT_FALSE(handler.ProcessEvent(other));
    EXPECT_EQ(handler.handled.size(), sent.size());
}

TEST(ProgramEventsTest, EventQueuedOnWorkerThreadIsHandledOnMainThread)
{
    struct Receiver : wxEvtHandler {
        std::thread::id handledOn;
        // Stays at -1 until the handler runs, which is what the wait below looks for; the worker
        // sends 1.
        int value = -1;
        wxString text;
    } receiver;
    receiver.Bind(EVT_TASK_FINISHED, [&receiver](wxCommandEvent& event) {
        receiver.handledOn = std::this_thread::get_id();
        receiver.value = event.GetInt();
        receiver.text = event.GetString();
    });

    std::thread worker([&receiver] {
        auto* event = new wxCommandEvent(EVT_TASK_FINISHED, 0);
        event->SetInt(1);
        event->SetString(wxString::FromUTF8("/tmp/Fotobuch Müller.vl"));
        // wxQueueEvent takes ownership of the heap event, so the worker must neither delete it nor
        // touch it again.
        wxQueueEvent(&receiver, event);
    });
    // The worker has ended before any event is pumped, so the event must have waited in the queue
    // and outlived its sender.
    worker.join();

    ASSERT_TRUE(PumpEventsUntil([&] { return receiver.value != -1; }));
    EXPECT_EQ(receiver.handledOn, std::this_thread::get_id());
    EXPECT_EQ(receiver.value, 1);
    EXPECT_EQ(receiver.text, wxString::FromUTF8("/tmp/Fotobuch Müller.vl"));
}
