// The document's command processor: runs each submitted command, keeps the
// last ten for undo and redo, and after every command done or undone marks
// the document modified and updates all its views (so an undo after a save
// makes the document unsaved again), telling them which areas changed
// (AreasChangedHint) when the command can say. A command that failed but
// left part of its change in the model (a group whose first members ran)
// also marks the document modified and updates the views; it is not kept.
//
// Menu labels read wx's undo or redo wording, the command's undo name and
// the key of the main window's undo or redo (MenuShortcuts.h).
#pragma once

#include <wx/cmdproc.h>

class BookDocument;

class BookCommandProcessor : public wxCommandProcessor {
public:
    // The document is borrowed; it owns the processor.
    BookCommandProcessor(BookDocument* document, int maxCommands);

protected:
    bool DoCommand(wxCommand& command) override;
    bool UndoCommand(wxCommand& command) override;

private:
    void DocumentChanged(const wxCommand& command);

    BookDocument* document_;
};
