/*
 * Checks how documents loaded from files are shared: one that parsed is kept under the path as
 * spelled, while a failed load gives null and is tried again on the next request. The tests
 * rewrite files between requests to tell a cached answer from a fresh read.
 */
#include "render/SVGDocumentCache.h"

#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace {

const char kPicture[] = "<svg viewBox='0 0 10 10'><rect width='10' height='10'/></svg>";

} // namespace

TEST(SVGDocumentCacheTest, CachesByExactPath)
{
    ScopedTempDir dir;
    dir.Write("blume.svg", kPicture);
    const RefPtr<SVGDocument> first = GetSVGDocument(dir.WxFile("blume.svg"));
    ASSERT_TRUE(first);
    // The temporary reference made here is gone at the end of the statement, so the count below
    // sees just `first` and the cache.
    EXPECT_EQ(first, GetSVGDocument(dir.WxFile("blume.svg")));
    // The cache holds its own reference.
    EXPECT_EQ(2, first->GetRefCount());

    // Another spelling of the same file is another entry.
    const RefPtr<SVGDocument> other = GetSVGDocument(dir.WxFile("./blume.svg"));
    ASSERT_TRUE(other);
    EXPECT_NE(first, other);

    // A cached document stays even when its file changes or goes.
    dir.Write("blume.svg", "broken");
    EXPECT_EQ(first, GetSVGDocument(dir.WxFile("blume.svg")));
}

TEST(SVGDocumentCacheTest, FailuresAreNotCached)
{
    ScopedTempDir dir;
    const wxString missing = dir.WxFile("spaeter.svg");
    EXPECT_FALSE(GetSVGDocument(missing));
    dir.Write("spaeter.svg", kPicture);
    EXPECT_TRUE(GetSVGDocument(missing));

    const wxString broken = dir.WxFile("kaputt.svg");
    // The file exists this time but the reader rejects its arc command, so parse failures stay out
    // of the cache like missing files.
    dir.Write("kaputt.svg", "<svg><path d='M 0 0 A 1 1 0 0 0 5 5'/></svg>");
    EXPECT_FALSE(GetSVGDocument(broken));
    dir.Write("kaputt.svg", kPicture);
    EXPECT_TRUE(GetSVGDocument(broken));

    dir.Write("sub/leer.txt", "");
    EXPECT_FALSE(GetSVGDocument(dir.WxFile("sub")));
    EXPECT_FALSE(GetSVGDocument(dir.WxFile("sub/leer.txt")));
    EXPECT_FALSE(GetSVGDocument(wxString()));
}
