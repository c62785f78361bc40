// The dialogs the editor opens: a double click on a box or a page, and the
// background colour with its page-range question. Dialogs are answered by
// script and colours by a picker of the test; after OK exactly one undo
// step is recorded, after Cancel none.
#include "dialogs/ColourPick.h"
#include "dialogs/SelectPageDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "editor/CoverNavigation.h"
#include "editor/EditLayoutView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/DefaultBoxStyles.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ClipArtGraphics.h"
#include "model/ElementContainer.h"
#include "model/FacingCoverPages.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "tests/support/DocumentFixture.h"
#include "tests/editor/EditorViewFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/radiobut.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editordialogs_test {

// Answers every colour question with `answer` (invalid: cancelled) and keeps
// the colours the questions started from.
class ScriptedColour {
public:
    // The picker is replaced from here until the destructor runs, so the object has to be in scope
    // while the view is asked for a colour.
    explicit ScriptedColour(const wxColour& answer)
    {
        // The picker holds `this` and its own copy of `answer`. The starting colour is noted
        // before answering, so a cancelled question counts in `asked` too.
        previous_ = SetColourPickerForTesting([this, answer](wxWindow*, const wxColour& initial) {
            asked.push_back(initial);
            return answer;
        });
    }
    ~ScriptedColour() { SetColourPickerForTesting(previous_); }
    // A copy would put the previous picker back a second time, while the installed one still wrote
    // to the first object's list.
    ScriptedColour(const ScriptedColour&) = delete;
    ScriptedColour& operator=(const ScriptedColour&) = delete;

    std::vector<wxColour> asked;

private:
    ColourPicker previous_;
};

// Answers the editor's dialogs and keeps their titles in order.
class DialogScript {
public:
    // The next dialog ends with `code`.
    void Answer(int code)
    {
        // The title is read while the dialog still exists. The script holds `this`, so the
        // DialogScript must outlive the call that opens the dialog.
        dialogs_.Add([this, code](wxDialog* dialog) {
            titles.push_back(dialog->GetTitle());
            return code;
        });
    }
    // The next dialog gets its radio button `id` picked and is confirmed.
    void Choose(int id)
    {
        dialogs_.Add([this, id](wxDialog* dialog) {
            titles.push_back(dialog->GetTitle());
            // The cast gives null both when the dialog has no window with this id and when that
            // window is no radio button. Cancelling then makes the test fail on its results
            // instead of crashing.
            auto* radio = wxDynamicCast(dialog->FindWindow(id), wxRadioButton);
            if (!radio)
                return int(wxID_CANCEL);
            radio->SetValue(true);
            return int(wxID_OK);
        });
    }
    // Every dialog met, scripted or not.
    size_t Met() const { return dialogs_.Seen().size(); }

    // Holds scripted dialogs only: one that no script answers raises Met() but adds no title.
    std::vector<wxString> titles;

private:
    ScriptedDialogs dialogs_;
};

using Titles = std::vector<wxString>;

// Differs from the colours the pages are given beforehand, (250, 250, 250) and (1, 2, 3), so
// finding it on a page proves the answer was applied.
const wxColour kChosen(12, 140, 200);

class EditorDialogsTest : public EditorViewFixture {
protected:
    // Writes the photo to disk on the first call only; `picturePath_` being filled marks that as
    // done. Each call makes a new proxy for that same file.
    RefPtr<RotatedImageProxy> Picture()
    {
        if (picturePath_.empty()) {
            const std::string jpeg = fixtures::MakeJpeg(600, 400);
            picturePath_ = dir_.WxFile("photo.jpg");
            wxFFile file(picturePath_, "wb");
            EXPECT_TRUE(file.IsOpened());
            EXPECT_EQ(jpeg.size(), file.Write(jpeg.data(), jpeg.size()));
        }
        return MakeRef<RotatedImageProxy>(document_.GetBook()->CreateImageProxy(picturePath_, picturePath_));
    }
    BookRoot* Root() { return document_.GetBook()->GetRoot(); }
    wxString LastStepName() const
    {
        // Without a current command, as before the first step, the name is empty and matches none
        // of the expected ones.
        wxCommand* command = processor_->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }
    void DoubleClick(Element* box)
    {
        // The caller may have added the box a moment ago, so the page is drawn again before the
        // click is aimed at it.
        Draw();
        Selection() = {box};
        Send(wxEVT_LEFT_DCLICK, At(box, 0.5, 0.5));
    }

    ScopedTempDir dir_;
    wxString picturePath_;
};

// Three kinds of box with two answers each make six runs on one document. Every run adds its own
// box and compares the undo steps with its own starting count.
TEST_F(EditorDialogsTest, ADoubleClickOpensTheBoxDialogAndOkIsOneStep)
{
    struct Case {
        const char* name;
        // A function rather than a finished box, because each kind is needed twice: once to cancel
        // and once to confirm.
        std::function<Element*()> make;
        const char* dialog;
    };
    const std::vector<Case> cases = {
        {"text",
         [this] { return AddText({Mm(40), Mm(60), Mm(80), Mm(30)}); },
         "Text bearbeiten"},
        {"picture",
         [this] {
             auto box = std::make_unique<ImageElement>(Root(), Mm(40), Mm(60), Mm(80), Mm(60));
             box->GetReference().SetSource(Picture());
             return Add(std::move(box));
         },
         "Bild bearbeiten"},
        {"clip art",
         [this] {
             auto box = std::make_unique<GraphicsElement>(Root(), Mm(40), Mm(60), Mm(60), Mm(60));
             box->SetGraphic(GetSharedGraphic(L"stern"));
             return Add(std::move(box));
         },
         "Clipart bearbeiten"},
    };
    for (const Case& c : cases) {
        for (int answer : {wxID_CANCEL, wxID_OK}) {
            SCOPED_TRACE(std::string(c.name) + (answer == wxID_OK ? " OK" : " Cancel"));
            Element* box = c.make();
            // Switched on anew in each run, so that the check at the end shows the double click
            // switched the hints off, whichever way the dialog ended.
            view_->SetHintsOn(true);
            // Counted after the box was added, so a step recorded by adding it cannot be mistaken
            // for the dialog's. With 2 steps here, OK must lead to 3 and Cancel leave 2.
            const size_t before = UndoSteps();
            DialogScript dialogs;
            dialogs.Answer(answer);
            DoubleClick(box);
            // Has to stop the test on failure: with no dialog met, `titles` would be empty and
            // front() undefined.
            ASSERT_EQ(1u, dialogs.Met());
            EXPECT_TRUE(dialogs.titles.front().StartsWith(c.dialog)) << dialogs.titles.front();
            EXPECT_EQ(before + (answer == wxID_OK ? 1 : 0), UndoSteps());
            if (answer == wxID_OK) {
                // The text holds an umlaut, so it is decoded as UTF-8 explicitly; a plain narrow
                // literal would be read in the current locale's encoding.
                EXPECT_EQ(wxString::FromUTF8("Eigenschaften ändern"), LastStepName());
            }
            EXPECT_FALSE(view_->GetHintsOn());
        }
    }
}

// The size goes from the edited box through the confirmed dialog into the shared default styles,
// and from there into a new box that was never in the book.
TEST_F(EditorDialogsTest, AConfirmedTextDialogTeachesTheTextStyle)
{
    auto* box = static_cast<TextElement*>(AddText({Mm(40), Mm(60), Mm(80), Mm(30)}));
    box->GetTextBlock().SetText("Hallo");
    ASSERT_TRUE(box->SetFontFace(box->GetFontFace(), 37, box->GetFontStyle(), box->GetFontWeight()));
    const int edited = box->GetFontSize();
    // A new box must not have this size by itself, or the comparison at the end would hold without
    // anything being learned.
    ASSERT_NE(TextElement(Root(), 0, 0, Mm(50), Mm(20)).GetFontSize(), edited);
    // The styles are shared beyond this test. They are cleared here so that nothing learned
    // earlier counts, and again at the end so that later tests don't inherit the size.
    DefaultBoxStyles::Get().Forget();
    {
        DialogScript dialogs;
        dialogs.Answer(wxID_OK);
        DoubleClick(box);
    }
    TextElement fresh(Root(), 0, 0, Mm(50), Mm(20));
    DefaultBoxStyles::Get().ApplyText(fresh);
    EXPECT_EQ(edited, fresh.GetFontSize());
    DefaultBoxStyles::Get().Forget();
}

TEST_F(EditorDialogsTest, APageOpensItsPictureOrItsColour)
{
    // With a background picture: the picture dialog of the background.
    ASSERT_TRUE(page_->SetBackgroundImage(Picture().get()));
    {
        DialogScript dialogs;
        dialogs.Answer(wxID_OK);
        // The page is handed to the view directly, without a click, so no box on it can come in
        // between.
        EXPECT_TRUE(view_->EditElement(page_));
        ASSERT_EQ(1u, dialogs.Met());
        EXPECT_TRUE(dialogs.titles.front().StartsWith("Bild bearbeiten")) << dialogs.titles.front();
        EXPECT_EQ(1u, UndoSteps());
        EXPECT_EQ(wxString::FromUTF8("Hintergrundbild ändern"), LastStepName());
    }

    // Without one: the colour, starting from the page's, then the range.
    ElementContainer* plain = Root()->GetPage(4);
    ASSERT_NE(nullptr, plain);
    // Set on the model itself, not through the editor, so it is no undo step; the total at the end
    // is the picture's step plus the colour's.
    plain->SetBackgroundColour(wxColour(1, 2, 3));
    ScriptedColour colour(kChosen);
    DialogScript dialogs;
    // Only the range question needs a script here, since the colour question goes to the picker
    // and never shows up among the dialogs.
    dialogs.Choose(SelectPageRangeDialog::kThisPageId);
    EXPECT_TRUE(view_->EditElement(plain));
    EXPECT_EQ(std::vector<wxColour>{wxColour(1, 2, 3)}, colour.asked);
    EXPECT_EQ(Titles{"Hintergrundfarbe"}, dialogs.titles);
    EXPECT_EQ(kChosen, plain->GetBackgroundColour());
    EXPECT_EQ(2u, UndoSteps());
}

// All four ranges start from the same left page of spread 1, which must be coloured each time; the
// table tells what else changes.
TEST_F(EditorDialogsTest, EachRangeColoursThePagesItNames)
{
    // The page and its partner in the second spread; a page with a picture
    // and a plain one further on.
    struct Case {
        int id;
        // Undo steps the range adds. Colouring the pages without a picture is expected to take
        // two, the other ranges one.
        size_t steps;
        bool partner;
        bool plainPage;
        bool picturePage; // whether its picture is gone
    };
    const std::vector<Case> cases = {
        {SelectPageRangeDialog::kThisPageId, 1, false, false, false},
        {SelectPageRangeDialog::kThisSpreadId, 1, true, false, false},
        {SelectPageRangeDialog::kPagesWithoutPictureId, 2, true, true, false},
        {SelectPageRangeDialog::kAllPagesId, 1, true, true, true},
    };
    // The highest spread used below has index 4, so at least five are needed.
    ASSERT_GT(Root()->GetSpreadCount(), 4u);
    ElementContainer* page = Root()->GetSpread(1)->GetLeftPage();
    ElementContainer* partner = Root()->GetSpread(1)->GetRightPage();
    ElementContainer* picturePage = Root()->GetSpread(3)->GetLeftPage();
    ElementContainer* plainPage = Root()->GetSpread(4)->GetRightPage();
    ASSERT_TRUE(page && partner && picturePage && plainPage);
    const wxColour start(250, 250, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The runs share one book, so colours left by the previous range are reset first;
        // otherwise a page coloured earlier would pass for one coloured now.
        for (ElementContainer* p : {page, partner, plainPage, picturePage})
            p->SetBackgroundColour(start);
        ASSERT_TRUE(picturePage->SetBackgroundImage(Picture().get()));
        // Makes sure there is a picture to lose, so an empty background element after the run is
        // the work of the range.
        ASSERT_FALSE(picturePage->GetBackgroundElement()->IsEmpty());
        const size_t before = UndoSteps();

        ScriptedColour colour(kChosen);
        DialogScript dialogs;
        dialogs.Choose(c.id);
        view_->EditBackgroundColour(page);
        ASSERT_EQ(Titles{"Hintergrundfarbe"}, dialogs.titles);
        EXPECT_EQ(before + c.steps, UndoSteps());
        EXPECT_EQ(wxString::FromUTF8("Hintergrund ändern"), LastStepName());
        EXPECT_EQ(kChosen, page->GetBackgroundColour());
        EXPECT_EQ(c.partner ? kChosen : start, partner->GetBackgroundColour());
        EXPECT_EQ(c.plainPage ? kChosen : start, plainPage->GetBackgroundColour());
        // The background element itself is expected to remain when its picture goes; it only
        // becomes empty.
        EXPECT_EQ(c.picturePage, picturePage->GetBackgroundElement()->IsEmpty());
    }
}

TEST_F(EditorDialogsTest, CancellingEitherQuestionChangesNothing)
{
    ElementContainer* page = Root()->GetSpread(1)->GetLeftPage();
    page->SetBackgroundColour(wxColour(250, 250, 250));
    {
        // Braces are needed: with parentheses around `wxColour()` the line would declare a
        // function instead of an object.
        ScriptedColour colour{wxColour()};
        DialogScript dialogs;
        view_->EditBackgroundColour(page);
        EXPECT_EQ(1u, colour.asked.size());
        // Met() counts unscripted dialogs as well, so zero proves that the range question was not
        // reached after the colour was cancelled.
        EXPECT_EQ(0u, dialogs.Met());
    }
    {
        ScriptedColour colour(kChosen);
        DialogScript dialogs;
        dialogs.Answer(wxID_CANCEL);
        view_->EditBackgroundColour(page);
        EXPECT_EQ(Titles{"Hintergrundfarbe"}, dialogs.titles);
    }
    EXPECT_EQ(wxColour(250, 250, 250), page->GetBackgroundColour());
    // Checked once for both halves, as they work on the same page and the same history.
    EXPECT_EQ(0u, UndoSteps());
}

TEST_F(EditorDialogsTest, TheSinglePageEditorColoursItsPageWithoutAsking)
{
    page_->SetBackgroundColour(wxColour(250, 250, 250));
    ScriptedColour colour(kChosen);
    DialogScript dialogs;
    dialogs.Choose(SelectPageRangeDialog::kThisPageId);
    view_->ChooseBackgroundColour();
    // A single title means that only the range question came up and none about which page to
    // colour.
    EXPECT_EQ(Titles{"Hintergrundfarbe"}, dialogs.titles);
    EXPECT_EQ(kChosen, page_->GetBackgroundColour());
    EXPECT_EQ(1u, UndoSteps());
}

// The cover spread of the photo book in its spread editor.
class CoverDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        // The fixture gives up ownership with release() and the document receives the bare
        // pointer.
        document_.SetBook(MakePhotoBook().release());
        auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document_));
        stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
        view_ = std::make_unique<EditLayoutView>(stack);
        auto* navigation = new CoverNavigation(document_.GetBook());
        navigation->SetView(0);
        view_->SetNavigation(navigation);
        cover_ = dynamic_cast<FacingCoverPages*>(view_->GetCurrentNode());
        // The cast yields null if the current node is no cover spread. A fatal failure in SetUp
        // keeps the test body from running, so the tests can use `cover_` unchecked.
        ASSERT_NE(nullptr, cover_);
        ASSERT_TRUE(cover_->GetLeftPage() && cover_->GetRightPage() && cover_->GetSpine());
        const std::vector<ElementContainer*> sides = {cover_->GetLeftPage(), cover_->GetRightPage(),
                                                      cover_->GetSpine()};
        for (ElementContainer* page : sides) {
            page->SetEditable(true);
            page->SetBackgroundColour(wxColour(250, 250, 250));
        }
        wxBitmap bitmap(1600, 1000);
        wxMemoryDC dc(bitmap);
        // Drawn once into memory, so the cover has been laid out on a canvas before a test uses
        // the view.
        view_->DrawPage(&dc, wxRect(0, 0, 1600, 1000));
    }

    DocumentFixture fixture_;
    // Declared before the view, so it is destroyed after it; the view works on this document's
    // book to the end. `cover_` points into that book.
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
    std::unique_ptr<EditLayoutView> view_;
    FacingCoverPages* cover_ = nullptr;
};

TEST_F(CoverDialogsTest, ThePageQuestionPicksWhatTheColourGoesTo)
{
    struct Case {
        int id;
        std::function<ElementContainer*(FacingCoverPages*)> coloured;
    };
    const std::vector<Case> cases = {
        {SelectPageDialog::kBackOrLeftId, [](FacingCoverPages* c) { return c->GetLeftPage(); }},
        {SelectPageDialog::kFrontOrRightId, [](FacingCoverPages* c) { return c->GetRightPage(); }},
        {SelectPageDialog::kSpineId, [](FacingCoverPages* c) -> ElementContainer* { return c->GetSpine(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ElementContainer* target = c.coloured(cover_);
        target->SetBackgroundColour(wxColour(250, 250, 250));
        ScriptedColour colour(kChosen);
        DialogScript dialogs;
        dialogs.Choose(c.id);
        // Scripts are used in the order added: first which side of the cover, then which range.
        // Both dialogs bear the same title, so their order shows only in the result.
        dialogs.Choose(SelectPageRangeDialog::kThisPageId);
        view_->ChooseBackgroundColour();
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((Titles{"Hintergrundfarbe", "Hintergrundfarbe"}), dialogs.titles);
        EXPECT_EQ(kChosen, target->GetBackgroundColour());
    }
    // The history starts empty for this test and each of the three runs adds one step, so three
    // are expected.
    EXPECT_EQ(cases.size(), processor_->GetCommands().GetCount());

    // A cancelled page question asks for no colour.
    ScriptedColour colour(kChosen);
    DialogScript dialogs;
    dialogs.Answer(wxID_CANCEL);
    view_->ChooseBackgroundColour();
    EXPECT_TRUE(colour.asked.empty());
    EXPECT_EQ(cases.size(), processor_->GetCommands().GetCount());
}

TEST_F(CoverDialogsTest, TheSpineAsksForItsColour)
{
    Spine* spine = cover_->GetSpine();
    ScriptedColour colour(kChosen);
    DialogScript dialogs;
    dialogs.Choose(SelectPageRangeDialog::kThisPageId);
    // The spine is named directly, so no question about the side comes first and one scripted
    // answer is enough.
    EXPECT_TRUE(view_->EditElement(spine));
    EXPECT_EQ(std::vector<wxColour>{wxColour(250, 250, 250)}, colour.asked);
    EXPECT_EQ(kChosen, spine->GetBackgroundColour());
    EXPECT_EQ(1u, processor_->GetCommands().GetCount());
}

} // namespace editordialogs_test
