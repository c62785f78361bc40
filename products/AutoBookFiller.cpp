/*
 * Lays a list of pictures into a book: adds missing pages, fills the cover, spreads the pictures
 * over the content pages and gives each page a layout whose boxes suit the pictures that come
 * next. One index into images_ runs through the content: FillContent passes it to FillSpread, from
 * there it goes through ApplyFrameSets to FillPage, and the answer is where the next spread
 * begins. Whether a picture is landscape is worked out once, in the constructor, and then steers
 * the choice of layouts, boxes and cover pictures. The pages must exist before cover and content
 * are filled, because both work on the spreads already there.
 */
#include "products/AutoBookFiller.h"

#include "foundation/Arithmetic.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "products/ContentLayoutTable.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/FrameSet.h"
#include "resources/PageLayout.h"
#include "render/ImageProxy.h"

#include <algorithm>
#include <memory>
#include <utility>

AutoBookFiller::AutoBookFiller(const ContentLayoutTable& table, std::vector<ImageProxy*> images,
                               RandomDraw draw)
    : table_(table), images_(std::move(images)), draw_(std::move(draw))
{
    // landscape_ runs parallel to images_, index for index; a null picture is entered as not
    // landscape.
    landscape_.reserve(this->images_.size());
    for (ImageProxy* image : this->images_)
        landscape_.push_back(image && IsLandscapeImage(*image));
}

void AutoBookFiller::Fill(Book& book, const wxString& title, uint32_t pageCount,
                          const std::vector<ImageProxy*>& backgrounds)
{
    BookRoot* root = book.GetRoot();
    const bool coverInPageCount = root->CoverInPageCount();
    while (root->GetPageCount() < pageCount) {
        std::unique_ptr<BookPage> page = book.CreatePage();
        // A refused page would be refused again: stop instead of looping.
        if (!page || !root->AddPage(page.get()))
            break;
        // The root has taken the page over; without the release it would be deleted here as well.
        page.release();
    }
    // A cover within the page count uses up two pages: 26 pages leave 24 for content, and 2 or
    // fewer leave none, where a plain subtraction could wrap around.
    const uint32_t contentPages =
        coverInPageCount ? (pageCount > 2 ? pageCount - 2 : 0) : pageCount;
    if (root->GetCoverPageCount() > 0)
        FillCover(book, title);
    const std::vector<uint32_t> counts =
        DistributeImageCounts(uint32_t(images_.size()), contentPages, table_.GetMinBoxes(),
                              table_.GetMaxBoxes(), draw_);
    FillContent(book, counts, backgrounds);
    root->SetAutoLayout(true);
}

void AutoBookFiller::FillContent(Book& book, const std::vector<uint32_t>& counts,
                                 const std::vector<ImageProxy*>& backgrounds)
{
    // pos counts planned pages and next counts pictures. They advance separately, because a layout
    // may take fewer pictures than were planned for its page.
    BookRoot* root = book.GetRoot();
    const size_t pages = counts.size();
    size_t pos = 0;
    size_t next = 0;
    for (unsigned s = 0; s < root->GetSpreadCount() && pos < pages; ++s) {
        FacingPages* spread = root->GetSpread(s);
        ElementContainer* left = spread->GetLeftPage();
        ElementContainer* right = spread->GetRightPage();
        if (left && right) {
            PickRandomBackground(*left, backgrounds, false, draw_);
            PickRandomBackground(*right, backgrounds, true, draw_);
            // When the plan ends on a left page, the right one gets a count of 0 and so no layout.
            next = FillSpread(next, *spread, counts[pos], pos + 1 < pages ? counts[pos + 1] : 0);
            pos += 2;
        } else if (left) {
            PickRandomBackground(*left, backgrounds, false, draw_);
            next = FillSpread(next, *spread, counts[pos], 0);
            ++pos;
        } else if (right) {
            PickRandomBackground(*right, backgrounds, true, draw_);
            next = FillSpread(next, *spread, 0, counts[pos]);
            ++pos;
        }
    }
}

void AutoBookFiller::FillCover(Book& book, const wxString& title)
{
    BookRoot* root = book.GetRoot();
    FacingPages* cs = root->GetCoverSpread();
    const PageLayout* format = root->GetPageLayout();
    const Cover* cover = root->GetCover();
    if (!cs || !format || !cover)
        return;
    // A separate cover has its own measurements; one within the page count has the size of a
    // normal page.
    const bool separate = !root->CoverInPageCount();
    const wxSize size = separate ? wxSize(int(cover->GetPageWidth()), int(cover->GetPageHeight()))
                                 : wxSize(int(format->GetPageWidth()), int(format->GetPageHeight()));
    const bool twoPages = root->GetCoverPageCount() >= 2;
    if (!twoPages) {
        ElementContainer* page = cs->GetLeftPage() ? cs->GetLeftPage() : cs->GetRightPage();
        if (page)
            SetPageBackground(*page, FindCoverImage(size, true));
    } else {
        // On a two-page cover the back lies left and the front right.
        if (ElementContainer* back = cs->GetLeftPage())
            SetPageBackground(*back, FindCoverImage(size, false));
        if (ElementContainer* front = cs->GetRightPage())
            SetPageBackground(*front, FindCoverImage(size, true));
    }
    // Done before the layout is looked up, so the spine gets its title even when there is no title
    // layout.
    if (Spine* spine = root->GetSpine())
        SetFirstTextBox(*spine, title);
    const ContentLayout* titleLayout = table_.GetTitleLayout();
    if (!titleLayout)
        return;
    const FrameSet* frameSet = titleLayout->FindFrameSet(separate ? kRangeFront : kRangeFirst);
    if (!frameSet)
        return;
    double sx = 1.0;
    double sy = 1.0;
    if (separate && format->GetPageWidth() > 0 && format->GetPageHeight() > 0) {
        // Frames are laid out for the book's page format. With a format 2000 wide and a cover 2100
        // wide, sx is 1.05 and a frame at x 400 moves to 420.
        sx = double(cover->GetPageWidth()) / format->GetPageWidth();
        sy = double(cover->GetPageHeight()) / format->GetPageHeight();
    }
    // The frames go to the front only; the null set leaves the boxes on the back as they are. The
    // returned index is dropped, so the content starts again at the first picture.
    if (twoPages)
        ApplyFrameSets(0, *cs, nullptr, frameSet, sx, sy);
    else
        ApplyFrameSets(0, *cs, frameSet, nullptr, sx, sy);
    if (ElementContainer* container = cs->GetContainer())
        SetFirstTextBox(*container, title);
}

const ContentLayout* AutoBookFiller::ChooseContentLayout(size_t first, uint32_t count)
{
    const uint32_t low = table_.GetMinBoxes();
    // Tries the planned count first, then one picture fewer each time. For wide, wide, tall it
    // looks for 2 wide and 1 tall, then for 2 wide alone. The test c > 0 ends the loop when low is
    // 0, since an unsigned c is never below 0.
    for (uint32_t c = count; c >= low && c > 0; --c) {
        uint32_t wide = 0;
        uint32_t tall = 0;
        for (size_t k = first; k < first + c && k < images_.size(); ++k)
            ++(landscape_[k] ? wide : tall);
        const ContentLayoutList* list = table_.Find(ContentLayoutTable::Key(wide, tall));
        // Several layouts may share the same mix of boxes; the draw varies the pages.
        if (list && !list->empty())
            return (*list)[RandomIndex(list->size(), draw_)];
    }
    return nullptr;
}

size_t AutoBookFiller::FillSpread(size_t first, FacingPages& spread, uint32_t left,
                                  uint32_t right)
{
    // A set stays null when no picture is planned, no layout fits or the layout has no frames for
    // that side; FillPage then leaves the page alone.
    const FrameSet* leftSet = nullptr;
    if (left > 0) {
        if (const ContentLayout* layout = ChooseContentLayout(first, left))
            leftSet = layout->FindFrameSet(kRangeLeft);
    }
    const FrameSet* rightSet = nullptr;
    if (right > 0) {
        // Planned for the pictures after the left page's planned count, not
        // after those its layout takes.
        if (const ContentLayout* layout = ChooseContentLayout(first + left, right))
            rightSet = layout->FindFrameSet(kRangeRight);
    }
    return ApplyFrameSets(first, spread, leftSet, rightSet, 1.0, 1.0);
}

size_t AutoBookFiller::ApplyFrameSets(size_t first, FacingPages& spread, const FrameSet* left,
                                      const FrameSet* right, double sx, double sy)
{
    ElementContainer* container = spread.GetContainer();
    const bool hasLeft = spread.GetLeftPage() != nullptr;
    const bool hasRight = spread.GetRightPage() != nullptr;
    if (!container || (!hasLeft && !hasRight))
        return first;
    const wxPoint offset = spread.GetRightPageOffset();
    // The boxes are gathered before any page is filled, because FillPage adds to and removes from
    // the container, which must not happen while its elements are being walked.
    std::vector<ImageElement*> leftImages, rightImages;
    std::vector<TextElement*> leftTexts, rightTexts;
    for (const auto& element : container->GetElements()) {
        const wxRect r = element->GetRect();
        // The centre decides the side: with the right page starting at x 2000, a box at 1900 that
        // is 300 wide has its centre at 2050 and belongs to the right page.
        const int cx = r.x + r.width / 2;
        const int cy = r.y + r.height / 2;
        const bool onLeft = cx < offset.x || cy < offset.y;
        if (auto* image = dynamic_cast<ImageElement*>(element.get()))
            (onLeft ? leftImages : rightImages).push_back(image);
        else if (auto* text = dynamic_cast<TextElement*>(element.get()))
            (onLeft ? leftTexts : rightTexts).push_back(text);
    }
    if (hasLeft) {
        size_t next = FillPage(first, *container, left, wxPoint(0, 0), sx, sy, leftImages, leftTexts);
        // The right page goes on with the pictures the left page did not reach.
        if (hasRight)
            next = FillPage(next, *container, right, offset, sx, sy, rightImages, rightTexts);
        return next;
    }
    return FillPage(first, *container, right, wxPoint(0, 0), sx, sy, rightImages, rightTexts);
}

namespace {

// Takes the first reusable box, or makes one and adds it to the container.
template <typename Box>
Box* TakeBox(std::vector<Box*>& reusable, ElementContainer& container, const wxRect& rect)
{
    if (!reusable.empty()) {
        Box* box = reusable.front();
        reusable.erase(reusable.begin());
        // A reused box takes the new place and size but remains the same element, so its other
        // settings stay.
        box->SetPosition(rect.GetPosition());
        box->SetSize(rect.GetSize());
        return box;
    }
    auto made = std::make_unique<Box>(container.GetRoot(), rect.x, rect.y, rect.width, rect.height);
    // The container now owns the box; the pointer is only for setting it up.
    return static_cast<Box*>(container.AddElement(std::move(made)));
}

template <typename Box>
void RemoveBoxes(const std::vector<Box*>& boxes, ElementContainer& container)
{
    for (Box* box : boxes)
        container.RemoveElement(box); // the answer deletes it
}

} // namespace

// Fills one page from a frame set and returns the index after the furthest picture taken. Wide and
// tall boxes search with a cursor each, both starting at first. For pictures wide, tall, wide and
// two wide boxes and a tall one, the wide boxes take 0 and 2, the tall one takes 1, and the answer
// is 3.
size_t AutoBookFiller::FillPage(size_t first, ElementContainer& container,
                                const FrameSet* frameSet, const wxPoint& offset, double sx,
                                double sy, std::vector<ImageElement*>& imageBoxes,
                                std::vector<TextElement*>& textBoxes)
{
    // Without frames the page keeps its present boxes and uses no picture.
    if (!frameSet)
        return first;
    size_t wideCursor = first;
    size_t tallCursor = first;
    const bool scaled = sx != 1.0 || sy != 1.0;
    for (const Frame& frame : frameSet->GetFrames()) {
        wxRect rect(frame.positionX, frame.positionY, int(frame.width), int(frame.height));
        if (scaled)
            rect = wxRect(RoundToInt(rect.x * sx), RoundToInt(rect.y * sy),
                          RoundToInt(rect.width * sx), RoundToInt(rect.height * sy));
        // Shifted after scaling, because the offset is already a position on the spread and must
        // not be stretched.
        rect.Offset(offset);
        if (frame.type != Frame::kImage) {
            TakeBox(textBoxes, container, rect)->SetAngle(int(frame.angle % 360));
            continue;
        }
        ImageElement* box = TakeBox(imageBoxes, container, rect);
        box->SetAngle(int(frame.angle % 360));
        // A square box counts as tall.
        const bool wantWide = rect.width > rect.height;
        size_t& cursor = wantWide ? wideCursor : tallCursor;
        while (cursor < images_.size() && landscape_[cursor] != wantWide)
            ++cursor;
        // Stays null when no picture of the right shape is left; the box is then placed without
        // one.
        ImageProxy* image = nullptr;
        if (cursor < images_.size())
            image = images_[cursor++];
        SetBoxImage(*box, image);
    }
    // TakeBox has removed the reused boxes from these lists, so what remains is surplus from the
    // previous layout.
    RemoveBoxes(imageBoxes, container);
    RemoveBoxes(textBoxes, container);
    // The lists belong to the caller and would otherwise keep pointers to boxes already removed.
    imageBoxes.clear();
    textBoxes.clear();
    return std::max(wideCursor, tallCursor);
}

// Looks for a picture shaped like the cover, from one third of the list upwards or from two thirds
// downwards. With 9 pictures the front tries 3 to 8 and the back 6 down to 1, so both get the same
// picture if only one fits.
ImageProxy* AutoBookFiller::FindCoverImage(const wxSize& size, bool fromOneThird) const
{
    const bool want = size.x > size.y;
    const size_t n = images_.size();
    if (fromOneThird) {
        for (size_t k = n / 3; k < n; ++k) {
            if (landscape_[k] == want)
                return images_[k];
        }
        return nullptr;
    }
    if (n <= 1)
        return nullptr;
    // Stopping at 1 keeps the unsigned k from wrapping below 0; picture 0 is therefore never used
    // here.
    for (size_t k = 2 * n / 3; k >= 1; --k) {
        if (landscape_[k] == want)
            return images_[k];
    }
    return nullptr;
}
