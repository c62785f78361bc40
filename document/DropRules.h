// What a drag from a chooser becomes when it is dropped on the editor's
// page: which box or page it changes and how, or why it is refused, decided
// without a window. The editor view finds what lies under the drop point,
// asks these rules, shows the refusal or asks the question the decision
// carries, and carries the change out through the book editor as one undo
// step.
//
// Use: DropRules rules(book, site); then Picture, Layout, Background,
// TemplateBackground or Text with the payload's text (the drag payload's
// kinds 2, 3, 4 and 6; no chooser drags texts). A template background's
// package must be present before its picture is made (MakePicture) and
// placed. GUI thread; nothing here shows anything.
#pragma once

#include "document/SelectionCommand.h"
#include "foundation/RefPtr.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class Book;
class ElementContainer;
class FrameSet;
class ImageElement;
class PrintableArea;
class RotatedImageProxy;
class TextElement;
class VisibleBookNode;

// What lies under a drop point, as the view that shows the node finds it.
struct DropSite {
    // The node the view shows, or null.
    PrintableArea* node = nullptr;
    // The node's hit result at the point: a box, a page, the spine, or null.
    VisibleBookNode* hit = nullptr;
    // The page at the point whatever box lies there: layouts go to pages.
    ElementContainer* page = nullptr;
    // The view shows the node turned by 180 degrees.
    bool upsideDown = false;
    // Appends the boxes lying on a page of the node and answers the page's
    // offset in the node's box container.
    std::function<wxPoint(ElementContainer* page, ElementSelection& boxes)> collectPageBoxes;
};

// What a drop becomes.
struct DropDecision {
    enum Change {
        kRefused,            // nothing changes
        kBoxPicture,         // `picture` fills the image box `imageBox`
        kBackgroundPicture,  // `picture` becomes `page`'s background
        kTemplateBackground, // the template's picture at `path` becomes `page`'s
                             // background once its package is present
        kBackgroundColour,   // `colour` becomes `page`'s background
        kLayout,             // `frames` rearrange `boxes` in `container`
        kBoxText,            // `text` fills the text box `textBox`
    };
    Change change = kRefused;
    // Why the drop is refused, for the user; empty where nothing needs
    // saying (a kind no chooser sends, a file that is no picture, a name the
    // format does not know).
    wxString refusal;
    // Asked before the change; anything but Yes refuses the drop.
    wxString question;

    ImageElement* imageBox = nullptr;
    TextElement* textBox = nullptr;
    ElementContainer* page = nullptr;
    RefPtr<RotatedImageProxy> picture;
    wxString path;
    wxColour colour;
    wxString text;
    // A layout: the page's boxes and the page's offset in the node's box
    // container, and the scale of the frames (an inner page's frames on a
    // cover page).
    ElementContainer* container = nullptr;
    const FrameSet* frames = nullptr;
    ElementSelection boxes;
    wxPoint origin;
    double xScale = 1.0;
    double yScale = 1.0;
};

class DropRules {
public:
    // The rules of a drop on `book` (null: nothing can be dropped) at `site`.
    DropRules(Book* book, DropSite site);

    // A picture file at `path`: into an image box, or behind a page that
    // takes backgrounds when it has the resolution the format asks for.
    DropDecision Picture(const wxString& path) const;
    // The format's content layout `name`, onto the page at the point.
    DropDecision Layout(const wxString& name) const;
    // The format's background `name` (a colour or a picture), behind a page.
    DropDecision Background(const wxString& name) const;
    // The template picture at `path`, behind a page.
    DropDecision TemplateBackground(const wxString& path) const;
    // A text into a text box.
    DropDecision Text(const wxString& text) const;

    // The book's picture of the file at `path`, known by `name`; when
    // `upright` and the view is turned, turned along so that it stands
    // upright on the page. Null without a book.
    RefPtr<RotatedImageProxy> MakePicture(const wxString& path, const wxString& name,
                                          bool upright) const;

private:
    Book* book_;
    DropSite site_;
};
