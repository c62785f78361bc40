/*
 * Tests when commands run and revert, alone, as members of a CompoundCommand and through a
 * document's command processor. LoggingCommand writes its Apply and Revert calls to a log owned by
 * the test, and Join turns that log into one string, so a single comparison covers both the order
 * and the number of calls. The last test uses a TransformCommand on a real text box instead and
 * follows the box's position through submit, undo and redo.
 */
#include "document/BookCommandProcessor.h"
#include "document/BookDocument.h"
#include "document/CompoundCommand.h"
#include "document/TransformCommand.h"
#include "model/BookPage.h"
#include "model/TextElement.h"

#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A member that logs "+name" when applied and "-name" when reverted, and
// succeeds as told.
class LoggingCommand : public Command {
public:
    // The log is borrowed and must outlive the command. The base class is initialised first, so it
    // reads name before the move empties it.
    LoggingCommand(std::string name, bool succeeds, std::vector<std::string>* log)
        : Command(wxString::FromUTF8(name)), name_(std::move(name)), succeeds_(succeeds),
          log_(log)
    {
    }

protected:
    // The entry is written before the result is returned, so a failed attempt shows up in the log
    // as well.
    bool Apply() override
    {
        log_->push_back("+" + name_);
        return succeeds_;
    }
    bool Revert() override
    {
        log_->push_back("-" + name_);
        return true;
    }

private:
    std::string name_;
    bool succeeds_;
    std::vector<std::string>* log_;
};

// Entries are separated by one space with none in front: "+a" and "-a" give "+a -a", and an empty
// log gives "".
std::string Join(const std::vector<std::string>& log)
{
    std::string text;
    for (const std::string& entry : log)
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

TEST(CommandFrameworkTest, GroupsRunTheirMembersInOrderAndStopAtTheFirstFailure)
{
    // The log is not cleared between the steps, so each expected string repeats the one before it
    // and adds the new calls.
    struct Case {
        const char* name;
        std::vector<bool> members; // each member's Apply result
        bool done;
        const char* doLog;   // after Do
        const char* undoLog; // after a following Undo
        const char* redoLog; // after a following Do
    };
    const Case kCases[] = {
        {"empty", {}, true, "", "", ""},
        {"all succeed", {true, true, true}, true, "+a +b +c", "+a +b +c -c -b -a",
         "+a +b +c -c -b -a +a +b +c"},
        // The first member stays applied and done, the third never runs, and
        // the group is not done, so its undo does nothing.
        {"second fails", {true, false, true}, false, "+a +b", "+a +b", "+a +b +b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        CompoundCommand group("Gruppe");
        // The group owns its members once they are added; these plain pointers only serve to query
        // them while the group lives.
        std::vector<Command*> members;
        char name = 'a';
        for (bool succeeds : c.members) {
            auto member = std::make_unique<LoggingCommand>(std::string(1, name++), succeeds, &log);
            members.push_back(member.get());
            EXPECT_TRUE(group.Add(std::move(member)));
        }
        EXPECT_EQ(group.Do(), c.done);
        EXPECT_EQ(group.IsDone(), c.done);
        EXPECT_EQ(Join(log), c.doLog);
        EXPECT_EQ(group.LeftPartialChange(), !c.done);
        // These indexes fit a failing case with at least three members whose second one fails; a
        // new failing case of another shape needs other checks.
        if (!c.done) {
            EXPECT_TRUE(members[0]->IsDone());
            EXPECT_FALSE(members[1]->IsDone());
            EXPECT_FALSE(members[2]->IsDone());
        }
        EXPECT_EQ(group.Undo(), c.done);
        EXPECT_EQ(Join(log), c.undoLog);
        // In the failing case "a" is still done and is passed over, so only "b" is tried again,
        // which adds a single "+b".
        group.Do();
        EXPECT_EQ(Join(log), c.redoLog);
    }
}

TEST(CommandFrameworkTest, DoneGroupTakesNoMoreMembers)
{
    std::vector<std::string> log;
    CompoundCommand group("Gruppe");
    // A group without members still counts as done after Do, which is enough to close it to Add
    // and to make CanUndo true.
    ASSERT_TRUE(group.Do());
    std::unique_ptr<Command> late = std::make_unique<LoggingCommand>("spät", true, &log);
    EXPECT_FALSE(group.Add(late));
    EXPECT_NE(late, nullptr); // still the caller's
    EXPECT_TRUE(group.GetCommands().empty());
    EXPECT_EQ(group.GetName(), "Gruppe");
    EXPECT_TRUE(group.CanUndo());
}

TEST(CommandFrameworkTest, CommandsRunOnceEachWay)
{
    std::vector<std::string> log;
    LoggingCommand command("x", true, &log);
    EXPECT_FALSE(command.Undo()); // not done: nothing to revert
    EXPECT_TRUE(command.Do());
    EXPECT_TRUE(command.Do()); // done already: Apply does not run again
    EXPECT_TRUE(command.Undo());
    EXPECT_FALSE(command.Undo());
    // Five calls leave two entries. A repeated Do reports success without running, whereas an Undo
    // with nothing to revert reports failure.
    EXPECT_EQ(Join(log), "+x -x");
}

TEST(CommandFrameworkTest, CommandBuiltDoneChangesNothingWhenSubmitted)
{
    DocumentFixture fixture;
    RefPtr<Book> book = MakePhotoBook();
    BookDocument document;
    document.SetBook(book.release());
    BookPage* page = document.GetBook()->GetRoot()->GetPage(1);
    auto* box = static_cast<TextElement*>(
        page->AddElement(std::make_unique<TextElement>(page->GetRoot(), 10, 10, 300, 200)));
    // The user dragged the box already.
    box->SetPosition(wxPoint(50, 60));
    // A document template would normally install the processor; this document is built directly,
    // so the test does it by hand.
    wxCommandProcessor* processor = document.OnCreateCommandProcessor();
    document.SetCommandProcessor(processor);

    // The old position and size come before the new ones, and the processor takes ownership of the
    // command. The box already stands at (50, 60), so submitting must leave it there, and undo can
    // reach (10, 10) only through the values passed here.
    ASSERT_TRUE(processor->Submit(new TransformCommand(&document, box, wxPoint(10, 10),
                                                       wxSize(300, 200), wxPoint(50, 60),
                                                       wxSize(300, 200))));
    EXPECT_EQ(box->GetPosition(), wxPoint(50, 60));
    // The document must count as modified even though submitting moved nothing.
    EXPECT_TRUE(document.IsModified());
    ASSERT_TRUE(processor->Undo());
    EXPECT_EQ(box->GetPosition(), wxPoint(10, 10));
    ASSERT_TRUE(processor->Redo());
    EXPECT_EQ(box->GetPosition(), wxPoint(50, 60));
    EXPECT_EQ(processor->GetUndoMenuLabel(),
              wxString(L"&Undo Box Verschieben/Größe ändern\tCtrl+Z"));
}

} // namespace
