// The editing engine behind one editor view: it holds the view's selection
// and turns each user operation into exactly one undoable command submitted
// to the document's command processor. It never changes the book itself;
// the only state it changes directly is its selection and the properties of
// a box it has just made and not yet handed to a command.
//
// Units: positions and sizes are document units (1/dpi inch of the book's
// page layout); the paste point is in device pixels of the view's canvas,
// converted with the container's last placement.
//
// Use: the editor view fills GetSelection() as the user clicks, then calls
// the operations. Every operation answers false, making no command, when it
// has nothing to work on (empty selection or copy list). GUI thread only.
#pragma once

#include "document/SelectionCommand.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <vector>

class BookDocument;
class BookNode;
class BookRoot;
class Command;
class CompoundCommand;
class ElementContainer;
class FacingPages;
class FrameSet;
class GraphicsElement;
class Graphic;
class ImageElement;
class RotatedImageProxy;
class TextElement;
class wxColour;

// The bounding rectangle of the boxes' unrotated frames; a negative size for
// no boxes.
wxRect UnionOfElementRects(const std::vector<Element*>& elements);

// The position at which a box of this size has its centre (integer halves
// truncated) on the page (0, 0)-(page width, page height). Only the centre
// is kept on the page; a box may still stick out.
wxPoint ClampBoxToPage(const wxPoint& position, int width, int height, const wxSize& pageSize);

// True when the frames cannot take what the page holds: some box has
// content and there are fewer image frames than image boxes or fewer text
// frames than text boxes.
bool LayoutLacksFrames(const std::vector<Element*>& pageBoxes, const FrameSet* frames);

class BookEditor {
public:
    // The document is borrowed and outlives the editor.
    explicit BookEditor(BookDocument* document);
    // Empties the selection; the boxes belong to their containers.
    virtual ~BookEditor();

    BookEditor(const BookEditor&) = delete;
    BookEditor& operator=(const BookEditor&) = delete;

    // In the order the boxes were selected; the first entry is the first
    // selected box. Submitted selection commands refer to this list.
    ElementSelection& GetSelection() { return selection_; }
    BookDocument* GetDocument() const { return document_; }
    // The root of the document's book; null without document or book.
    BookRoot* GetBookRoot() const;

    wxRect GetSelectionBounds() const;
    // The bounding rectangle of the selected frames' centres, for snapping.
    wxRect GetCentreBounds() const;

    bool CanPaste() const;
    // Something was copied with CopyPageLayout.
    bool CanPastePageLayout() const;

    // The selection into the document's copy list, as boxes (no page origin).
    bool CopySelection();
    // All boxes of one page with the page's origin in container coordinates.
    bool CopyPageLayout(const std::vector<Element*>& boxes, const wxPoint& pageOrigin);

    // "Boxen löschen": deletes the selected boxes and empties the selection;
    // undo brings both back.
    bool DeleteSelection();
    // "Boxen einfügen": clones of the copy list into the container, kept on
    // the page. At (-1, -1) the clones keep the copied positions; otherwise
    // their common top-left corner comes under the device point. The clones
    // become the selection; the copy list stays for further pastes. A
    // container never drawn has no placement for the point: the clones then
    // keep the copied positions too.
    bool Paste(ElementContainer* container, const wxPoint& at, const wxSize& pageSize);
    // "Seitenlayout einfügen": deletes the boxes now on the page and puts
    // clones of the copied page there, moved from the copied page origin to
    // this one and not kept on the page. The selection stays as it is.
    bool PastePageLayout(ElementContainer* container, const wxPoint& pageOrigin,
                         const std::vector<Element*>& boxesOnPage);
    // Copies the selection and pastes it so that the group's top-left corner
    // lies (dx, dy) inches right of and below the first selected box. The
    // duplicate replaces the copy list.
    bool DuplicateSelection(const wxSize& pageSize, double dxInches, double dyInches);

    // Whether default box styles are held (read from the preferences when
    // not yet); writes them into the in-memory preferences.
    static bool LoadDefaultStyles();
    static void SaveDefaultStyles();

    // New boxes, kept on the page, become the only selected box and are
    // returned; the container owns them once the create command ran. Null
    // when the container is not editable. Text and image boxes take the
    // default styles when they are held; clip-art boxes never do.
    TextElement* NewTextBox(ElementContainer* container, const wxPoint& position,
                            const wxSize& size, int angle, const wxSize& pageSize);
    ImageElement* NewImageBox(ElementContainer* container, const wxPoint& position,
                              const wxSize& size, int angle, const wxSize& pageSize);
    GraphicsElement* NewGraphicBox(ElementContainer* container, Graphic* graphic,
                                   const wxPoint& position, const wxSize& size, int angle,
                                   const wxSize& pageSize);

    // Alignments of two or more selected boxes by their unrotated frames;
    // one box or none makes no command.
    bool AlignLeft();
    bool AlignRight();
    bool AlignTop();
    bool AlignBottom();
    bool CenterHorizontally();
    bool CenterVertically();

    // Stacking order: on top of or below every other box of the container.
    bool BringToFront(Element* element);
    bool SendToBack(Element* element);
    // By `delta` degrees from the box's angle now.
    bool Rotate(Element* element, int delta);

    // Box content, each one "Eigenschaften ändern" step. The text loses its
    // control characters and its tabs become blanks; a new picture resets
    // the crop to the picture's full width.
    bool SetBoxText(TextElement* box, const wxString& text);
    bool SetBoxImage(ImageElement* box, RotatedImageProxy* picture);
    bool RemoveBoxImage(ImageElement* box);

    // "Rahmen übertragen": the source's border colour and width onto every
    // target not on the spine. Submitted also when no target is left.
    bool TransferFrame(Element* source, const std::vector<Element*>& targets);
    // The same onto the text and image boxes of a page, a spread or the whole
    // book; with sameKindOnly onto boxes of the source's kind only.
    bool TransferFrameToPage(ElementContainer* page, Element* source, bool sameKindOnly);
    bool TransferFrameToSpread(FacingPages* spread, Element* source, bool sameKindOnly);
    bool TransferFrameToBook(BookRoot* root, Element* source, bool sameKindOnly);

    // "Layout ändern": the page's text and image boxes move, in list order,
    // into the frames of their kind (placed at the page origin, scaled by
    // the factors); frames left over get new empty boxes, boxes left over
    // are deleted. Clip-art boxes stay as they are. False, changing nothing,
    // for no frames at all.
    bool ChangeLayout(ElementContainer* page, const wxPoint& pageOrigin,
                      const std::vector<Element*>& pageBoxes, const FrameSet* frames,
                      double xScale, double yScale);
    // "Layout zentrieren": moves the page's boxes together so that their
    // union is centred on the container; nothing when it already is.
    bool CenterLayout(ElementContainer* page, const wxPoint& pageOrigin,
                      const std::vector<Element*>& pageBoxes);

    // Backgrounds, each one "Hintergrund ändern" step. A colour removes the
    // page's background picture (undo brings it back) and switches a
    // spanning picture of its spread off. With keepPictures, pages showing a
    // picture and spreads whose picture spans are left entirely alone.
    bool SetBackground(ElementContainer* page, const wxColour& colour);
    bool SetSpreadBackground(FacingPages* spread, const wxColour& colour);
    bool SetBackgroundForAll(BookRoot* root, const wxColour& colour, bool keepPictures);
    // The picture as the page's background, cut to the largest centred part
    // of the page's shape; a spanning picture of the spread is switched off.
    bool PlaceBackgroundImage(ElementContainer* page, RotatedImageProxy* picture);
    // "Hintergrundbild ändern": the page's background picture goes; a
    // spanning one goes from both pages and the spine.
    bool RemoveBackgroundImage(ElementContainer* page);
    bool RemoveSpreadBackgroundImage(FacingPages* spread);

protected:
    // Submits to the document's processor as an undo step.
    bool Submit(std::unique_ptr<Command> command);

private:
    // Pastes the copy list moved by `offset` document units.
    bool PasteWithOffset(ElementContainer* container, const wxSize& offset,
                         const wxSize& pageSize);
    // Puts a new box into the container as the only selected box.
    Element* AddNewBox(ElementContainer* container, std::unique_ptr<Element> box, int angle,
                       const wxSize& pageSize);
    // One compound moving every selected box to place(union, its frame).
    bool Align(const char* undoName,
               const std::function<wxPoint(const wxRect&, const wxRect&)>& place);
    bool TransferFrameToNode(BookNode* node, Element* source, bool sameKindOnly);
    // The commands that give one page or one spread a colour; with
    // keepPictures nothing for a page that shows a picture.
    void AddPageBackgroundCommands(ElementContainer* page, const wxColour& colour,
                                   CompoundCommand& compound, bool keepPictures);
    void AddSpreadBackgroundCommands(FacingPages* spread, const wxColour& colour,
                                     CompoundCommand& compound, bool keepPictures);
    // Empties the page's background picture.
    std::unique_ptr<Command> NewPropertiesCommand(ElementContainer* page);

    BookDocument* document_;
    ElementSelection selection_;
};
