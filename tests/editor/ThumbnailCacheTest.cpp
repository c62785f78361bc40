// The kept thumbnails' display copies: they live within the same bound as
// the kept pictures, never push a kept picture out, and give way to one.
#include "editor/ThumbnailCache.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

const wxColour kCacheWhite(255, 255, 255);
// Stand-ins for nodes: compared, never dereferenced.
const BookNode* KeptNode(int i)
{
    static const char names[8] = {};
    return reinterpret_cast<const BookNode*>(&names[i]);
}

wxGraphicsBitmap BlankBitmap(const wxSize& size)
{
    return wxGraphicsRenderer::GetDefaultRenderer()->CreateBitmapFromImage(
        wxImage(size.x, size.y, true));
}

// A 10 x 10 picture kept for a thumbnail that shows 20 x 20.
ThumbnailCache::Picture KeptSmaller()
{
    ThumbnailCache::Picture picture;
    picture.bitmap = BlankBitmap(wxSize(10, 10));
    picture.pixels = wxSize(10, 10);
    picture.shown = wxRect(0, 0, 20, 20);
    return picture;
}

const wxSize kShownSize(20, 20);

} // namespace

TEST(ThumbnailCacheTest, DisplayCopiesLiveBesideKeptPicturesAndGiveWayToThem)
{
    const uint64_t kept = ThumbnailCache::BytesOf(wxSize(10, 10));
    const uint64_t display = ThumbnailCache::BytesOf(kShownSize);
    // Room for three kept pictures and one display copy.
    ThumbnailCache cache(3 * kept + display);
    cache.BeginPaint();
    ASSERT_TRUE(cache.Store(0, KeptNode(0), KeptNode(0), kShownSize, kCacheWhite, KeptSmaller()));
    ASSERT_TRUE(cache.StoreDisplay(0, BlankBitmap(kShownSize)));
    EXPECT_EQ(cache.GetBytes(), kept + display);
    EXPECT_EQ(cache.GetDisplayBytes(), display);
    EXPECT_FALSE(cache.Find(0, KeptNode(0), kShownSize, kCacheWhite)->display.IsNull());

    // A second copy on the same screen finds no room: the first stays.
    ASSERT_TRUE(cache.Store(1, KeptNode(1), KeptNode(1), kShownSize, kCacheWhite, KeptSmaller()));
    EXPECT_FALSE(cache.StoreDisplay(1, BlankBitmap(kShownSize)));
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_LE(cache.GetBytes(), cache.GetBound());

    // On the next screen the copy of one not shown goes for one shown.
    cache.BeginPaint();
    ASSERT_NE(cache.Find(1, KeptNode(1), kShownSize, kCacheWhite), nullptr);
    EXPECT_TRUE(cache.StoreDisplay(1, BlankBitmap(kShownSize)));
    EXPECT_TRUE(cache.Find(0, KeptNode(0), kShownSize, kCacheWhite)->display.IsNull());
    EXPECT_EQ(cache.GetDisplayBytes(), display);

    // Kept pictures go first: the copy of this very screen makes room.
    ASSERT_TRUE(cache.Store(2, KeptNode(2), KeptNode(2), kShownSize, kCacheWhite, KeptSmaller()));
    ASSERT_TRUE(cache.Store(3, KeptNode(3), KeptNode(3), kShownSize, kCacheWhite, KeptSmaller()));
    EXPECT_EQ(cache.GetCount(), 4);
    EXPECT_EQ(cache.GetDisplayBytes(), 0u);
    EXPECT_EQ(cache.GetBytes(), 4 * kept);

    // A display copy is never made at a kept picture's cost.
    EXPECT_FALSE(cache.StoreDisplay(3, BlankBitmap(kShownSize)));
    EXPECT_EQ(cache.GetCount(), 4);

    // A smaller bound drops the copies before any kept picture.
    cache.SetBound(4 * kept + display);
    cache.BeginPaint();
    ASSERT_TRUE(cache.StoreDisplay(3, BlankBitmap(kShownSize)));
    cache.SetBound(4 * kept);
    EXPECT_EQ(cache.GetCount(), 4);
    EXPECT_EQ(cache.GetDisplayBytes(), 0u);
    cache.Clear();
    EXPECT_EQ(cache.GetBytes(), 0u);
    EXPECT_EQ(cache.GetDisplayBytes(), 0u);
}

// Only a picture kept smaller than it shows needs a display copy, and the
// books that fit the bound keep theirs at the size they show, leaving the
// last quarter of the bound only to books that do not.
TEST(ThumbnailCacheTest, KeptSizeLeavesAQuarterOfTheBoundForDisplayCopies)
{
    const uint64_t full = ThumbnailCache::BytesOf(wxSize(100, 70));
    ThumbnailCache cache(10 * full);
    EXPECT_EQ(cache.KeptSize(wxSize(100, 70), 10), wxSize(100, 70));
    const wxSize smaller = cache.KeptSize(wxSize(100, 70), 11);
    EXPECT_LT(smaller.x, 100);
    EXPECT_LE(11 * ThumbnailCache::BytesOf(smaller), 10 * full * 3 / 4);
    ThumbnailCache::Picture same = KeptSmaller();
    same.shown = wxRect(0, 0, 10, 10);
    EXPECT_FALSE(same.IsKeptSmaller());
    EXPECT_TRUE(KeptSmaller().IsKeptSmaller());
}
