/*
 * Runs commands for the undo history and, after each one that changed the document, marks it
 * modified and refreshes its views. Redo also comes through DoCommand.
 */
#include "editor/document/BookCommandProcessor.h"

#include "editor/document/BookDocument.h"
#include "editor/document/Command.h"
#include "foundation/MenuShortcuts.h"

BookCommandProcessor::BookCommandProcessor(BookDocument* document, int maxCommands)
    : wxCommandProcessor(maxCommands), document_(document)
{
    SetUndoAccelerator(ShortcutSuffix(wxID_UNDO));
    SetRedoAccelerator(ShortcutSuffix(wxID_REDO));
}

bool BookCommandProcessor::DoCommand(wxCommand& command)
{
    const bool done = command.Do();
    // A command that failed halfway still counts as a change, or the views would go on showing the
    // old state.
    const auto* ours = dynamic_cast<Command*>(&command);
    if (done || (ours && ours->LeftPartialChange()))
        DocumentChanged();
    return done;
}

bool BookCommandProcessor::UndoCommand(wxCommand& command)
{
    const bool undone = command.Undo();
    if (undone)
        DocumentChanged();
    return undone;
}

void BookCommandProcessor::DocumentChanged()
{
    document_->Modify(true);
    document_->UpdateAllViews();
}
