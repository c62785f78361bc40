/*
 * Decides what a drop would change without touching the book's boxes or pages. Each method narrows
 * what lies under the point to a box or a page, looks the payload up where it names part of the
 * book's format, and fills a DropDecision. Refusals return before the decision goes out with a
 * change, so a caller can go by `change` alone. Pictures, backgrounds and texts follow the hit
 * itself, while a layout goes to the page beneath whatever box was hit.
 */
#include "document/DropRules.h"

#include "document/BookEditor.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/ImageElement.h"
#include "model/PrintableArea.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/RotatedImageProxy.h"
#include "resources/Background.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/FrameSet.h"
#include "resources/PageLayout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr char kBindingRefusal[] =
    "Bei der gewählten Bindung können Sie keine Hintergründe verwenden.";

// A default DropDecision already says kRefused, so this only adds the text; without one the drop
// is refused silently.
DropDecision Refused(const char* refusal = nullptr)
{
    DropDecision decision;
    if (refusal)
        decision.refusal = wxString::FromUTF8(refusal);
    return decision;
}

// A page that can show a background (not the spine), or null.
ElementContainer* AsPage(VisibleBookNode* node)
{
    // The cast turns both a null node and a plain box into null. The spine is a container too, so
    // it has to be ruled out by a second cast.
    auto* page = dynamic_cast<ElementContainer*>(node);
    return page && !dynamic_cast<Spine*>(page) ? page : nullptr;
}

// Why a background cannot go behind `page` (the page under the point, or
// null), or null when it can.
const char* BackgroundRefusal(ElementContainer* page)
{
    if (!page)
        return "Sie können Hintergründe nicht auf Bild- oder Textboxen ziehen.";
    if (!page->AllowsBackground())
        return kBindingRefusal;
    return nullptr;
}

// Only a regular file is opened: reading a FIFO or a device could block,
// and the path may come from another program. A missing file is no danger:
// it shows as the placeholder picture.
bool IsOpenable(const wxString& path)
{
    const FileKind kind = GetFileInfo(ToUTF8(path)).kind;
    return kind == FileKind::kNone || kind == FileKind::kRegular;
}

const PageLayout* FormatOf(Book* book)
{
    // A missing book or root gives null here, so callers need to test only the result.
    BookRoot* root = book ? book->GetRoot() : nullptr;
    return root ? root->GetPageLayout() : nullptr;
}

} // namespace

// The pointers in the site are kept but not owned: the rules are meant for one drop, while the
// book and its boxes stay in place.
DropRules::DropRules(Book* book, DropSite site) : book_(book), site_(std::move(site))
{
}

RefPtr<RotatedImageProxy> DropRules::MakePicture(const wxString& path, const wxString& name,
                                                 bool upright) const
{
    if (!book_)
        return RefPtr<RotatedImageProxy>();
    auto picture = MakeRef<RotatedImageProxy>(book_->CreateImageProxy(path, name, wxBITMAP_TYPE_ANY));
    // An upside-down view shows the page turned: the picture is turned
    // along, so it stands upright on the page.
    if (upright && site_.upsideDown)
        picture->SetMirror(FindMirror("both"));
    return picture;
}

DropDecision DropRules::Picture(const wxString& path) const
{
    // The book pointer is tested before it resolves the path. Only this check uses the resolved
    // path; the picture itself is made from the path as given.
    if (path.empty() || !book_ || !IsOpenable(book_->ResolvePicturePath(path)))
        return Refused();
    DropDecision decision;
    // An image box takes a picture of any resolution, and it is not turned along with an
    // upside-down view. The resolution check further down concerns page backgrounds only.
    if (auto* box = dynamic_cast<ImageElement*>(site_.hit)) {
        decision.change = DropDecision::kBoxPicture;
        decision.imageBox = box;
        decision.picture = MakePicture(path, path, false);
        return decision;
    }
    ElementContainer* page = AsPage(site_.hit);
    if (!page)
        return Refused("Sie können Bilder nicht auf Textboxen ziehen.");
    ImageElement* background = page->GetBackgroundElement();
    if (!page->AllowsBackground() || !background)
        return Refused(kBindingRefusal);
    // The prefix sets this name apart from that of a format's background, which Background() names
    // by its bare content.
    decision.picture = MakePicture(path, "custom::" + path, true);
    if (!background->IsScalingAcceptable(decision.picture->GetSize(), background->GetBorderWidth())) {
        // A format without a usable maxScaling counts as 1 instead of
        // dividing by zero.
        const int64_t scaling = std::max<int64_t>(1, int(background->GetMaxScaling()));
        // With an inner size of 3001 x 2400 and a maximum scaling of 2, the message asks for 1500
        // x 1200 pixels, as the division drops the remainder.
        const wxSize inner = background->GetInnerSize();
        // Starting over drops the picture that was made only to learn its size.
        decision = Refused();
        decision.refusal = wxString::Format(wxString::FromUTF8("Das gewählte Bild hat nicht die erforderliche "
                                                               "Auflösung.\r\nBitte wählen Sie ein Bild, das "
                                                               "mindestens %u Pixel breit und %u Pixel hoch ist."),
                                            unsigned(inner.x / scaling), unsigned(inner.y / scaling));
        return decision;
    }
    decision.change = DropDecision::kBackgroundPicture;
    decision.page = page;
    return decision;
}

DropDecision DropRules::Layout(const wxString& name) const
{
    // The page counts here, not the hit, so a layout can be dropped on a box and still reach the
    // page below it. The node is needed too, for its container.
    ElementContainer* page = AsPage(site_.page);
    if (!page || !site_.node)
        return Refused("Sie können Layouts nicht auf Bild- oder Textboxen ziehen.");
    // A missing link anywhere in this chain ends in null frames and one common refusal. Past that
    // test root and layout are known to exist, which is why they are used unchecked below.
    BookRoot* root = book_ ? book_->GetRoot() : nullptr;
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    const ContentLayout* content = layout ? layout->FindContentLayout(name) : nullptr;
    const FrameSet* frames = content ? content->FindFrameSet(uint32_t(page->GetRangeMask())) : nullptr;
    if (!frames)
        return Refused("Das Layout kann auf diese Seite nicht angewendet werden.");
    DropDecision decision;
    decision.change = DropDecision::kLayout;
    decision.page = page;
    decision.container = site_.node->GetContainer();
    decision.frames = frames;
    // Without a collector the boxes stay empty and the origin stays at (0, 0).
    if (site_.collectPageBoxes)
        decision.origin = site_.collectPageBoxes(page, decision.boxes);
    // The boxes must be collected before this comparison. The change remains kLayout; the question
    // only has to be answered first.
    if (LayoutLacksFrames(decision.boxes, frames))
        decision.question = wxString::FromUTF8("Das neue Layout enthält nicht genug Boxen, um alle Ihre "
                                               "Eingaben aus dem aktuellen Layout zu übernehmen. Möchten Sie "
                                               "das neue Layout trotzdem anwenden?");
    auto* bookPage = dynamic_cast<BookPage*>(page);
    const int kind = bookPage ? bookPage->GetPageKind() : 0;
    const Cover* cover = root->GetCover();
    // Both page sizes are divisors and must be positive. A cover page 2100 wide with a format page
    // 2000 wide gives an xScale of 1.05; in other cases the scales stay 1.0.
    if ((kind == kPageFrontCover || kind == kPageBackCover) && cover
        && (frames->Matches(kRangeLeft) || frames->Matches(kRangeRight)) && layout->GetPageWidth() > 0
        && layout->GetPageHeight() > 0) {
        // An inner page's frames stretched to one cover page (not to the
        // whole cover with its spine).
        decision.xScale = double(cover->GetPageWidth()) / layout->GetPageWidth();
        decision.yScale = double(cover->GetPageHeight()) / layout->GetPageHeight();
    }
    return decision;
}

DropDecision DropRules::Background(const wxString& name) const
{
    ElementContainer* page = AsPage(site_.hit);
    if (const char* refusal = BackgroundRefusal(page))
        return Refused(refusal);
    const PageLayout* layout = FormatOf(book_);
    // The leading :: is needed because inside this class plain Background means the method, not
    // the resource type.
    const ::Background* background = layout ? layout->FindBackground(name) : nullptr;
    if (!background)
        return Refused();
    DropDecision decision;
    decision.page = page;
    if (background->GetType() == ::Background::kColour) {
        decision.change = DropDecision::kBackgroundColour;
        decision.colour = background->GetColour();
        return decision;
    }
    decision.picture = MakePicture(background->GetContent(), background->GetContent(), true);
    if (!decision.picture)
        return Refused();
    decision.change = DropDecision::kBackgroundPicture;
    return decision;
}

DropDecision DropRules::TemplateBackground(const wxString& path) const
{
    // No picture is made at this point: the decision carries only the path, since the template's
    // package may still have to be fetched.
    ElementContainer* page = AsPage(site_.hit);
    if (const char* refusal = BackgroundRefusal(page))
        return Refused(refusal);
    DropDecision decision;
    decision.change = DropDecision::kTemplateBackground;
    decision.page = page;
    decision.path = path;
    return decision;
}

DropDecision DropRules::Text(const wxString& text) const
{
    // An empty text is accepted like any other.
    auto* box = dynamic_cast<TextElement*>(site_.hit);
    if (!box)
        return Refused("Sie können Texte nur auf Textboxen ziehen.");
    DropDecision decision;
    decision.change = DropDecision::kBoxText;
    decision.textBox = box;
    decision.text = text;
    return decision;
}
