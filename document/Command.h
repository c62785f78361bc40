// The base of every undoable change the editor makes to a book: a toolkit
// command whose change runs at most once each way. Do applies the change
// unless it is already in the model; Undo reverts it only while it is.
//
// A command may be built already done, for a change the user made live (a
// box dragged to its place): submitting it records the change for undo
// without applying it twice, and a later redo applies it.
//
// Subclasses implement Apply and Revert; nothing but Do and Undo calls them.
// Commands are made, run and deleted on the GUI thread, by the document's
// command processor, which owns every command submitted to it.
#pragma once

#include <wx/cmdproc.h>
#include <wx/string.h>

#include <vector>

class PrintableArea;

class Command : public wxCommand {
public:
    explicit Command(const wxString& name);

    // True at once when done; else Apply, and done when it succeeded.
    bool Do() override;
    // False at once when not done; else Revert, and not done when it
    // succeeded.
    bool Undo() override;
    bool CanUndo() const override { return true; }
    wxString GetName() const override { return wxCommand::GetName(); }

    bool IsDone() const { return done_; }
    // Whether a Do that failed still left part of its change in the model;
    // the processor then marks the document modified all the same.
    virtual bool LeftPartialChange() const { return false; }
    // Appends the areas (pages, the spine, spreads) whose drawing the last
    // Do or Undo may have changed; an area may come more than once. False
    // when the command cannot say, and then anything may have changed: the
    // default. The processor tells the views (AreasChangedHint).
    virtual bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const;

protected:
    virtual bool Apply() = 0;
    virtual bool Revert() = 0;

    // For constructors that build the command already done.
    void MarkDone() { done_ = true; }

private:
    bool done_ = false;
};
