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

#include "editor/document/SelectionCommand.h"

#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class BookDocument;
class Command;
class ElementContainer;
class GraphicsElement;
class Graphic;
class ImageElement;
class TextElement;

// The bounding rectangle of the boxes' unrotated frames; a negative size for
// no boxes.
wxRect UnionOfElementRects(const std::vector<Element*>& elements);

// The position at which a box of this size has its centre (integer halves
// truncated) on the page (0, 0)-(page width, page height). Only the centre
// is kept on the page; a box may still stick out.
wxPoint ClampBoxToPage(const wxPoint& position, int width, int height, const wxSize& pageSize);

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
    // become the selection; the copy list stays for further pastes.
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

    // New boxes, kept on the page, become the only selected box and are
    // returned; the container owns them once the create command ran. Null
    // when the container is not editable.
    TextElement* NewTextBox(ElementContainer* container, const wxPoint& position,
                            const wxSize& size, int angle, const wxSize& pageSize);
    ImageElement* NewImageBox(ElementContainer* container, const wxPoint& position,
                              const wxSize& size, int angle, const wxSize& pageSize);
    GraphicsElement* NewGraphicBox(ElementContainer* container, Graphic* graphic,
                                   const wxPoint& position, const wxSize& size, int angle,
                                   const wxSize& pageSize);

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

    BookDocument* document_;
    ElementSelection selection_;
};
