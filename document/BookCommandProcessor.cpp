/*
 * Runs commands for wxWidgets' undo history and tells the document and its views about the
 * outcome. Submitting, redoing and undoing reach DoCommand or UndoCommand, and both end in
 * DocumentChanged.
 */
#include "document/BookCommandProcessor.h"

#include "document/AreasChangedHint.h"
#include "document/BookDocument.h"
#include "document/Command.h"
#include "document/MenuShortcuts.h"

BookCommandProcessor::BookCommandProcessor(BookDocument* document, int maxCommands)
    : wxCommandProcessor(maxCommands), document_(document)
{
    SetUndoAccelerator(ShortcutSuffix(wxID_UNDO));
    SetRedoAccelerator(ShortcutSuffix(wxID_REDO));
}

bool BookCommandProcessor::DoCommand(wxCommand& command)
{
    const bool done = command.Do();
    const auto* ours = dynamic_cast<Command*>(&command);
    // A plain wxCommand gives null here and counts only when it succeeded.
    if (done || (ours && ours->LeftPartialChange()))
        DocumentChanged(command);
    return done;
}

bool BookCommandProcessor::UndoCommand(wxCommand& command)
{
    const bool undone = command.Undo();
    if (undone)
        DocumentChanged(command);
    return undone;
}

void BookCommandProcessor::DocumentChanged(const wxCommand& command)
{
    document_->Modify(true);
    const auto* ours = dynamic_cast<const Command*>(&command);
    AreasChangedHint changed;
    // The hint lives on the stack, so views may read it only during the update. An answer of true
    // with no areas still sends the hint.
    if (ours && ours->GetChangedAreas(changed.GetAreas()))
        document_->UpdateAllViews(nullptr, &changed);
    else
        document_->UpdateAllViews();
}
