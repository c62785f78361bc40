// The content layouts of one photo-book format grouped by how many landscape
// and portrait picture boxes they hold, for the automatic photo book: the
// fill looks a page's next pictures up by their orientations and picks one
// of the matching layouts. Text-only layouts are not listed; the last one
// serves for the title on the cover.
//
// Use: Build (again on every entry of the picture page), then Find by Key.
// The table points into the format, which outlives it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class ContentLayout;
class PageLayout;

using ContentLayoutList = std::vector<const ContentLayout*>;

class ContentLayoutTable {
public:
    // L landscape and P portrait boxes.
    static uint32_t Key(uint32_t landscape, uint32_t portrait) { return landscape + portrait * 65536u; }

    // Empties every list (keys stay, counting as absent), then enters the
    // format's content layouts in file order; grouped layouts are left out,
    // they serve other pages than the content pages.
    void Build(const PageLayout& layout);
    // Enters one layout by its first frame set (whatever its range); a layout
    // with text boxes only becomes the title layout instead.
    void Add(const ContentLayout& layout);

    // The layouts of that combination in file order; null or empty when none.
    const ContentLayoutList* Find(uint32_t key) const;
    const ContentLayout* GetTitleLayout() const { return titleLayout_; }
    // The smallest and largest picture-box count of a listed layout: 1000
    // and 0 while nothing is listed.
    uint32_t GetMinBoxes() const { return minBoxes_; }
    uint32_t GetMaxBoxes() const { return maxBoxes_; }

private:
    std::unordered_map<uint32_t, ContentLayoutList> lists_;
    const ContentLayout* titleLayout_ = nullptr;
    uint32_t minBoxes_ = 1000;
    uint32_t maxBoxes_ = 0;
};
