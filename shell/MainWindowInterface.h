// What the book document and the views ask of the main window, declared here
// so that they can call it without linking the window: the main window
// implements it and start-up hands it to the Application; tests install a
// fake that records the calls.
#pragma once

class BookDocument;
class wxFrame;

class MainWindowInterface {
public:
    virtual ~MainWindowInterface() = default;

    // The document made or loaded its book: make its product kind's work
    // mode current and rebuild the views from it.
    virtual void AttachDocument(BookDocument* document) = 0;
    // The document's contents went; forget the document when it is the
    // attached one.
    virtual void DetachDocument(BookDocument* document) = 0;
    // The frame title after a save: the document's title and the
    // application name.
    virtual void UpdateTitle() = 0;
    // Boxes changed: hand the book's picture list to the image choosers.
    virtual void UpdateUsedImageMarks(BookDocument* document) = 0;
    // The page count changed: first page, product line anew.
    virtual void ShowProductInfo(BookDocument* document) = 0;
    // Switch to the page editor at the page index.
    virtual void EditPage(int page) = 0;
    // The window itself: parent of dialogs and message boxes.
    virtual wxFrame* GetFrame() = 0;
};
