/*
 * Turns editing requests on boxes, layouts and backgrounds into commands and hands them to the
 * document's command processor. Most methods build a command or a CompoundCommand, so that a whole
 * request is one undo step, and pass it to Submit, which runs it at once. New contents are
 * prepared on clones, and the boxes in the book change only when the command runs. Copying goes
 * through the document's copy list, which pasting and duplicating then read. The selection is a
 * list of borrowed pointers shared with the selection commands by address.
 */
#include "document/BookEditor.h"

#include "document/BackgroundCommand.h"
#include "document/BookDocument.h"
#include "document/CommonBGCommand.h"
#include "document/CompoundCommand.h"
#include "document/CreateCommand.h"
#include "document/DefaultBoxStyles.h"
#include "document/DeleteCommand.h"
#include "document/MoveCommand.h"
#include "document/PropertiesCommand.h"
#include "document/RotateCommand.h"
#include "document/TransformCommand.h"
#include "document/ZOrderCommand.h"
#include "model/Book.h"
#include "model/BookElementFinder.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BoundingBox.h"
#include "render/RectHelpers.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/Frame.h"
#include "resources/FrameSet.h"
#include "resources/PageLayout.h"

#include <wx/cmdproc.h>

#include <cmath>
#include <deque>

namespace {

wxPoint CentreOf(const wxRect& frame)
{
    return wxPoint(frame.x + frame.width / 2, frame.y + frame.height / 2);
}

// The pointers are good only until the list they come from is changed or cleared.
std::vector<Element*> Borrowed(const ElementList& elements)
{
    std::vector<Element*> borrowed;
    for (const std::unique_ptr<Element>& element : elements)
        borrowed.push_back(element.get());
    return borrowed;
}

// A device coordinate in document units of a container drawn at `origin`
// with `scale`; a container never placed (scale 0) gives none.
bool DeviceToDocument(double scale, int origin, int device, int& document)
{
    // Written as a negation so that a scale that is not a number is refused too. The output is
    // then left as it was.
    if (!(scale > 0))
        return false;
    // With origin 20 and scale 0.5, device position 120 becomes (120 - 20) / 0.5 = 200.
    document = static_cast<int>(std::lround((device - origin) / scale));
    return true;
}

// A frame coordinate of a layout stretched for a cover page.
int Scaled(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale));
}

} // namespace

wxRect UnionOfElementRects(const std::vector<Element*>& elements)
{
    BoundingBox bounds;
    for (Element* element : elements)
        bounds.AddRect(element->GetRect());
    return bounds.GetRect();
}

// Keeps the centre of the box on the page, edges included, so up to half of the box may hang over.
// On a page 1000 wide, a box 100 wide at x = 980 has its centre at 1030 and moves back by 30 to
// 950. The two axes are corrected independently.
wxPoint ClampBoxToPage(const wxPoint& position, int width, int height, const wxSize& pageSize)
{
    const wxPoint centre = CentreOf(wxRect(position, wxSize(width, height)));
    wxPoint clamped = position;
    if (centre.x < 0)
        clamped.x -= centre.x;
    else if (centre.x > pageSize.x)
        clamped.x -= centre.x - pageSize.x;
    if (centre.y < 0)
        clamped.y -= centre.y;
    else if (centre.y > pageSize.y)
        clamped.y -= centre.y - pageSize.y;
    return clamped;
}

bool BookEditor::LoadDefaultStyles() { return DefaultBoxStyles::Get().Load(); }

void BookEditor::SaveDefaultStyles() { DefaultBoxStyles::Get().Save(); }

BookEditor::BookEditor(BookDocument* document) : document_(document) {}

// The selection only borrows its boxes, so clearing it deletes none of them.
BookEditor::~BookEditor() { selection_.clear(); }

// Copes with a missing document or book by answering null. The editing methods, in contrast, use
// the document without a check and need one.
BookRoot* BookEditor::GetBookRoot() const
{
    Book* book = document_ ? document_->GetBook() : nullptr;
    return book ? book->GetRoot() : nullptr;
}

wxRect BookEditor::GetSelectionBounds() const { return UnionOfElementRects(selection_); }

// Spans the centres of the selected boxes instead of their frames: two boxes 100 wide at x = 0 and
// x = 300 count with 50 and 350, while GetSelectionBounds takes in their outer edges.
wxRect BookEditor::GetCentreBounds() const
{
    BoundingBox bounds;
    for (Element* element : selection_)
        bounds.AddPoint(CentreOf(element->GetRect()));
    return bounds.GetRect();
}

bool BookEditor::CanPaste() const { return !document_->GetCopyList().empty(); }

bool BookEditor::CanPastePageLayout() const
{
    // CopySelection and DuplicateSelection store (-1, -1), which marks a copy of loose boxes. Only
    // CopyPageLayout passes on a real page origin, and without one PastePageLayout could not work
    // out its offset.
    const wxPoint& origin = document_->GetCopiedPagePosition();
    return CanPaste() && origin.x != -1 && origin.y != -1;
}

bool BookEditor::CopySelection()
{
    return document_->CopyElements(selection_, wxPoint(-1, -1));
}

bool BookEditor::CopyPageLayout(const std::vector<Element*>& boxes, const wxPoint& pageOrigin)
{
    return document_->CopyElements(boxes, pageOrigin);
}

// The common way into the undo history. The command runs before this returns, and the views are
// updated during the call, so callers must have their own state ready beforehand. True means that
// the command succeeded and was stored.
bool BookEditor::Submit(std::unique_ptr<Command> command)
{
    wxCommandProcessor* processor = document_->GetCommandProcessor();
    // Without a processor the command is still owned here and is destroyed unexecuted.
    if (!processor)
        return false;
    // The processor owns the command from here on, also when it fails.
    return processor->Submit(command.release(), true);
}

// Deletes the selected boxes in one undo step. The answer tells whether there was anything to
// delete; the result of Submit is not passed on.
bool BookEditor::DeleteSelection()
{
    if (selection_.empty())
        return false;
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Boxen löschen"));
    // Gets the address of the selection, not a copy. The loop below must therefore be finished
    // with the selection before the compound runs.
    auto select = std::make_unique<SelectionCommand>(&selection_, true);
    for (Element* element : selection_) {
        compound->Add(std::make_unique<DeleteCommand>(document_, element));
        select->AddElement(element);
    }
    compound->Add(std::move(select));
    Submit(std::move(compound));
    return true;
}

// Pastes the copied boxes so that the top-left corner of the group comes to the device point `at`.
// A -1 in either coordinate means that there is no point, and the boxes keep their copied
// positions.
bool BookEditor::Paste(ElementContainer* container, const wxPoint& at, const wxSize& pageSize)
{
    if (!CanPaste())
        return false;
    wxSize offset(0, 0);
    wxPoint point;
    const wxRect& placed = container->GetDrawnRect();
    const double scale = container->GetScale();
    // Without a placement the point means nothing on the page: the copies
    // keep their positions, as with (-1, -1).
    if (at.x != -1 && at.y != -1 && DeviceToDocument(scale, placed.x, at.x, point.x)
        && DeviceToDocument(scale, placed.y, at.y, point.y)) {
        // The union of all copied boxes gives one offset for the group. If it starts at x = 150
        // and the point lies at 400 in document units, each copy is shifted by 250.
        const wxRect copied = UnionOfElementRects(Borrowed(document_->GetCopyList()));
        offset = wxSize(point.x - copied.x, point.y - copied.y);
    }
    return PasteWithOffset(container, offset, pageSize);
}

// Adds a clone of each copied box, shifted by `offset` in document units. The copy list stays as
// it is, so the same boxes can be pasted again.
bool BookEditor::PasteWithOffset(ElementContainer* container, const wxSize& offset,
                                 const wxSize& pageSize)
{
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Boxen einfügen"));
    auto select = std::make_unique<SelectionCommand>(&selection_, false);
    for (const std::unique_ptr<Element>& copied : document_->GetCopyList()) {
        const wxRect frame = copied->GetRect();
        const wxPoint moved(frame.x + offset.x, frame.y + offset.y);
        std::unique_ptr<Element> clone = copied->Clone(nullptr);
        // Each box is clamped on its own. Near the page edge the copies may therefore lie closer
        // together than the originals.
        clone->SetPosition(ClampBoxToPage(moved, frame.width, frame.height, pageSize));
        // The pointer has to be taken before the next statement moves the clone into its command.
        select->AddElement(clone.get());
        compound->Add(std::make_unique<CreateCommand>(document_, std::move(clone), container));
    }
    compound->Add(std::move(select));
    Submit(std::move(compound));
    return true;
}

// Replaces the boxes given in `boxesOnPage` by the copied ones in one undo step. Boxes the caller
// leaves out of that list stay on the page. Positions are not clamped and the selection is not
// set.
bool BookEditor::PastePageLayout(ElementContainer* container, const wxPoint& pageOrigin,
                                 const std::vector<Element*>& boxesOnPage)
{
    if (!CanPaste())
        return false;
    auto compound =
        std::make_unique<CompoundCommand>(wxString::FromUTF8("Seitenlayout einfügen"));
    for (Element* element : boxesOnPage)
        compound->Add(std::make_unique<DeleteCommand>(document_, element));
    // Carries positions from the copied page's origin to the new one. A box at x = 300 on a page
    // starting at 0 lands at 2700 on a page starting at 2400, the same distance from the page's
    // edge.
    const wxPoint offset = pageOrigin - document_->GetCopiedPagePosition();
    for (const std::unique_ptr<Element>& copied : document_->GetCopyList()) {
        std::unique_ptr<Element> clone = copied->Clone(nullptr);
        clone->SetPosition(copied->GetPosition() + offset);
        compound->Add(std::make_unique<CreateCommand>(document_, std::move(clone), container));
    }
    Submit(std::move(compound));
    return true;
}

// Copies the selection and pastes it next to itself, into the container of the first selected box.
// The distance is given in inches and needs the page layout's resolution, so nothing happens
// without a layout.
bool BookEditor::DuplicateSelection(const wxSize& pageSize, double dxInches, double dyInches)
{
    if (selection_.empty())
        return false;
    Element* first = selection_.front();
    auto* container = dynamic_cast<ElementContainer*>(first->GetContainer());
    const PageLayout* layout = first->GetRoot() ? first->GetRoot()->GetPageLayout() : nullptr;
    if (!container || !layout)
        return false;
    const double dpi = layout->GetDpi();
    // Half an inch at 300 dpi is 150 units. The target is counted from the first selected box,
    // which need not be the one at the group's corner.
    const wxPoint target = first->GetPosition()
                           + wxPoint(static_cast<int>(std::lround(dxInches * dpi)),
                                     static_cast<int>(std::lround(dyInches * dpi)));
    // The group moves so that its top-left corner comes to the target. The
    // offset stays in document units: a detour through device pixels would
    // divide by the scale of a container never placed and round twice.
    const wxRect group = GetSelectionBounds();
    const std::vector<Element*> boxes = selection_;
    // This replaces whatever the user copied before. It also refuses a selection spread over
    // several pages, after telling the user.
    if (!document_->CopyElements(boxes, wxPoint(-1, -1)))
        return false;
    // With the first box at x = 500, the group starting at 300 and a distance of 150, the target
    // is 650 and every copy moves by 350.
    return PasteWithOffset(container, wxSize(target.x - group.x, target.y - group.y), pageSize);
}

// The last step of the three methods for new boxes: clamps the box to the page, turns it, selects
// it and submits its creation. Returns a borrowed pointer, or null when the command failed.
Element* BookEditor::AddNewBox(ElementContainer* container, std::unique_ptr<Element> box,
                               int angle, const wxSize& pageSize)
{
    const wxRect frame = box->GetRect();
    box->SetPosition(ClampBoxToPage(frame.GetPosition(), frame.width, frame.height, pageSize));
    box->SetAngle(angle);
    Element* added = box.get();
    // Selected before the command runs, because running it updates the views, which can then
    // already find the new box in the selection. The change is made directly and is not a part of
    // the command.
    selection_.clear();
    selection_.push_back(added);
    if (!Submit(std::make_unique<CreateCommand>(document_, std::move(box), container))) {
        // The box went with the failed command.
        selection_.clear();
        return nullptr;
    }
    return added;
}

TextElement* BookEditor::NewTextBox(ElementContainer* container, const wxPoint& position,
                                    const wxSize& size, int angle, const wxSize& pageSize)
{
    auto box = std::make_unique<TextElement>(container->GetRoot(), position.x, position.y,
                                             size.x, size.y);
    // If the default styles cannot be loaded, the box keeps the style its constructor gave it.
    if (LoadDefaultStyles())
        ApplyDefaultTextStyle(box.get());
    // The cast is sound because the box was made as a TextElement above; a null answer stays null.
    return static_cast<TextElement*>(AddNewBox(container, std::move(box), angle, pageSize));
}

ImageElement* BookEditor::NewImageBox(ElementContainer* container, const wxPoint& position,
                                      const wxSize& size, int angle, const wxSize& pageSize)
{
    auto box = std::make_unique<ImageElement>(container->GetRoot(), position.x, position.y,
                                              size.x, size.y);
    ApplyDefaultImageStyle(box.get());
    return static_cast<ImageElement*>(AddNewBox(container, std::move(box), angle, pageSize));
}

GraphicsElement* BookEditor::NewGraphicBox(ElementContainer* container, Graphic* graphic,
                                           const wxPoint& position, const wxSize& size,
                                           int angle, const wxSize& pageSize)
{
    auto box = std::make_unique<GraphicsElement>(container->GetRoot(), position.x, position.y,
                                                 size.x, size.y);
    box->SetGraphic(graphic);
    return static_cast<GraphicsElement*>(AddNewBox(container, std::move(box), angle, pageSize));
}

// Tells whether ChangeLayout would have to delete boxes for lack of frames. Pictures and texts are
// counted separately: three picture boxes against two picture frames give true, however many text
// frames are spare. Empty boxes count as well, but a page on which all boxes are empty has nothing
// to lose and gives false.
bool LayoutLacksFrames(const std::vector<Element*>& pageBoxes, const FrameSet* frames)
{
    size_t imageBoxes = 0;
    size_t textBoxes = 0;
    bool allEmpty = true;
    for (Element* box : pageBoxes) {
        if (dynamic_cast<ImageElement*>(box))
            ++imageBoxes;
        else if (dynamic_cast<TextElement*>(box))
            ++textBoxes;
        if (!box->IsEmpty())
            allEmpty = false;
    }
    if (allEmpty)
        return false;
    size_t imageFrames = 0;
    size_t textFrames = 0;
    if (frames) {
        // Every frame that is not a picture frame counts as a text frame, the same split as in
        // ChangeLayout. Both must agree, or the answer would not match what is deleted.
        for (const Frame& frame : frames->GetFrames())
            ++(frame.type == Frame::kImage ? imageFrames : textFrames);
    }
    return imageFrames < imageBoxes || textFrames < textBoxes;
}

// The shared part of the six align and centre methods. `place` gets the bounds of the whole
// selection and the frame of one box and returns the box's new top-left corner; sizes stay as they
// are. A single box is refused, since it would only be aligned with itself.
bool BookEditor::Align(const char* undoName, const std::function<wxPoint(const wxRect&, const wxRect&)>& place)
{
    if (selection_.size() < 2)
        return false;
    // Taken once before any box moves, so that all boxes are lined up with the same rectangle.
    const wxRect all = GetSelectionBounds();
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8(undoName));
    for (Element* element : selection_) {
        const wxRect frame = element->GetRect();
        compound->Add(std::make_unique<TransformCommand>(document_, element, place(all, frame),
                                                         frame.GetSize()));
    }
    return Submit(std::move(compound));
}

bool BookEditor::AlignLeft()
{
    return Align("Boxen links ausrichten",
                 [](const wxRect& all, const wxRect& box) { return wxPoint(all.x, box.y); });
}

bool BookEditor::AlignRight()
{
    return Align("Boxen rechts ausrichten", [](const wxRect& all, const wxRect& box) {
        // For a selection from x = 100 with width 500, a box 80 wide goes to 100 + 500 - 80 = 520,
        // and its right edge meets the common one at 600.
        return wxPoint(all.x + all.width - box.width, box.y);
    });
}

bool BookEditor::AlignTop()
{
    return Align("Boxen oben ausrichten",
                 [](const wxRect& all, const wxRect& box) { return wxPoint(box.x, all.y); });
}

bool BookEditor::AlignBottom()
{
    return Align("Boxen unten ausrichten", [](const wxRect& all, const wxRect& box) {
        return wxPoint(box.x, all.y + all.height - box.height);
    });
}

bool BookEditor::CenterHorizontally()
{
    return Align("Boxen horizontal zentrieren", [](const wxRect& all, const wxRect& box) {
        // Both halves are rounded down separately: bounds at 100 with width 501 and a box 80 wide
        // give 100 + 250 - 40 = 310. Only x changes here, and only y in CenterVertically.
        return wxPoint(all.x + all.width / 2 - box.width / 2, box.y);
    });
}

bool BookEditor::CenterVertically()
{
    return Align("Boxen vertikal zentrieren", [](const wxRect& all, const wxRect& box) {
        return wxPoint(box.x, all.y + all.height / 2 - box.height / 2);
    });
}

bool BookEditor::BringToFront(Element* element)
{
    return Submit(std::make_unique<ZOrderCommand>(document_, element, -1));
}

bool BookEditor::SendToBack(Element* element)
{
    return Submit(std::make_unique<ZOrderCommand>(document_, element, 0));
}

bool BookEditor::Rotate(Element* element, int delta)
{
    // The command gets the resulting angle and not the turn. No wrapping is done here: a box at
    // 350 turned by 20 is passed on as 370.
    return Submit(std::make_unique<RotateCommand>(document_, element, element->GetAngle() + delta));
}

bool BookEditor::SetBoxText(TextElement* box, const wxString& text)
{
    // The new text goes into a clone, which the command receives together with the box. Writing
    // into the box directly would bypass the undo history.
    std::unique_ptr<Element> clone = box->Clone(nullptr);
    static_cast<TextElement&>(*clone).GetTextBlock().SetText(text);
    return Submit(std::make_unique<PropertiesCommand>(document_, box, std::move(clone)));
}

bool BookEditor::SetBoxImage(ImageElement* box, RotatedImageProxy* picture)
{
    std::unique_ptr<Element> clone = box->Clone(nullptr);
    ImageReference& reference = static_cast<ImageElement&>(*clone).GetReference();
    reference.ReplaceSource(RefPtr<RotatedImageProxy>::Share(picture));
    // The crop width becomes the picture's full width. Without a picture the source is replaced by
    // an empty reference and the crop width is left alone.
    if (picture)
        reference.SetCropWidth(picture->GetSize().x);
    return Submit(std::make_unique<PropertiesCommand>(document_, box, std::move(clone)));
}

bool BookEditor::RemoveBoxImage(ImageElement* box)
{
    std::unique_ptr<Element> clone = box->Clone(nullptr);
    static_cast<ImageElement&>(*clone).GetReference().SetSource(RefPtr<RotatedImageProxy>());
    return Submit(std::make_unique<PropertiesCommand>(document_, box, std::move(clone)));
}

// Gives the targets the border colour and border width of `source`, in one undo step. Their other
// properties come unchanged from their own clones.
bool BookEditor::TransferFrame(Element* source, const std::vector<Element*>& targets)
{
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Rahmen übertragen"));
    for (Element* target : targets) {
        // Boxes on the spine are passed over and keep their border.
        if (dynamic_cast<Spine*>(target->GetContainer()))
            continue;
        std::unique_ptr<Element> clone = target->Clone(nullptr);
        clone->SetBorderColour(source->GetBorderColour());
        clone->SetBorderWidth(source->GetBorderWidth());
        compound->Add(std::make_unique<PropertiesCommand>(document_, target, std::move(clone)));
    }
    return Submit(std::move(compound));
}

// Collects the boxes below `node` with a visitor and hands them to TransferFrame. The page, spread
// and book versions differ only in the node they start from.
bool BookEditor::TransferFrameToNode(BookNode* node, Element* source, bool sameKindOnly)
{
    if (!node || !source)
        return false;
    // With `sameKindOnly` a text source asks for text boxes and a picture source for picture
    // boxes; a source that is neither asks for none. Without it both kinds are collected.
    const bool texts = !sameKindOnly || dynamic_cast<TextElement*>(source);
    const bool images = !sameKindOnly || dynamic_cast<ImageElement*>(source);
    BookElementFinder finder(texts, images);
    node->Accept(finder);
    return TransferFrame(source, finder.GetElements());
}

bool BookEditor::TransferFrameToPage(ElementContainer* page, Element* source, bool sameKindOnly)
{
    return TransferFrameToNode(page, source, sameKindOnly);
}

bool BookEditor::TransferFrameToSpread(FacingPages* spread, Element* source, bool sameKindOnly)
{
    return TransferFrameToNode(spread, source, sameKindOnly);
}

bool BookEditor::TransferFrameToBook(BookRoot* root, Element* source, bool sameKindOnly)
{
    return TransferFrameToNode(root, source, sameKindOnly);
}

// Distributes the page's boxes over the frames of a layout, by kind and in the order of
// `pageBoxes`. With three pictures, one text and a layout of two frames of each kind, two pictures
// and the text move, an empty text box is created, and the third picture is deleted. Boxes that
// are neither picture nor text are not touched.
bool BookEditor::ChangeLayout(ElementContainer* page, const wxPoint& pageOrigin,
                              const std::vector<Element*>& pageBoxes, const FrameSet* frames,
                              double xScale, double yScale)
{
    // A layout without frames (a damaged layout file) would delete every
    // box of the page: refuse it.
    if (!frames || frames->GetFrames().empty())
        return false;
    std::deque<Element*> images;
    std::deque<Element*> texts;
    for (Element* box : pageBoxes) {
        if (dynamic_cast<ImageElement*>(box))
            images.push_back(box);
        else if (dynamic_cast<TextElement*>(box))
            texts.push_back(box);
    }
    const bool scaled = xScale != 1.0 || yScale != 1.0;
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Layout ändern"));
    for (const Frame& frame : frames->GetFrames()) {
        wxRect target(frame.positionX, frame.positionY, static_cast<int>(frame.width),
                      static_cast<int>(frame.height));
        if (scaled) {
            // Position and size are rounded separately, so an edge can be one unit off: x = 101
            // and width 101 at scale 1.25 end at 126 + 126 = 252, while 202 * 1.25 is 252.5.
            target = wxRect(Scaled(target.x, xScale), Scaled(target.y, yScale),
                            Scaled(target.width, xScale), Scaled(target.height, yScale));
        }
        // The origin is added after scaling, because it is not part of the layout. With scale 1.5
        // and origin 2400, a frame at x = 100 goes to 2550.
        target.Offset(pageOrigin);
        const int angle = static_cast<int>(frame.angle);
        std::deque<Element*>& boxes = frame.type == Frame::kImage ? images : texts;
        if (!boxes.empty()) {
            compound->Add(std::make_unique<MoveCommand>(document_, boxes.front(), page,
                                                        target.GetPosition(), target.GetSize(),
                                                        angle, -1));
            // Taken off the queue so that the next frame of this kind gets the next box, and so
            // that only boxes without a frame remain for deletion.
            boxes.pop_front();
            continue;
        }
        std::unique_ptr<Element> box;
        if (frame.type == Frame::kImage)
            box = std::make_unique<ImageElement>(page->GetRoot(), target.x, target.y,
                                                 target.width, target.height);
        else
            box = std::make_unique<TextElement>(page->GetRoot(), target.x, target.y,
                                                target.width, target.height);
        box->SetAngle(angle);
        compound->Add(std::make_unique<CreateCommand>(document_, std::move(box), page));
    }
    // What is still queued found no frame. LayoutLacksFrames lets a caller find this out
    // beforehand.
    for (std::deque<Element*>* left : {&images, &texts}) {
        for (Element* box : *left)
            compound->Add(std::make_unique<DeleteCommand>(document_, box));
    }
    return Submit(std::move(compound));
}

// Moves all given boxes by one common distance, so their arrangement is kept while their bounds
// come to the middle of the page. A group larger than the page hangs over on both sides.
bool BookEditor::CenterLayout(ElementContainer* page, const wxPoint& pageOrigin,
                              const std::vector<Element*>& pageBoxes)
{
    if (pageBoxes.empty())
        return false;
    const wxRect all = UnionOfElementRects(pageBoxes);
    const wxSize size = page->GetSize();
    // For a page at 2400 with width 2000 and a group 800 wide at x = 2500, this gives 2400 + 600 -
    // 2500 = 500.
    const int dx = pageOrigin.x + (size.x - all.width) / 2 - all.x;
    const int dy = pageOrigin.y + (size.y - all.height) / 2 - all.y;
    // A layout already in the middle leaves no empty step in the undo history.
    if (dx == 0 && dy == 0)
        return false;
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Layout zentrieren"));
    for (Element* box : pageBoxes) {
        compound->Add(std::make_unique<TransformCommand>(
            document_, box, box->GetPosition() + wxPoint(dx, dy), box->GetSize()));
    }
    return Submit(std::move(compound));
}

// Makes the command that takes the background picture off a page, without running it; the callers
// add it to a compound. The page must have a background element, as it is used unchecked.
std::unique_ptr<Command> BookEditor::NewPropertiesCommand(ElementContainer* page)
{
    ImageElement* background = page->GetBackgroundElement();
    std::unique_ptr<Element> clone = background->Clone(nullptr);
    static_cast<ImageElement&>(*clone).GetReference().SetSource(RefPtr<RotatedImageProxy>());
    return std::make_unique<PropertiesCommand>(document_, background, std::move(clone));
}

namespace {

// A snapshot of the page's background picture, so that undoing the colour
// that removes it brings it back.
std::unique_ptr<Command> BackgroundSnapshot(BookDocument* document, ElementContainer* page)
{
    ImageElement* background = page->GetBackgroundElement();
    // The clone is taken now, while the picture is still in place, since the commands of the
    // compound run only on Submit.
    return std::make_unique<PropertiesCommand>(document, background, background->Clone(nullptr));
}

// A missing background element and an empty one both count as no picture.
bool ShowsPicture(ElementContainer* page)
{
    return page->GetBackgroundElement() && !page->GetBackgroundElement()->IsEmpty();
}

} // namespace

// Appends to `compound` what is needed to colour one page or the spine, without submitting. With
// `keepPictures` a page that shows its own picture gets no command at all. Otherwise the order is
// the snapshot, the end of the spread's common background, then the colour.
void BookEditor::AddPageBackgroundCommands(ElementContainer* page, const wxColour& colour,
                                           CompoundCommand& compound, bool keepPictures)
{
    if (ShowsPicture(page)) {
        if (keepPictures)
            return;
        compound.Add(BackgroundSnapshot(document_, page));
    }
    FacingPages* spread = page->GetSpread();
    if (spread && spread->GetSpreadBackground())
        compound.Add(std::make_unique<CommonBGCommand>(document_, spread, false));
    compound.Add(std::make_unique<BackgroundCommand>(document_, page, colour));
}

// The same for the two pages of a spread. With `keepPictures` a common background keeps the whole
// spread as it is, while a picture on one page protects that page only.
void BookEditor::AddSpreadBackgroundCommands(FacingPages* spread, const wxColour& colour,
                                             CompoundCommand& compound, bool keepPictures)
{
    if (keepPictures && spread->GetSpreadBackground())
        return;
    std::vector<ElementContainer*> coloured;
    for (ElementContainer* page : {spread->GetLeftPage(), spread->GetRightPage()}) {
        // A spread may lack its left or its right page.
        if (!page)
            continue;
        if (ShowsPicture(page)) {
            if (keepPictures)
                continue;
            compound.Add(BackgroundSnapshot(document_, page));
        }
        // The pages are collected first so that the colours follow the end of the common
        // background, which is one command for both pages, and the snapshots come before it.
        coloured.push_back(page);
    }
    if (spread->GetSpreadBackground())
        compound.Add(std::make_unique<CommonBGCommand>(document_, spread, false));
    for (ElementContainer* page : coloured)
        compound.Add(std::make_unique<BackgroundCommand>(document_, page, colour));
}

bool BookEditor::SetBackground(ElementContainer* page, const wxColour& colour)
{
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrund ändern"));
    AddPageBackgroundCommands(page, colour, *compound, false);
    return Submit(std::move(compound));
}

bool BookEditor::SetSpreadBackground(FacingPages* spread, const wxColour& colour)
{
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrund ändern"));
    AddSpreadBackgroundCommands(spread, colour, *compound, false);
    return Submit(std::move(compound));
}

// Colours the cover spread, the spine and the inner spreads in one undo step, so a single undo
// covers the whole book. With `keepPictures` each part decides for itself whether it is left out.
bool BookEditor::SetBackgroundForAll(BookRoot* root, const wxColour& colour, bool keepPictures)
{
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrund ändern"));
    // The cover is reached through the spread of cover page 0; a book without cover pages, or a
    // cover page without a spread, is passed over.
    if (root->GetCoverPageCount() > 0 && root->GetCoverPage(0)->GetSpread())
        AddSpreadBackgroundCommands(root->GetCoverPage(0)->GetSpread(), colour, *compound,
                                    keepPictures);
    if (Spine* spine = root->GetSpine())
        AddPageBackgroundCommands(spine, colour, *compound, keepPictures);
    for (unsigned i = 0; i < root->GetSpreadCount(); ++i)
        AddSpreadBackgroundCommands(root->GetSpread(i), colour, *compound, keepPictures);
    return Submit(std::move(compound));
}

// Makes `picture` the background of a page, cut to the page's shape. Refused when the page has no
// background element or no picture is given.
bool BookEditor::PlaceBackgroundImage(ElementContainer* page, RotatedImageProxy* picture)
{
    ImageElement* background = page->GetBackgroundElement();
    if (!background || !picture)
        return false;
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrund ändern"));
    if (FacingPages* spread = page->GetSpread())
        compound->Add(std::make_unique<CommonBGCommand>(document_, spread, false));
    std::unique_ptr<Element> clone = background->Clone(nullptr);
    ImageReference& reference = static_cast<ImageElement&>(*clone).GetReference();
    reference.ReplaceSource(RefPtr<RotatedImageProxy>::Share(picture));
    // The largest centred part of the picture in the page's shape; a page
    // or picture of size 0 fits nothing and keeps the full picture.
    const wxSize pictureSize = picture->GetSize();
    wxRect crop;
    if (FitRect(wxRect(wxPoint(0, 0), background->GetSize()), wxRect(wxPoint(0, 0), pictureSize),
                &crop, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL)
        <= 0)
        crop = wxRect(wxPoint(0, 0), pictureSize);
    // Only the width and the origin of the cut are handed on. A picture of 4000 x 3000 on a page
    // of 2000 x 3000 gives width 2000 and origin (1000, 0).
    reference.SetCropWidth(crop.width);
    reference.SetCropOrigin(crop.GetPosition());
    compound->Add(std::make_unique<PropertiesCommand>(document_, background, std::move(clone)));
    return Submit(std::move(compound));
}

bool BookEditor::RemoveSpreadBackgroundImage(FacingPages* spread)
{
    auto compound =
        std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrundbild ändern"));
    compound->Add(std::make_unique<CommonBGCommand>(document_, spread, false));
    Spine* spine = document_->GetBook() ? document_->GetBook()->GetRoot()->GetSpine() : nullptr;
    // The cast gives all entries of the braced list the same type, which the loop needs. Entries
    // that are null are skipped below.
    for (ElementContainer* page : {spread->GetLeftPage(), static_cast<ElementContainer*>(spine),
                                   spread->GetRightPage()}) {
        if (page)
            compound->Add(NewPropertiesCommand(page));
    }
    return Submit(std::move(compound));
}

// Removes the background picture of a page. When its spread has a common background, the removal
// applies to the whole spread and not to this page alone.
bool BookEditor::RemoveBackgroundImage(ElementContainer* page)
{
    FacingPages* spread = page->GetSpread();
    if (spread && spread->GetSpreadBackground())
        return RemoveSpreadBackgroundImage(spread);
    auto compound =
        std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrundbild ändern"));
    compound->Add(NewPropertiesCommand(page));
    return Submit(std::move(compound));
}
