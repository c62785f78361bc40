/*
 * Works out the parts of an automatic photo book with free functions that keep no state between
 * calls. Chance comes from the caller's draw, clamped to 0 to 32767 before it is scaled, so an odd
 * draw cannot push an index or a weight out of bounds. Pictures go into a box inside a wrapper
 * that turns them, and crops are worked out from the wrapper's size, not the stored one. Texts are
 * fitted by measuring them at one point size after another.
 */
#include "products/AutoBookHelpers.h"

#include "foundation/Arithmetic.h"
#include "foundation/RefPtr.h"
#include "model/ElementContainer.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/FontLimits.h"
#include "render/FontRegistry.h"
#include "render/ImageProxy.h"
#include "render/ImageReference.h"
#include "render/RectHelpers.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"

#include <algorithm>
#include <numeric>

RandomDraw DefaultRandomDraw()
{
    return [] { return RandomInt(); };
}

size_t RandomIndex(size_t count, const RandomDraw& draw)
{
    if (count <= 1)
        return 0;
    const int32_t r = std::clamp<int32_t>(draw(), 0, 32767);
    // With 5 entries a draw of 16384 gives 4 * 16384 / 32767, about 2.0, so index 2; a draw of
    // 32767 gives the last index, 4.
    return size_t(std::clamp<int32_t>(MulDivRound(double(count - 1), r, 32767), 0,
                                      int32_t(count - 1)));
}

bool IsLandscapeImage(ImageProxy& image)
{
    const wxSize size = image.GetSize();
    const bool wide = size.x > size.y;
    // A picture stored as 4000 x 3000 with orientation 6 is shown upright, so the answer is false.
    return image.GetOrientation() >= 5 ? !wide : wide;
}

bool HasPrintResolution(const wxSize& size, uint32_t maxScaling, uint32_t pageWidth,
                        uint32_t pageHeight)
{
    if (size.x <= 0 || size.y <= 0)
        return false;
    // The products are taken in 64 bits so that they cannot overflow. For a page of 3000 x 2000
    // and a maxScaling of 2, a picture of 1000 x 1500 counts as 2000 x 3000 and passes by the
    // second, turned comparison.
    const uint64_t w = uint64_t(size.x) * maxScaling;
    const uint64_t h = uint64_t(size.y) * maxScaling;
    return (w >= pageWidth && h >= pageHeight) || (w >= pageHeight && h >= pageWidth);
}

wxSize MinimumPrintSize(uint32_t maxScaling, uint32_t pageWidth, uint32_t pageHeight)
{
    const uint64_t m = std::max<uint32_t>(maxScaling, 1);
    // Adding m - 1 first rounds up: 2001 pixels at a scaling of 2 need 1001, as 1000 would only
    // reach 2000.
    return wxSize(int((pageWidth + m - 1) / m), int((pageHeight + m - 1) / m));
}

wxString RefusedPicturesMessage(const std::vector<RefusedPicture>& refused, const wxSize& minimum)
{
    if (refused.empty())
        return wxString();
    wxString text = wxString::Format(L"%u Bilder hatten nicht die erforderliche Auflösung für die "
                                     L"Verwendung in einem Vellora und wurden nicht hinzugefügt.",
                                     unsigned(refused.size()));
    text += L"\n";
    for (size_t n = 0; n < refused.size() && n < kMaxNamedRefusals; ++n) {
        const RefusedPicture& picture = refused[n];
        text += L"\n" + picture.name + L": ";
        if (picture.size.x > 0 && picture.size.y > 0)
            text += wxString::Format(L"%d × %d Pixel", picture.size.x, picture.size.y);
        else
            text += L"kein lesbares Bild";
    }
    if (refused.size() > kMaxNamedRefusals)
        text += wxString::Format(L"\n… und %u weitere",
                                 unsigned(refused.size() - kMaxNamedRefusals));
    text += wxString::Format(L"\n\nJedes Bild braucht mindestens %d × %d Pixel, hoch oder quer.",
                             minimum.x, minimum.y);
    return text;
}

namespace {

// Lowers counts from the last page backwards, never below `low`, until the
// sum is at most `limit`.
void LowerToSum(std::vector<int64_t>& counts, int64_t low, int64_t limit)
{
    int64_t sum = std::accumulate(counts.begin(), counts.end(), int64_t(0));
    while (sum > limit) {
        bool lowered = false;
        // A round takes at most one from each page, so the loss is spread: {4, 4, 4} with low 1
        // and limit 10 becomes {4, 3, 3}.
        for (auto at = counts.rbegin(); at != counts.rend() && sum > limit; ++at) {
            if (*at > low) {
                --*at;
                --sum;
                lowered = true;
            }
        }
        // Every count stands at `low` already; without this exit the outer loop would never end.
        if (!lowered)
            return;
    }
}

} // namespace

// Gives each page a random weight, searches a base count shared by all pages and splits the
// remaining pictures by weight. Ten pictures on 4 pages of 1 to 4 boxes with weights 40, 40, 80,
// 40 get base 1 and factor 30 and end as 2, 2, 4, 2.
std::vector<uint32_t> DistributeImageCounts(uint32_t images, uint32_t pages, uint32_t minBoxes,
                                            uint32_t maxBoxes, const RandomDraw& draw)
{
    const int64_t n = images;
    const int64_t count = pages;
    const int64_t low = minBoxes;
    const int64_t high = std::max(maxBoxes, minBoxes);
    if (n <= low * count)
        return std::vector<uint32_t>(pages, minBoxes);
    // The two early answers also take in zero pages and equal limits, so below here count is
    // positive and n lies strictly between low * count and high * count.
    if (n >= high * count)
        return std::vector<uint32_t>(pages, uint32_t(high));

    std::vector<int64_t> weights(pages);
    int64_t weightSum = 0;
    for (int64_t& weight : weights) {
        weight = MulDivRound(100, std::clamp<int32_t>(draw(), 0, 32767), 32767);
        weightSum += weight;
    }
    std::vector<int64_t> counts(pages);
    if (weightSum == 0) {
        // No weights to share the rest by: spread the pictures evenly.
        for (int64_t k = 0; k < count; ++k)
            counts[k] = n / count + (k < n % count ? 1 : 0);
    } else {
        // The largest base count whose share of the rest still fits.
        const int64_t span = 10 * (high - low);
        int64_t i = 0;
        int64_t j = 0;
        // While too few pictures are placed, i and j rise together: the base grows by one per page
        // and the weighted share t shrinks a little. Nine pictures on 4 pages of 1 to 4 boxes with
        // weights of 10 give a total of 1 + 4 = 5, then 1 + 8 = 9, which ends the search with a
        // base of 2.
        for (;;) {
            const int64_t t = MulDivRound(double(weightSum), double(span - i), 1000);
            const int64_t total = t + count * (low + j);
            if (n > total) {
                if (j != i)
                    break;
                ++i;
                ++j;
                if (i >= span)
                    break;
            } else if (n == total) {
                break;
            } else if (j == 0) {
                // The base is already at `low`, so only t can shrink. Once i is ahead of j, a
                // total below n ends the search with the base unchanged.
                if (++i >= span)
                    break;
            } else {
                break;
            }
        }
        const int64_t base = low + j;
        // May be negative when the search overshot; the lowering below
        // brings the sum back.
        const double factor = double(n - count * base) * 1000.0 / double(weightSum);
        int64_t carry = 0;
        for (int64_t k = 0; k < count; ++k) {
            // r is the share in thousandths of a picture and q in whole pictures; `carry` collects
            // what rounding drops. With weights 40, 40, 80 and factor 30 it reaches 200, 400 and
            // 800, so the third page gets one picture more and -200 goes on to the next.
            const int64_t q = MulDivRound(double(weights[k]), factor, 1000);
            const int64_t r = MulDivRound(double(weights[k]), factor, 1);
            carry += r - 1000 * q;
            counts[k] = base + q;
            if (carry > 499 && counts[k] < high) {
                ++counts[k];
                carry -= 1000;
            } else if (carry < -499 && counts[k] > low) {
                --counts[k];
                carry += 1000;
            }
        }
    }
    // A heavy weight can lift base + q above `high`, a negative factor can take it below `low`.
    // Raising counts to `low` may push the sum over n; LowerToSum can always undo that, as n is
    // greater than low * count.
    for (int64_t& c : counts)
        c = std::clamp(c, low, high);
    LowerToSum(counts, low, n);
    return std::vector<uint32_t>(counts.begin(), counts.end());
}

namespace {

RefPtr<RotatedImageProxy> TurnedProxy(ImageProxy* image)
{
    return MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>::Share(image));
}

} // namespace

void SetBoxImage(ImageElement& box, ImageProxy* image)
{
    ImageReference& reference = box.GetReference();
    if (!image) {
        reference.SetSource(nullptr);
        return;
    }
    RefPtr<RotatedImageProxy> turned = TurnedProxy(image);
    // Read before the move hands `turned` over. It is the width after turning, so the crop spans
    // the picture as it is seen.
    const int width = turned->GetSize().x;
    reference.ReplaceSource(std::move(turned));
    reference.SetCropWidth(width);
    reference.SetCropOrigin(wxPoint(0, 0));
}

void SetPageBackground(ElementContainer& page, ImageProxy* image)
{
    ImageElement* box = page.GetBackgroundElement();
    if (!box)
        return;
    ImageReference& reference = box->GetReference();
    if (!image) {
        reference.SetSource(nullptr);
        return;
    }
    // The scale below depends on the box's size, so that is updated before it is read.
    page.UpdateBackgroundSize();
    RefPtr<RotatedImageProxy> turned = TurnedProxy(image);
    const wxSize size = turned->GetSize();
    reference.ReplaceSource(std::move(turned));
    const wxSize boxSize = box->GetSize();
    wxRect covered;
    const double scale = CoverRect(wxRect(0, 0, size.x, size.y),
                                   wxRect(0, 0, boxSize.x, boxSize.y), &covered, wxALIGN_BOTTOM);
    if (scale <= 0)
        return;
    // Dividing by the scale turns box units back into picture pixels: at a scale of 0.5 a
    // covered.y of -500 becomes a crop origin of y = 1000.
    reference.SetCropWidth(RoundToInt(covered.width / scale));
    reference.SetCropOrigin(wxPoint(RoundToInt(-covered.x / scale), RoundToInt(-covered.y / scale)));
}

void PickRandomBackground(ElementContainer& page, const std::vector<ImageProxy*>& list,
                          bool rightSide, const RandomDraw& draw)
{
    if (list.empty()) {
        SetPageBackground(page, nullptr);
        return;
    }
    // One entry makes no pair: a right page would read list[1], past the end.
    if (list.size() == 1) {
        SetPageBackground(page, list[0]);
        return;
    }
    // Five entries make 2 pairs, so entries 0 to 3 can be picked. Each call draws anew, so the two
    // pages of a spread can show different pairs.
    const size_t pair = RandomIndex(list.size() / 2, draw);
    SetPageBackground(page, list[2 * pair + (rightSide ? 1 : 0)]);
}

namespace {

wxFont SameFontAt(const wxFont& font, int pointSize)
{
    return CreateFontOrDefault(pointSize, font.GetFamily(), font.GetStyle(), font.GetWeight(),
                               font.GetUnderlined(), font.GetFaceName());
}

} // namespace

void FitTextToBox(TextElement& box, const wxString& text)
{
    box.GetTextBlock().SetText(text);
    if (text.empty())
        return;
    const wxFont start = box.GetFont();
    const int size = start.IsOk() ? start.GetPointSize() : box.GetFontSize();
    // Growing only measures and sets the font once, to the last size that passed: if 14 points fit
    // and 15 do not, the box gets 14.
    if (box.IsTextFitting(text, start, box.GetBorderWidth())) {
        wxFont fitting = start;
        for (int s = size + 1; s <= kMaxFontPointSize; ++s) {
            const wxFont larger = SameFontAt(start, s);
            if (!box.IsTextFitting(text, larger, box.GetBorderWidth()))
                break;
            fitting = larger;
        }
        box.SetFont(fitting);
        return;
    }
    for (int s = size - 1; s >= 1; --s) {
        const wxFont smaller = SameFontAt(start, s);
        // Set before the test, so the box is left at 1 point when even that does not fit.
        box.SetFont(smaller);
        if (box.IsTextFitting(text, smaller, box.GetBorderWidth()))
            return;
    }
}

void SetFirstTextBox(ElementContainer& container, const wxString& text)
{
    for (const auto& element : container.GetElements()) {
        if (auto* box = dynamic_cast<TextElement*>(element.get())) {
            FitTextToBox(*box, text);
            return;
        }
    }
}
