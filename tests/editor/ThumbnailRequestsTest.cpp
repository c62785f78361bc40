// The page overview's request tracking, driven without a view or window: a
// plain event handler takes the loader's answers. What is asked stays
// asked until its answer, which counts once; a reset or another thumbnail
// size forgets the asks, and their answers are ignored; the look-ahead asks
// after the last thumbnail shown, in order, skipping what is kept or
// waiting, no more than a few per worker and no more than the kept
// pictures' bound holds.
#include "editor/ThumbnailCache.h"
#include "editor/ThumbnailLoader.h"
#include "editor/ThumbnailRequests.h"
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <set>
#include <vector>

namespace {

// Collects the thumbnails the loader answers for.
class Answers : public wxEvtHandler {
public:
    Answers()
    {
        Bind(wxEVT_THREAD, [this](wxThreadEvent& event) { answered.push_back(event.GetInt()); },
             ThumbnailLoader::kThumbnailReadyId);
    }

    std::vector<int> answered;
};

const wxSize kThumbnail(10, 10);

// What the look-ahead asks: every thumbnail is missing unless named kept,
// and none has photos to make.
std::set<int> AskAhead(ThumbnailRequests& requests, int count, const ThumbnailCache& kept,
                       const std::set<int>& keptOnes = {})
{
    std::set<int> prepared;
    requests.AskAhead(
        count, kThumbnail, kept, [&](int i) { return keptOnes.count(i) == 0; },
        [&](int i) {
            prepared.insert(i);
            return std::vector<ImageReference::Ahead>();
        });
    return prepared;
}

std::set<int> Waiting(const ThumbnailRequests& requests, int count)
{
    std::set<int> waiting;
    for (int i = 0; i < count; ++i)
        if (requests.IsWaiting(i))
            waiting.insert(i);
    return waiting;
}

TEST(ThumbnailRequestsTest, AnAskWaitsForItsAnswerWhichCountsOnce)
{
    Answers answers;
    ThumbnailRequests requests(&answers);
    requests.StartPaint(6, kThumbnail, wxRect(0, 0, 100, 100));
    // Thumbnails with nothing to make go through the loader all the same.
    requests.Ask(2, {}, true);
    requests.Ask(4, {}, false);
    EXPECT_EQ(Waiting(requests, 6), (std::set<int>{2, 4}));
    EXPECT_EQ(requests.GetWaitingCount(), 2);

    requests.Wait();
    ASSERT_TRUE(PumpEventsUntil([&] { return answers.answered.size() == 2; }));
    for (int i : answers.answered)
        EXPECT_TRUE(requests.Answer(i)) << i;
    EXPECT_TRUE(Waiting(requests, 6).empty());
    EXPECT_EQ(requests.GetWaitingCount(), 0);
    // A second answer for the same ask, or one never asked for: ignored.
    EXPECT_FALSE(requests.Answer(2));
    EXPECT_FALSE(requests.Answer(5));
    EXPECT_FALSE(requests.Answer(-1));
    EXPECT_EQ(requests.GetWaitingCount(), 0);
}

TEST(ThumbnailRequestsTest, AResetOrAnotherSizeForgetsTheAsks)
{
    const struct {
        const char* what;
        void (*forget)(ThumbnailRequests&);
        bool forgets;
    } cases[] = {
        {"a reset", [](ThumbnailRequests& r) { r.Reset(); }, true},
        {"a paint at another thumbnail size",
         [](ThumbnailRequests& r) { r.StartPaint(6, wxSize(12, 10), wxRect(0, 0, 100, 100)); },
         true},
        {"a paint at the same size elsewhere",
         [](ThumbnailRequests& r) { r.StartPaint(6, kThumbnail, wxRect(0, 50, 100, 100)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answers answers;
        ThumbnailRequests requests(&answers);
        requests.StartPaint(6, kThumbnail, wxRect(0, 0, 100, 100));
        requests.Ask(1, {}, true);
        requests.Ask(3, {}, true);
        c.forget(requests);
        EXPECT_EQ(Waiting(requests, 6).empty(), c.forgets);
        EXPECT_EQ(requests.GetWaitingCount(), c.forgets ? 0 : 2);
        // What the workers answer for forgotten asks counts for nothing.
        requests.Wait();
        PumpPendingEvents();
        for (int i : answers.answered)
            EXPECT_EQ(requests.Answer(i), !c.forgets) << i;
        EXPECT_EQ(requests.GetWaitingCount(), 0);
    }
}

TEST(ThumbnailRequestsTest, TheLookAheadAsksAfterTheScreenInOrderWithinItsLimits)
{
    const int perLoader = ThumbnailRequests::kAheadPerWorker * ThumbnailLoader::GetThreadCount();
    ThumbnailCache roomy(uint64_t(1) << 30);
    Answers answers;

    // After the last thumbnail shown (4), skipping the kept (6) and the
    // waiting (7).
    {
        ThumbnailRequests requests(&answers);
        requests.StartPaint(12, kThumbnail, wxRect(0, 0, 100, 100));
        for (int i = 0; i <= 4; ++i)
            requests.Shown(i);
        requests.Ask(7, {}, true);
        const std::set<int> prepared = AskAhead(requests, 12, roomy, {6});
        std::set<int> expected;
        for (int i = 5; i < 12 && int(expected.size()) + 1 < perLoader; ++i)
            if (i != 6 && i != 7)
                expected.insert(i);
        EXPECT_EQ(prepared, expected);
        expected.insert(7);
        EXPECT_EQ(Waiting(requests, 12), expected);
        requests.Wait();
    }

    // No more waiting than a few per worker, in book order.
    {
        ThumbnailRequests requests(&answers);
        requests.StartPaint(500, kThumbnail, wxRect(0, 0, 100, 100));
        const std::set<int> prepared = AskAhead(requests, 500, roomy);
        ASSERT_EQ(int(prepared.size()), perLoader);
        EXPECT_EQ(*prepared.begin(), 0);
        EXPECT_EQ(*prepared.rbegin(), perLoader - 1);
        // All of them wait: another look-ahead asks nothing.
        EXPECT_TRUE(AskAhead(requests, 500, roomy).empty());
        requests.Wait();
    }

    // No more than the kept pictures' bound holds beside those it keeps: a
    // book too large for it even at half size (5 x 5), with room for ten
    // such pictures and eight kept, asks for two more.
    {
        const wxSize half(5, 5);
        ThumbnailCache tight(10 * ThumbnailCache::BytesOf(half));
        ASSERT_EQ(tight.KeptSize(kThumbnail, 100), half);
        const wxGraphicsBitmap bitmap =
            wxGraphicsRenderer::GetDefaultRenderer()->CreateBitmapFromImage(wxImage(half));
        std::set<int> keptOnes;
        for (int i = 0; i < 8; ++i) {
            // The cache only compares nodes; these pictures need none.
            ASSERT_TRUE(tight.Store(i, nullptr, nullptr, kThumbnail, *wxWHITE,
                                    {bitmap, half, wxRect(kThumbnail), {}}));
            keptOnes.insert(i);
        }
        ThumbnailRequests requests(&answers);
        requests.StartPaint(100, kThumbnail, wxRect(0, 0, 100, 100));
        EXPECT_EQ(AskAhead(requests, 100, tight, keptOnes), (std::set<int>{8, 9}));
        requests.Wait();
    }

    // Before any thumbnail has a size, nothing.
    {
        ThumbnailRequests requests(&answers);
        std::set<int> prepared;
        requests.AskAhead(
            10, wxSize(0, 0), roomy, [](int) { return true; },
            [&](int i) {
                prepared.insert(i);
                return std::vector<ImageReference::Ahead>();
            });
        EXPECT_TRUE(prepared.empty());
        EXPECT_EQ(requests.GetWaitingCount(), 0);
    }
}

} // namespace
