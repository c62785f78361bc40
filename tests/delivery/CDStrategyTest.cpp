// The disc strategy and its writer over the recording burning layer: the
// burner search, the disc checks, the writing run and its end, and the order
// of the library calls for one disc.
#include "delivery/BurnCDWriter.h"
#include "delivery/CDStrategy.h"
#include "delivery/CDWriterFactory.h"
#include "tests/support/TransferTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/FakeBurnLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The tests compare error texts with these in full, so a change of wording in the delivery code
// has to be made here too.
const wxString kNoBurner = wxString::FromUTF8("Kein CD-Brenner gefunden.");
const wxString kInsertBlank =
    wxString::FromUTF8("Bitte legen Sie eine leere CD/DVD in das Laufwerk ein.");
const wxString kNotWritten = wxString::FromUTF8("CD/DVD konnte nicht geschrieben werden.");
const wxString kNoSpace = wxString::FromUTF8(
    "Auf der CD/DVD ist nicht genug Platz für die Vellora-Daten. Bitte verwenden Sie eine "
    "andere CD/DVD.");
const wxString kBurnFailed = wxString::FromUTF8("Der Brennvorgang war nicht erfolgreich.");

// Each test runs a real CDStrategy and BurnCDWriter on top of the fake layer. The layer lists the
// calls it receives and gives the answers a test sets, while the log receives the strategy's
// events. The table tests call SetUp again for each row to get a fresh strategy on the same layer.
class CDStrategyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory has to be in place before the strategy is built, because the constructor
        // already fetches its writer: "Init" is recorded by then.
        SetCDWriterFactory([this] { return std::make_unique<BurnCDWriter>(layer); });
        strategy = std::make_unique<CDStrategy>();
    }

    void TearDown() override
    {
        // The strategy goes first, while the layer its writer closes and the log its events go to
        // still exist. Clearing the factory then drops the lambda, whose captured fixture pointer
        // would dangle after this test.
        strategy.reset();
        SetCDWriterFactory({});
    }

    int Start() { return strategy->StartFile(&log, kFinishedEvent, kProgressEvent, 100); }

    // Declared before the strategy so that it is destroyed after it; the writer works on this very
    // object and still calls "Close" on it at its end.
    FakeBurnLayer layer;
    std::unique_ptr<CDStrategy> strategy;
    TransferEventLog log;
};

// However many files are added, they form a single step. The short names are numbered from 1 and
// end in .DAT whatever the source or long name looks like, so p1.zip, added second, becomes
// FILE0002.DAT.
TEST_F(CDStrategyTest, AllFilesAreOneStepWithShortNamesInAddingOrder)
{
    EXPECT_TRUE(strategy->AddFile(wxS("/tmp/order.dat"), wxS("vl-abc-1")));
    EXPECT_TRUE(strategy->AddFile(wxS("/tmp/p1.zip"), wxS("abc-1.dat")));
    layer.addFileAnswer = false; // the library's answer comes back unchanged
    EXPECT_FALSE(strategy->AddFile(wxString::FromUTF8("/tmp/Größe.zip"), wxS("abc-N.dat")));

    EXPECT_EQ(strategy->GetFileCount(), 1u);
    EXPECT_EQ(strategy->GetStatusText(), wxString::FromUTF8("Brenne Daten auf CD..."));
    EXPECT_EQ(layer.CallsNamed("AddFile"), (Calls{
        "AddFile /tmp/order.dat|vl-abc-1|FILE0001.DAT",
        "AddFile /tmp/p1.zip|abc-1.dat|FILE0002.DAT",
        "AddFile /tmp/Größe.zip|abc-N.dat|FILE0003.DAT",
    }));
}

TEST_F(CDStrategyTest, TheFirstBurnerAmongTheDrivesIsUsed)
{
    struct Case {
        const char* what;
        std::vector<FakeDrive> drives;
        int result;
        // Stops at the first burner: with a reader at 0 and a burner at 1 both are asked, with two
        // burners drive 1 is never selected.
        Calls search; // the calls after GetDeviceCount up to the disc checks
    };
    // A default drive passes every check: it burns, is ready and writable, and has no session on
    // it.
    const FakeDrive burner;
    FakeDrive reader;
    reader.burner = false;
    const Case cases[] = {
        {"second drive burns", {reader, burner}, kTransferReady,
         {"SelectDevice 0", "IsBurner", "SelectDevice 1", "IsBurner"}},
        {"both burn", {burner, burner}, kTransferReady, {"SelectDevice 0", "IsBurner"}},
        {"no burner", {reader, reader}, kTransferFailed,
         {"SelectDevice 0", "IsBurner", "SelectDevice 1", "IsBurner"}},
        {"no drive", {}, kTransferFailed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        layer.drives = c.drives;
        // SetUp builds the new strategy before the old one is destroyed, so the list now holds the
        // new "Init" and the old "Close". Both must go before the calls of this row are compared.
        layer.calls.clear();

        EXPECT_EQ(strategy->SelectFile(0), c.result);

        Calls expected{"SetVolumeId VELLORA20", "GetDeviceCount"};
        expected.insert(expected.end(), c.search.begin(), c.search.end());
        // Disc checks follow only when a burner was found. Without one the search ends the step,
        // and nothing is ejected.
        if (c.result == kTransferReady)
            expected.insert(expected.end(), {"IsUnitReady", "IsWritable", "GetSessionCount"});
        EXPECT_EQ(layer.calls, expected);
        if (c.result == kTransferReady)
            EXPECT_TRUE(ErrorTexts(strategy->GetErrors()).empty());
        else
            EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{kNoBurner});
    }
}

// A disc the user can exchange gives kTransferRepeatable, unlike a missing burner, which gives
// kTransferFailed.
TEST_F(CDStrategyTest, UnusableDiscIsEjectedAndTheStepCanBeRepeated)
{
    struct Case {
        const char* what;
        FakeDrive drive;
        // The checks run in a fixed order and stop at the first that fails, so a drive that is not
        // ready is never asked whether it is writable.
        Calls checks; // the disc checks made before the eject
    };
    FakeDrive empty;
    empty.ready = false;
    FakeDrive readOnly;
    readOnly.writable = false;
    FakeDrive used;
    used.sessions = 1;
    const Case cases[] = {
        {"no disc", empty, {"IsUnitReady"}},
        {"not writable", readOnly, {"IsUnitReady", "IsWritable"}},
        {"one session on it", used, {"IsUnitReady", "IsWritable", "GetSessionCount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        layer.drives = {c.drive};
        layer.calls.clear();

        EXPECT_EQ(strategy->SelectFile(0), kTransferRepeatable);
        Calls expected{"SetVolumeId VELLORA20", "GetDeviceCount", "SelectDevice 0", "IsBurner"};
        expected.insert(expected.end(), c.checks.begin(), c.checks.end());
        expected.push_back("EjectDisc");
        EXPECT_EQ(layer.calls, expected);
        EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{kInsertBlank});

        // The user puts in a blank disc and the page repeats the step.
        layer.drives = {FakeDrive{}};
        // Emptied so that the check for errors below speaks of the repeated step alone.
        strategy->GetErrors().Clear();
        EXPECT_EQ(strategy->SelectFile(0), kTransferReady);
        // One call from each attempt: the repeat goes through the whole preparation again, not
        // just the disc checks.
        EXPECT_EQ(layer.CallsNamed("SetVolumeId").size(), 2u);
        EXPECT_FALSE(strategy->GetErrors().HasErrors());
        EXPECT_EQ(Start(), kTransferReady);
    }
}

TEST_F(CDStrategyTest, RunsThatDoNotStart)
{
    // Before any preparation the writer refuses without asking the library.
    EXPECT_EQ(Start(), kTransferFailed);
    EXPECT_TRUE(layer.CallsNamed("WriteDisc").empty());
    EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{kNotWritten});

    // A failed preparation leaves the writer unprepared.
    strategy->GetErrors().Clear();
    layer.drives[0].sessions = 2;
    EXPECT_EQ(strategy->SelectFile(0), kTransferRepeatable);
    strategy->GetErrors().Clear();
    EXPECT_EQ(Start(), kTransferFailed);
    EXPECT_TRUE(layer.CallsNamed("WriteDisc").empty());

    // Only the answer 1 is worth a retry with another disc; the other refusals, positive or
    // negative, end the step as failed.
    struct Case {
        int libraryAnswer;
        int result;
        wxString error;
    };
    const Case cases[] = {
        {1, kTransferRepeatable, kNoSpace},
        {2, kTransferFailed, kNotWritten},
        {-1, kTransferFailed, kNotWritten},
    };
    // Makes the disc blank again, so that from here on only the answer to WriteDisc stops the run.
    layer.drives[0].sessions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.libraryAnswer);
        strategy->GetErrors().Clear();
        layer.writeAnswer = c.libraryAnswer;
        ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
        EXPECT_EQ(Start(), c.result);
        EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{c.error});
        // No event follows a run that did not start.
        PumpPendingEvents();
        EXPECT_TRUE(log.finished.empty());
    }
}

TEST_F(CDStrategyTest, EndOfTheRunEjectsAndReportsToTheCaller)
{
    struct Case {
        // Either a plain library code or the layer's flags, which can be combined: stalled with
        // unfinished gives the stall text followed by the request to restart.
        int libraryResult;
        bool otherThread;
        int finished;
        std::vector<wxString> errors;
    };
    const wxString stalled = wxString::FromUTF8(
        "Der Brenner Brenner 1 schreibt nicht mehr weiter; der Brennvorgang wurde abgebrochen. "
        "Die CD/DVD ist vermutlich unbrauchbar.");
    const wxString taken = wxString::FromUTF8(
        " Bitte starten Sie den Designer neu, bevor Sie noch einmal brennen; bis dahin bleibt "
        "der Brenner belegt.");
    // Every row is cancelled before it completes, yet a result of 0 still reports 1: the layer's
    // result decides, not the request to stop.
    const Case cases[] = {
        {0, false, 1, {}},
        {5, false, 0, {kBurnFailed}},
        {0, true, 1, {}},
        {5, true, 0, {kBurnFailed}},
        // A burner that wrote nothing more is named; one stopped on request
        // ends without a word of its own, unless its drive stays taken.
        {kBurnStalled, true, 0, {stalled}},
        {kBurnStalled | kBurnUnfinished, true, 0, {stalled + taken}},
        {kBurnCancelled, true, 0, {}},
        {kBurnCancelled | kBurnUnfinished, true, 0,
         {wxString::FromUTF8("Der Brenner Brenner 1 hat das Ende des abgebrochenen "
                             "Brennvorgangs nicht gemeldet.") + taken}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.libraryResult << (c.otherThread ? " other thread" : ""));
        SetUp();
        // The log outlives the round, and an entry left from the previous row would spoil the
        // comparison with a single result.
        log.finished.clear();
        ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
        ASSERT_EQ(Start(), kTransferReady);
        ASSERT_TRUE(layer.Writing());

        // Asking to stop reaches the layer; the run still ends with the
        // layer's completion.
        EXPECT_TRUE(strategy->Cancel());
        EXPECT_EQ(layer.calls.back(), "CancelWrite");
        EXPECT_FALSE(strategy->GetErrors().HasErrors());
        // Taken after the cancel, so it ends with "CancelWrite" and any early eject would show as
        // a difference.
        const Calls before = layer.calls;

        if (c.otherThread)
            layer.CompleteOnOtherThread(c.libraryResult);
        else
            layer.Complete(c.libraryResult);
        // The end arrives as a queued event: nothing happens before the
        // GUI thread handles it.
        EXPECT_EQ(layer.calls, before);
        ASSERT_TRUE(log.WaitForFinished());
        EXPECT_EQ(log.finished, std::vector<int>{c.finished});
        EXPECT_FALSE(log.nonZeroId);
        // The disc is ejected after every kind of end, failed and cancelled runs included.
        EXPECT_EQ(layer.calls.back(), "EjectDisc");
        EXPECT_EQ(ErrorTexts(strategy->GetErrors()), c.errors);
    }
}

// The files are handed over once, before the first attempt, and the repeat does not add them
// again. The first attempt stops at "IsUnitReady" and ejects; the second gets through to
// "WriteDisc".
TEST_F(CDStrategyTest, LibraryCallsOfOneDiscInOrder)
{
    layer.drives = {FakeDrive{}};
    layer.drives[0].ready = false;
    strategy->AddFile(wxS("/tmp/a"), wxS("vl-a"));
    strategy->AddFile(wxS("/tmp/b"), wxS("a-1.dat"));
    EXPECT_EQ(strategy->SelectFile(0), kTransferRepeatable);
    layer.drives[0].ready = true;
    EXPECT_EQ(strategy->SelectFile(0), kTransferReady);
    EXPECT_EQ(Start(), kTransferReady);
    layer.Complete(0);
    ASSERT_TRUE(log.WaitForFinished());
    // Destroyed here rather than in TearDown so that "Close" is in the list when it is compared.
    strategy.reset();

    EXPECT_EQ(layer.calls, (Calls{
        "Init",
        "AddFile /tmp/a|vl-a|FILE0001.DAT",
        "AddFile /tmp/b|a-1.dat|FILE0002.DAT",
        "SetVolumeId VELLORA20", "GetDeviceCount", "SelectDevice 0", "IsBurner", "IsUnitReady",
        "EjectDisc",
        "SetVolumeId VELLORA20", "GetDeviceCount", "SelectDevice 0", "IsBurner", "IsUnitReady",
        "IsWritable", "GetSessionCount",
        "WriteDisc",
        "EjectDisc",
        "Close",
    }));
}

// Uses no fixture, so no fake layer is installed and the program's own choice of writer is what
// gets tested.
TEST(CDWriterFactoryTest, DiscsAreWrittenThroughLibburn)
{
    EXPECT_TRUE(CanWriteCD());
    std::unique_ptr<CDWriter> created = CreateCDWriter();
    EXPECT_NE(dynamic_cast<BurnCDWriter*>(created.get()), nullptr);

    // Without a factory of their own, strategies get the same kind.
    SetCDWriterFactory({});
    std::unique_ptr<CDWriter> made = MakeCDWriter();
    EXPECT_NE(dynamic_cast<BurnCDWriter*>(made.get()), nullptr);
    // Both writers are alive at this point, so different addresses prove that each call makes an
    // object of its own.
    EXPECT_NE(made.get(), created.get());
}

} // namespace
