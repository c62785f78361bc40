/*
 * Builds the small layout and cover that a test root stands on and hands them to BookRoot as plain
 * pointers. TestFormat is the first base class, so both objects exist before BookRoot is
 * constructed and are destroyed after it.
 */
#include "tests/support/TestBookRoot.h"

namespace {

PageLayoutFields TestLayoutFields(uint32_t maxScaling)
{
    PageLayoutFields fields;
    fields.width = 1000;
    fields.height = 800;
    fields.pageWidth = 1000;
    fields.pageHeight = 800;
    fields.margin = 20;
    fields.snap = 10;
    fields.dpi = 300;
    fields.maxScaling = maxScaling;
    return fields;
}

CoverFields TestCoverFields()
{
    CoverFields fields;
    fields.type = kCoverPages;
    return fields;
}

} // namespace

TestFormat::TestFormat(uint32_t maxScaling)
    : layout(std::make_unique<PageLayout>("test", "Test", TestLayoutFields(maxScaling))),
      cover(std::make_unique<Cover>("C", "C", TestCoverFields()))
{
}

TestBookRoot::TestBookRoot(uint32_t maxScaling)
    : TestFormat(maxScaling), BookRoot(TestFormat::layout.get(), nullptr, TestFormat::cover.get())
{
}

// The root's own format is still built, but only its cover is used; the layout is the caller's.
TestBookRoot::TestBookRoot(const PageLayout* layout)
    : TestFormat(4), BookRoot(layout, nullptr, TestFormat::cover.get())
{
}

TestBookRoot::TestBookRoot(const PageLayout* layout, const Cover* cover)
    : TestFormat(4), BookRoot(layout, nullptr, cover)
{
}
