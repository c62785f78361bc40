/*
 * Builds a book and a document with a command processor before each test, and gives dialog tests
 * the means to act on them. SetUp hands the processor to the document before the book, and Submit
 * passes commands to that same processor, giving up their ownership. PressButton and SpinField
 * send a control's event straight to its handler, so the reaction has run when they return.
 */
#include "tests/dialogs/DialogBookFixture.h"

#include "shell/Application.h"
#include "document/Command.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "resources/PageLayout.h"

#include <wx/spinctrl.h>

void DialogBookFixture::SetUp()
{
    RefPtr<Book> book =
        GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->GetRoot()->GetPageLayout()->GetDpi(), 300u);
    processor_ = document_.OnCreateCommandProcessor();
    document_.SetCommandProcessor(processor_);
    document_.SetBook(book.release());
}

void DialogBookFixture::TearDown()
{
    // processor_ is still null when an assertion in SetUp ended it early, since TearDown runs even
    // then.
    if (processor_)
        processor_->ClearCommands();
}

BookPage* DialogBookFixture::Page()
{
    return GetBook()->GetRoot()->GetPage(1);
}

Spine* DialogBookFixture::GetSpine()
{
    return GetBook()->GetRoot()->GetSpine();
}

void DialogBookFixture::Submit(std::unique_ptr<Command> command)
{
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(processor_->Submit(command.release()));
}

void DialogBookFixture::PressButton(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void DialogBookFixture::SpinField(wxWindow* dialog, int id, int value)
{
    auto* field = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(field, nullptr) << "no number field " << id;
    field->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, id);
    event.SetEventObject(field);
    event.SetPosition(value);
    field->GetEventHandler()->ProcessEvent(event);
}
