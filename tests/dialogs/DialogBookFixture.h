// The set-up of the element dialog tests: a demo photo book ("A4 hoch",
// "Hardcover", 24 pages, 300 dpi) from the application's book factory in a
// document with its command processor, and a recorder that answers every
// message box no test scripted, so nothing waits for a user.
#pragma once

#include "document/BookDocument.h"
#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>

class BookPage;
class Command;
class Spine;
class wxCommandProcessor;
class wxWindow;

class DialogBookFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Book* GetBook() { return document_.GetBook(); }
    // The first page of the first inner spread.
    BookPage* Page();
    Spine* GetSpine();
    // Submits the command to the document's processor; fails the test when
    // it does not run.
    void Submit(std::unique_ptr<Command> command);

    // A click on the dialog's control `id`, as the control sends it.
    static void PressButton(wxWindow* dialog, int id);
    // A typed change of the number field `id`, as the field reports it.
    static void SpinField(wxWindow* dialog, int id, int value);

    MessageBoxRecorder unscriptedBoxes_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
};
