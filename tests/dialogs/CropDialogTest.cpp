// The image and background dialog on photo books of the staged demo formats:
// what it shows when it opens, what its controls do to the crop box, and the
// one command it gives after OK.

#include "dialogs/CropDialog.h"

#include "shell/Application.h"
#include "controls/CustomButton.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/GuiStyle.h"
#include "dialogs/CropBox.h"
#include "document/BookDocument.h"
#include "document/Command.h"
#include "foundation/Arithmetic.h"
#include "foundation/ObjectDirectory.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingCoverPages.h"
#include "model/FacingPages.h"
#include "model/Spine.h"
#include "model/ImageElement.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/Gradient.h"
#include "render/RotatedImageProxy.h"
#include "render/Shape.h"
#include "resources/PageLayout.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/ffile.h>

namespace cropdialog_test {

// Holds a document with a real book and one 600 x 400 picture box on page 2. The tests change that
// element, open a dialog on it, work the controls through the helpers that send the toolkit's
// events, and let Submit run the resulting command on the book. The dialog is not run modally, so
// no user or event loop is needed.
class CropDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The picture is a real file, because the book's image proxy is made from a path. Its 3:2
        // proportions match those of the box below.
        const std::string jpeg = fixtures::MakeJpeg(600, 400);
        picturePath_ = dir_.WxFile("photo.jpg");
        wxFFile file(picturePath_, "wb");
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.Write(jpeg.data(), jpeg.size()) == jpeg.size());
        // Written data may stay in the stream's buffer until the file is closed, so this comes
        // before anything reads the picture.
        file.Close();

        // The processor is created and installed by hand. The tests keep the pointer to submit and
        // undo commands and to count them.
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
        ASSERT_TRUE(book);
        // The document takes over the reference and the local handle is empty afterwards, so from
        // here on the book is reached through the document.
        document_.SetBook(book.release());
        // This page shares its spread with another page, which the background tests depend on.
        // Page 0 does not.
        page_ = Root()->GetPage(2);
        auto box = std::make_unique<ImageElement>(Root(), 100, 100, 600, 400);
        box->GetReference().SetSource(Picture());
        // The page takes ownership of the box; the pointer kept here is borrowed and good only
        // while the page holds the element.
        element_ = static_cast<ImageElement*>(page_->AddElement(std::move(box)));
    }

    void TearDown() override
    {
        // Top-level windows are ended with Destroy, not delete, because the toolkit may still have
        // events for them and deletes them later from its pending list.
        if (dialog_)
            dialog_->Destroy();
    }

    BookRoot* Root() { return document_.GetBook()->GetRoot(); }
    RefPtr<RotatedImageProxy> Picture()
    {
        // Makes a new rotated proxy on each call, so two pages given a background do not start
        // from the same object.
        return MakeRef<RotatedImageProxy>(
            document_.GetBook()->CreateImageProxy(picturePath_, picturePath_));
    }
    int MaxScaling() { return int(Root()->GetPageLayout()->GetMaxScaling()); }

    // Replaces the dialog of an earlier call, so one test can open several in turn. Pointers taken
    // from the old dialog, such as its crop box or colour effect, must not be used after this. The
    // dialog reads the element when it is built, so changes to the element belong before the call.
    CropDialog* Open()
    {
        if (dialog_)
            dialog_->Destroy();
        dialog_ = new CropDialog(element_, MaxScaling(), GetApplication()->GetSkin(), nullptr,
                                 "Bild bearbeiten");
        return dialog_;
    }

    // Opens the background form. The spread comes from page_, so page_ must lie on the spread that
    // the given background belongs to; a test that uses another page sets page_ first.
    CropDialog* OpenBackground(ImageElement* background)
    {
        if (dialog_)
            dialog_->Destroy();
        dialog_ = new CropDialog(page_->GetSpread(), background, MaxScaling(),
                                 GetApplication()->GetSkin(), nullptr, "Bild bearbeiten");
        return dialog_;
    }

    // Yields null both when no window has the id and when it is of another class. Windows that are
    // hidden are found too.
    CustomButton* Button(int id) { return wxDynamicCast(dialog_->FindWindow(id), CustomButton); }
    wxCheckBox* Check(int id) { return wxDynamicCast(dialog_->FindWindow(id), wxCheckBox); }
    CustomSpinCtrl* Field(int id)
    {
        return wxDynamicCast(dialog_->FindWindow(id), CustomSpinCtrl);
    }
    wxComboBox* Shapes() { return wxDynamicCast(dialog_->FindWindow(CropDialog::kShapeId), wxComboBox); }

    // What the controls send when the user uses them.
    void Click(int id)
    {
        // The event goes straight to the dialog, where a button's event would arrive by
        // propagation, and is handled before this returns. Nothing here looks at whether the
        // button is enabled.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(Button(id));
        dialog_->GetEventHandler()->ProcessEvent(click);
    }
    void SetCheck(int id, bool value)
    {
        // Setting the value sends no event, so one is sent below. Control and event carry the same
        // state, and a handler may read either.
        Check(id)->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(Check(id));
        event.SetInt(value);
        dialog_->GetEventHandler()->ProcessEvent(event);
    }
    void SetField(int id, int value)
    {
        // The field gets its value before the event goes out, so a handler that reads the field
        // and one that reads the event see the same number.
        Field(id)->ChangeValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, id);
        event.SetEventObject(Field(id));
        event.SetPosition(value);
        dialog_->GetEventHandler()->ProcessEvent(event);
    }
    // Takes the display name, as listed in the box, not the registered name. A failed assertion
    // leaves only this helper, and the calling test goes on.
    void ChooseShape(const wxString& name)
    {
        const int item = Shapes()->FindString(name);
        ASSERT_NE(item, wxNOT_FOUND) << name;
        Shapes()->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, CropDialog::kShapeId);
        event.SetEventObject(Shapes());
        event.SetInt(item);
        dialog_->GetEventHandler()->ProcessEvent(event);
    }

    // Reads the fade from the preview, not from the check boxes. The two differ while a shape is
    // chosen: the boxes keep their marks and this gives 0.
    int Sides() { return dialog_->GetCropBox()->GetGradient() ? dialog_->GetCropBox()->GetGradient()->GetSides() : 0; }

    // Runs the dialog's command on the book.
    void Submit()
    {
        std::unique_ptr<Command> command = dialog_->CreateCommand(&document_);
        ASSERT_TRUE(command);
        // The processor takes ownership of the command whether it succeeds or not: it stores it
        // for undo or deletes it.
        ASSERT_TRUE(processor_->Submit(command.release()));
    }

    // Declared before the document and so destroyed after it: the folder with the picture file
    // outlasts the book that refers to it.
    ScopedTempDir dir_;
    wxString picturePath_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
    BookPage* page_ = nullptr;
    ImageElement* element_ = nullptr;
    CropDialog* dialog_ = nullptr;
};

TEST_F(CropDialogTest, OpensWithThePicturesTurnAndMirror)
{
    struct Case {
        const char* rotation;
        const char* mirror;
        bool left, none, right, mirrorH, mirrorV;
    };
    // Each row sets both turn and mirror, so nothing is left over from the row before on the
    // shared element. At most one of the three turn buttons is active; the two mirror buttons are
    // independent of each other.
    const Case cases[] = {
        {"", "", false, true, false, false, false},
        {"left", "h", true, false, false, true, false},
        {"right", "v", false, false, true, false, true},
        // A half turn has no button of its own.
        {"180", "both", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        element_->GetReference().SetRotation(FindRotation(c.rotation));
        element_->GetReference().SetMirror(FindMirror(c.mirror));
        Open();
        EXPECT_EQ(Button(CropDialog::kRotateLeftId)->IsActive(), c.left) << c.rotation;
        EXPECT_EQ(Button(CropDialog::kNoRotationId)->IsActive(), c.none) << c.rotation;
        EXPECT_EQ(Button(CropDialog::kRotateRightId)->IsActive(), c.right) << c.rotation;
        EXPECT_EQ(Button(CropDialog::kMirrorHId)->IsActive(), c.mirrorH) << c.mirror;
        EXPECT_EQ(Button(CropDialog::kMirrorVId)->IsActive(), c.mirrorV) << c.mirror;
        // The crop box holds the actual turn, so a half turn is kept even though no button shows
        // it.
        EXPECT_EQ(dialog_->GetCropBox()->GetRotation(), FindRotation(c.rotation));
    }
    EXPECT_EQ(dialog_->GetTitle(), "Bild bearbeiten - photo.jpg");
    EXPECT_EQ(dialog_->GetName(), "cropBox");
    // The remove button exists in the picture form but is hidden, while the span box is not
    // created at all, hence the null below.
    EXPECT_EQ(dialog_->FindWindow(CropDialog::kRemoveId)->IsShown(), false);
    EXPECT_EQ(dialog_->FindWindow(CropDialog::kSpanId), nullptr);
}

TEST_F(CropDialogTest, OpensWithFadeShapeAndEffect)
{
    element_->GetReference().SetGradient(FindGradient("lrtb"));
    Open();
    for (int id : {CropDialog::kFadeLeftId, CropDialog::kFadeRightId, CropDialog::kFadeTopId,
                   CropDialog::kFadeBottomId, CropDialog::kFadeAroundId})
        EXPECT_TRUE(Check(id)->IsChecked()) << id;

    // With two of the four sides set, the box for all sides starts unticked, unlike after "lrtb"
    // above.
    element_->GetReference().SetGradient(FindGradient("rb"));
    auto effect = std::make_unique<ColorEffect>();
    // Two colour modes in a row: the later one, sepia, decides which button is active. Gamma 0.1
    // shows as brightness 200, and without a contrast step that field shows 100.
    effect->AddTransformation(CreateColorTransformation("grayscale"));
    effect->AddTransformation(CreateColorTransformation("sepia"));
    effect->AddTransformation(CreateColorTransformationWithParameter("brightness", 0.1));
    element_->GetReference().SetColorEffect(std::move(effect));
    element_->GetReference().SetShape(FindShape("heart"));
    Open();
    EXPECT_FALSE(Check(CropDialog::kFadeLeftId)->IsChecked());
    EXPECT_TRUE(Check(CropDialog::kFadeRightId)->IsChecked());
    EXPECT_TRUE(Check(CropDialog::kFadeBottomId)->IsChecked());
    EXPECT_FALSE(Check(CropDialog::kFadeAroundId)->IsChecked());
    EXPECT_TRUE(Button(CropDialog::kSepiaId)->IsActive());
    EXPECT_FALSE(Button(CropDialog::kGreyscaleId)->IsActive());
    EXPECT_FALSE(Button(CropDialog::kOriginalColoursId)->IsActive());
    EXPECT_EQ(Field(CropDialog::kBrightnessId)->GetValue(), 200);
    EXPECT_EQ(Field(CropDialog::kContrastId)->GetValue(), 100);
    // The picture's own effect stays until a colour control is used.
    EXPECT_EQ(dialog_->GetCropBox()->GetColorEffect()->GetTransformationCount(), 3);

    // "Rechteck" first, then the shapes by display name; the picture's selected.
    wxComboBox* shapes = Shapes();
    // Three entries are the least that give the loop below a pair to compare. It starts by
    // comparing entries 1 and 2, so the fixed first entry takes no part in the sorting.
    ASSERT_GT(shapes->GetCount(), 2u);
    EXPECT_EQ(shapes->GetString(0), "Rechteck");
    for (unsigned i = 2; i < shapes->GetCount(); ++i)
        EXPECT_LE(shapes->GetString(i - 1).Cmp(shapes->GetString(i)), 0);
    // Each entry carries its shape object as client data, so the selection is compared by
    // identity, not by name.
    EXPECT_EQ(shapes->GetClientData(shapes->GetSelection()), FindShape("heart"));
    // A shape removes the fade from the preview but keeps the marks.
    EXPECT_EQ(dialog_->GetCropBox()->GetGradient(), nullptr);
    EXPECT_FALSE(Check(CropDialog::kFadeRightId)->IsEnabled());
}

TEST_F(CropDialogTest, FadeBoxesAndShapes)
{
    Open();
    SetCheck(CropDialog::kFadeAroundId, true);
    EXPECT_EQ(Sides(), 15);
    // Clearing one side leaves the box for all sides ticked. The sides go from 15 to 15 - 4 = 11.
    SetCheck(CropDialog::kFadeTopId, false);
    EXPECT_TRUE(Check(CropDialog::kFadeAroundId)->IsChecked());
    EXPECT_EQ(Sides(), Gradient::kLeft | Gradient::kRight | Gradient::kBottom);

    ChooseShape(FindShape("heart")->GetDisplayName());
    EXPECT_EQ(dialog_->GetCropBox()->GetShape(), FindShape("heart"));
    EXPECT_EQ(Sides(), 0);
    EXPECT_TRUE(Check(CropDialog::kFadeLeftId)->IsChecked());
    EXPECT_FALSE(Check(CropDialog::kFadeLeftId)->IsEnabled());
    // Going back to the rectangle restores the three sides from the check boxes, which held them
    // while the shape was chosen.
    ChooseShape("Rechteck");
    EXPECT_EQ(dialog_->GetCropBox()->GetShape(), nullptr);
    EXPECT_EQ(Sides(), Gradient::kLeft | Gradient::kRight | Gradient::kBottom);
    EXPECT_TRUE(Check(CropDialog::kFadeLeftId)->IsEnabled());
}

TEST_F(CropDialogTest, ShapesWithTheirOwnBorderOrColours)
{
    // Looks for a shape by its properties rather than by name, as the client data may call it
    // anything. The search does not stop at a match, so the last one found is used.
    Shape* framed = nullptr;
    for (wxObject* object : GetObjectsByType(wxCLASSINFO(Shape))) {
        auto* shape = static_cast<Shape*>(object);
        if (!shape->IsOutlineShape() && shape->IsColored())
            framed = shape;
    }
    // The staged demo client (a build dependency of this binary) has one.
    ASSERT_NE(framed, nullptr) << "the demo client registers no shape with its own border picture";
    Open();
    ChooseShape(framed->GetDisplayName());
    // The width shows 1 and is locked together with the colour, since the shape brings its own
    // border. Choosing the rectangle unlocks both.
    EXPECT_EQ(Field(CropDialog::kBorderWidthId)->GetValue(), 1);
    EXPECT_FALSE(Field(CropDialog::kBorderWidthId)->IsEnabled());
    EXPECT_FALSE(dialog_->FindWindow(CropDialog::kColourId)->IsEnabled());
    ChooseShape("Rechteck");
    EXPECT_TRUE(Field(CropDialog::kBorderWidthId)->IsEnabled());
    EXPECT_TRUE(dialog_->FindWindow(CropDialog::kColourId)->IsEnabled());
}

TEST_F(CropDialogTest, ColourControlsReplaceTheEffect)
{
    Open();
    EXPECT_EQ(dialog_->GetCropBox()->GetColorEffect(), nullptr);
    // Even choosing the original colours, with every field neutral, creates an effect: contrast
    // with shift 0, then brightness with gamma 1.
    Click(CropDialog::kOriginalColoursId);
    const ColorEffect* effect = dialog_->GetCropBox()->GetColorEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetTransformationCount(), 2);
    EXPECT_EQ(effect->GetTransformation(0)->GetName(), "contrast");
    EXPECT_DOUBLE_EQ(effect->GetTransformation(0)->GetParameter(), 0);
    EXPECT_DOUBLE_EQ(effect->GetTransformation(1)->GetParameter(), 1);

    Click(CropDialog::kGreyscaleId);
    SetField(CropDialog::kContrastId, 200);
    // The effect is fetched again, because using a control can replace the object the earlier
    // pointer refers to. Contrast 200 is a shift of (200 - 100) / 200 = 0.5, now at index 1 behind
    // the greyscale step.
    effect = dialog_->GetCropBox()->GetColorEffect();
    ASSERT_EQ(effect->GetTransformationCount(), 3);
    EXPECT_EQ(effect->GetTransformation(0)->GetName(), "grayscale");
    EXPECT_DOUBLE_EQ(effect->GetTransformation(1)->GetParameter(), 0.5);
    EXPECT_TRUE(Button(CropDialog::kGreyscaleId)->IsActive());
    EXPECT_FALSE(Button(CropDialog::kOriginalColoursId)->IsActive());
}

// The colour the chooser answers next, and what it was shown.
wxColour chooserAnswer;
wxColour chooserShown;

// Stands in for the toolkit's colour dialog. It has no parameter for test data, so question and
// answer pass through the two variables above.
wxColour AnswerColour(wxWindow*, const wxColour& initial)
{
    chooserShown = initial;
    return chooserAnswer;
}

TEST_F(CropDialogTest, BorderColourFromTheChooser)
{
    struct Case {
        wxColour answer; // invalid: cancelled
        wxColour expected;
    };
    const Case cases[] = {{*wxBLUE, *wxBLUE}, {wxColour(), wxColour(10, 20, 30)}};
    // The chooser belongs to the class and not to one dialog, so the old one is put back after the
    // loop. Otherwise later tests would get this answer instead of a dialog.
    const CropDialog::ColourChooser old = CropDialog::SetColourChooser(AnswerColour);
    for (const Case& c : cases) {
        element_->SetBorderColour(wxColour(10, 20, 30));
        Open();
        chooserAnswer = c.answer;
        Click(CropDialog::kColourId);
        EXPECT_EQ(chooserShown.GetRGB(), wxColour(10, 20, 30).GetRGB());
        Submit();
        EXPECT_EQ(element_->GetBorderColour().GetRGB(), c.expected.GetRGB());
        // Takes the command back, so that the next row starts from the element as it was.
        processor_->Undo();
    }
    CropDialog::SetColourChooser(old);

    // Without a replacement the toolkit's dialog asks; cancelled, nothing changes.
    Open();
    ScriptedDialogs dialogs;
    // The answer is queued before the click, because the dialog is opened and answered while the
    // click is being handled.
    dialogs.AddAnswer(wxID_CANCEL);
    Click(CropDialog::kColourId);
    EXPECT_EQ(dialogs.Seen().size(), 1u);
}

TEST_F(CropDialogTest, UnchangedDialogReproducesThePicture)
{
    element_->GetReference().SetRotation(FindRotation("right"));
    element_->GetReference().SetMirror(FindMirror("v"));
    element_->SetBorderWidth(5); // 5 pixels at 300 dpi: 0 whole millimetres
    element_->SetOpacity(70);
    // The starting point of the test: a stored width of 0 stands for the largest crop that fits.
    // The command writes the actual width instead, and undo has to bring the 0 back.
    ASSERT_EQ(element_->GetReference().GetCropWidth(), 0);
    Open();
    const wxRect crop = dialog_->GetCropBox()->GetCropRect();
    MessageBoxRecorder boxes;
    Submit();
    EXPECT_EQ(boxes.Count(), 0u);
    const ImageReference& picture = element_->GetReference();
    EXPECT_EQ(picture.GetRotation(), FindRotation("right"));
    EXPECT_EQ(picture.GetMirror(), FindMirror("v"));
    EXPECT_EQ(picture.GetCropOrigin(), crop.GetPosition());
    EXPECT_EQ(picture.GetCropWidth(), crop.width) << "0 is written as the largest width";
    EXPECT_GT(crop.width, 0);
    EXPECT_EQ(element_->GetBorderWidth(), 5);
    EXPECT_EQ(element_->GetOpacity(), 70);
    // Turn, mirror, crop, border and opacity travel in a single command, so one undo takes all of
    // them back.
    EXPECT_EQ(processor_->GetCommands().GetCount(), 1u);
    processor_->Undo();
    EXPECT_EQ(element_->GetReference().GetCropWidth(), 0);

    // A changed field converts: 2 mm at 300 dpi.
    Open();
    SetField(CropDialog::kBorderWidthId, 2);
    Submit();
    // 2 mm x 300 / 25.4 is 23.6, rounded to 24 pixels.
    EXPECT_EQ(element_->GetBorderWidth(), 24);
}

// An untouched border field writes the element's exact border back: a few
// pixels that round to 0 mm, and a book's border beyond the field's 10 mm.
TEST_F(CropDialogTest, UntouchedBorderFieldKeepsTheExactBorder)
{
    MessageBoxRecorder boxes;
    // 200 pixels are about 17 mm. Converting the shown field back would give at most 10 mm, about
    // 118 pixels, and the 5 pixels would become 0.
    for (int border : {5, 200}) {
        element_->SetBorderWidth(border);
        Open();
        Submit();
        EXPECT_EQ(element_->GetBorderWidth(), border);
    }
}

// Shape, fade and effect go over as they were, but a shape drops the fade;
// the effect is a copy, so the dialog's preview never shares the book's.
TEST_F(CropDialogTest, CommandCopiesShapeAndEffect)
{
    auto effect = std::make_unique<ColorEffect>();
    effect->AddTransformation(CreateColorTransformation("sepia"));
    element_->GetReference().SetColorEffect(std::move(effect));
    element_->GetReference().SetGradient(FindGradient("tb"));
    Open();
    Submit();
    EXPECT_EQ(element_->GetReference().GetGradient(), FindGradient("tb"));
    ASSERT_NE(element_->GetReference().GetColorEffect(), nullptr);
    // The dialog is still open, so both effects exist and differing addresses prove that there are
    // two objects.
    EXPECT_NE(element_->GetReference().GetColorEffect(), dialog_->GetCropBox()->GetColorEffect());
    EXPECT_EQ(element_->GetReference().GetColorEffect()->GetTransformation(0)->GetName(), "sepia");

    // The element still has the "tb" fade that the first command wrote, so the second one has a
    // fade to drop.
    element_->GetReference().SetShape(FindShape("heart"));
    Open();
    Submit();
    EXPECT_EQ(element_->GetReference().GetShape(), FindShape("heart"));
    EXPECT_EQ(element_->GetReference().GetGradient(), nullptr);
}

TEST_F(CropDialogTest, TooSmallPictureAsksToShrinkTheBox)
{
    struct Case {
        int answer;
        bool shrunk;
    };
    // Both answers give a command. With yes the box shrinks until the picture's quality is enough
    // for it; with no the crop is written all the same and the box keeps its size.
    for (const Case& c : {Case{wxYES, true}, Case{wxNO, false}}) {
        Open();
        // A 60-pixel crop cannot fill a 600-pixel box.
        dialog_->GetCropBox()->SetCropRect(wxRect(10, 10, 60, 0));
        MessageBoxRecorder boxes;
        // Set before Submit, because the question is asked while the command is made or run.
        boxes.Answer(c.answer);
        Submit();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Bild zu klein");
        EXPECT_EQ(element_->CheckQuality(), c.shrunk);
        EXPECT_EQ(element_->GetSize() != wxSize(600, 400), c.shrunk);
        if (c.shrunk) {
            EXPECT_GE(element_->GetSize().x, 1);
        }
        // Brings the box back to 600 x 400, which the next round and the check below rely on.
        processor_->Undo();
        EXPECT_EQ(element_->GetSize(), wxSize(600, 400));
    }
}

TEST_F(CropDialogTest, BackgroundFormAndItsCommands)
{
    ASSERT_TRUE(page_->SetBackgroundImage(Picture().get()));
    ImageElement* background = page_->GetBackgroundElement();
    FacingPages* spread = page_->GetSpread();
    ASSERT_NE(spread, nullptr);
    ASSERT_TRUE(spread->GetLeftPage() && spread->GetRightPage());
    // Picks whichever page of the spread is not the edited one, so the test does not depend on
    // page 2 being left or right.
    auto* other = static_cast<PrintableArea*>(spread->GetLeftPage() == page_ ? spread->GetRightPage()
                                                                             : spread->GetLeftPage());
    ASSERT_TRUE(other->SetBackgroundImage(Picture().get()));

    OpenBackground(background);
    EXPECT_TRUE(dialog_->CanSpan());
    EXPECT_TRUE(dialog_->FindWindow(CropDialog::kRemoveId)->IsShown());
    ASSERT_NE(Check(CropDialog::kSpanId), nullptr);
    EXPECT_FALSE(dialog_->FindWindow(CropDialog::kShapeId)->IsShownOnScreen());

    // Unchanged: one piece, the flag untouched.
    Submit();
    EXPECT_FALSE(spread->GetSpreadBackground());
    EXPECT_EQ(processor_->GetCommands().GetCount(), 1u);

    // Spanning: the flag goes on and both pages get a piece; undo restores.
    OpenBackground(background);
    SetCheck(CropDialog::kSpanId, true);
    Submit();
    EXPECT_TRUE(spread->GetSpreadBackground());
    EXPECT_NE(other->GetBackgroundElement()->GetReference().GetSource(), nullptr);
    processor_->Undo();
    EXPECT_FALSE(spread->GetSpreadBackground());

    // Removing while spanning: the flag goes off, every page loses its picture.
    spread->SetSpreadBackground(true);
    OpenBackground(background);
    Click(CropDialog::kRemoveId);
    Submit();
    EXPECT_FALSE(spread->GetSpreadBackground());
    EXPECT_EQ(background->GetReference().GetSource(), nullptr);
    EXPECT_EQ(other->GetBackgroundElement()->GetReference().GetSource(), nullptr);
    // A single undo restores the flag and the pictures of both pages, so removal is one command
    // too.
    processor_->Undo();
    EXPECT_TRUE(spread->GetSpreadBackground());
    EXPECT_NE(background->GetReference().GetSource(), nullptr);
    EXPECT_NE(other->GetBackgroundElement()->GetReference().GetSource(), nullptr);
}

TEST_F(CropDialogTest, WarningLineFollowsTheCrop)
{
    Open();
    GuiStyle* skin = GetApplication()->GetSkin();
    // The warning is hidden by colour and not by hiding the window: while the crop is good enough,
    // its text has the colour of the dialog's background.
    EXPECT_EQ(dialog_->GetWarningText()->GetForegroundColour(), skin->GetDialogBackgroundColour());
    // A drag that ends on a crop too small for the box.
    CropBox* box = dialog_->GetCropBox();
    box->SetCropRect(wxRect(10, 10, 60, 0));
    wxCommandEvent changed(EVT_CROP_CHANGED, box->GetId());
    changed.SetEventObject(box);
    // Sent to the crop box and not to the dialog. Command events travel up to the parent windows,
    // which is how the dialog hears of a finished drag.
    box->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(dialog_->GetWarningText()->GetForegroundColour(), skin->GetWarningColour());
}

// The other page of the spread that holds the edited page.
class CropDialogSpreadTest : public CropDialogTest {
protected:
    void SetUp() override
    {
        // Comes first, since the page whose spread is used here is made there.
        CropDialogTest::SetUp();
        spread_ = page_->GetSpread();
        ASSERT_TRUE(spread_ && spread_->GetLeftPage() && spread_->GetRightPage());
        left_ = spread_->GetLeftPage();
        right_ = spread_->GetRightPage();
        for (PrintableArea* page : {left_, right_}) {
            ASSERT_TRUE(page->SetBackgroundImage(Picture().get()));
            // 5 pixels show as 0 mm in the border field, so a page whose border was converted from
            // the field and not kept would be noticed.
            page->GetBackgroundElement()->SetBorderWidth(5);
        }
    }

    ImageElement* Background(PrintableArea* page) { return page->GetBackgroundElement(); }

    FacingPages* spread_ = nullptr;
    PrintableArea* left_ = nullptr;
    PrintableArea* right_ = nullptr;
};

TEST_F(CropDialogSpreadTest, SpanningSwitchesTheBoxAndKeepsTheZoom)
{
    OpenBackground(Background(left_));
    // A reference into the crop box, so the checks after the switch see the new state without
    // fetching it again.
    const CropGeometry& geometry = dialog_->GetCropBox()->GetGeometry();
    EXPECT_EQ(geometry.GetBoxRect().GetSize(), left_->GetOuterSize());
    dialog_->GetCropBox()->SetCropRect(wxRect(0, 0, 200, 0));
    SetCheck(CropDialog::kSpanId, true);
    EXPECT_EQ(geometry.GetBoxRect().GetSize(), spread_->GetOuterSize());
    // The zoom is kept by scaling the crop with the box. If the spread were exactly twice as wide
    // as the page, 200 would become 400.
    EXPECT_EQ(geometry.GetCropRect().width,
              MulDivRound(200, spread_->GetOuterSize().x, left_->GetOuterSize().x));
}

TEST_F(CropDialogSpreadTest, SpanningOpensWithTheLeftPagesCropDoubled)
{
    spread_->SetSpreadBackground(true);
    Background(left_)->GetReference().SetCropOrigin(wxPoint(10, 20));
    Background(left_)->GetReference().SetCropWidth(100);
    // Opened from the right page on purpose: a spanning picture takes its crop from the left page
    // whichever page is edited. The left page shows only half of the picture, so its width of 100
    // becomes 200, while the origin stays.
    OpenBackground(Background(right_));
    EXPECT_TRUE(Check(CropDialog::kSpanId)->IsChecked());
    const wxRect crop = dialog_->GetCropBox()->GetCropRect();
    EXPECT_EQ(crop.GetPosition(), wxPoint(10, 20));
    EXPECT_EQ(crop.width, 200);
}

TEST_F(CropDialogSpreadTest, SpanningOffClearsTheOtherPage)
{
    spread_->SetSpreadBackground(true);
    OpenBackground(Background(left_));
    // The dialog was opened on the left page, so that page keeps the picture and the right one
    // loses it.
    SetCheck(CropDialog::kSpanId, false);
    Submit();
    EXPECT_FALSE(spread_->GetSpreadBackground());
    EXPECT_EQ(Background(right_)->GetReference().GetSource(), nullptr);
    EXPECT_NE(Background(left_)->GetReference().GetSource(), nullptr);
    // The untouched border field keeps the exact 5 pixels.
    EXPECT_EQ(Background(left_)->GetBorderWidth(), 5);
    processor_->Undo();
    EXPECT_TRUE(spread_->GetSpreadBackground());
    EXPECT_NE(Background(right_)->GetReference().GetSource(), nullptr);
}

TEST_F(CropDialogSpreadTest, SpanningOnCutsThePictureForBothPages)
{
    OpenBackground(Background(left_));
    SetCheck(CropDialog::kSpanId, true);
    // Read after the switch, which changes the crop, and before Submit, so it is the whole crop
    // that the command divides.
    const wxRect crop = dialog_->GetCropBox()->GetCropRect();
    Submit();
    EXPECT_TRUE(spread_->GetSpreadBackground());
    const ImageReference& leftPicture = Background(left_)->GetReference();
    const ImageReference& rightPicture = Background(right_)->GetReference();
    EXPECT_EQ(leftPicture.GetCropOrigin(), crop.GetPosition());
    EXPECT_GT(rightPicture.GetCropOrigin().x, crop.x);
    EXPECT_EQ(leftPicture.GetCropWidth(), rightPicture.GetCropWidth());
    // GetRight() is the last pixel inside, one less than x + width, so the right piece may pass
    // the end of the crop by one pixel of rounding.
    EXPECT_LE(rightPicture.GetCropOrigin().x + rightPicture.GetCropWidth(), crop.GetRight() + 2);
    EXPECT_EQ(Background(left_)->GetBorderWidth(), 5);
    EXPECT_EQ(Background(right_)->GetBorderWidth(), 5);
}

TEST_F(CropDialogTest, SinglePageSpreadCannotSpan)
{
    BookPage* first = Root()->GetPage(0);
    FacingPages* spread = first->GetSpread();
    // The demo photo book's first page stands alone on its spread.
    ASSERT_NE(spread, nullptr) << "the first page has no spread";
    ASSERT_FALSE(spread->GetLeftPage() && spread->GetRightPage())
        << "the first page shares its spread";
    ASSERT_TRUE(first->SetBackgroundImage(Picture().get()));
    // OpenBackground takes the spread from page_, so without this it would open the first page's
    // background on the spread of page 2.
    page_ = first;
    OpenBackground(first->GetBackgroundElement());
    EXPECT_FALSE(dialog_->CanSpan());
    EXPECT_EQ(dialog_->FindWindow(CropDialog::kSpanId), nullptr);
    // The spread has a single page, so the crop box takes its proportions from that page.
    EXPECT_EQ(dialog_->GetCropBox()->GetGeometry().GetBoxRect().GetSize(), first->GetOuterSize());
}

// The cover: the spread's own background opens the dialog's crop, and a
// picture across it is cut for the spread, both covers and the spine.
TEST_F(CropDialogTest, CoverSpreadTakesItsOwnBackground)
{
    // The cast gives null for a cover of another kind, and the assertion then ends the test before
    // anything is used.
    auto* cover = dynamic_cast<FacingCoverPages*>(Root()->GetCoverSpread());
    ASSERT_TRUE(cover && cover->GetLeftPage() && cover->GetRightPage() && cover->GetSpine())
        << "the demo hard cover has no two-sided spread with spine";
    auto* front = static_cast<PrintableArea*>(cover->GetRightPage());
    // The spread itself, both covers and the spine each have a background element of their own,
    // and a picture across the cover is written to all four.
    for (PrintableArea* area : {static_cast<PrintableArea*>(cover), front,
                                static_cast<PrintableArea*>(cover->GetLeftPage()),
                                static_cast<PrintableArea*>(cover->GetSpine())})
        ASSERT_TRUE(area->SetBackgroundImage(Picture().get()));
    cover->SetSpreadBackground(true);
    // Only the spread's own background gets this crop, so finding it in the dialog shows where the
    // dialog looked. The width stays 150 and is not doubled as on inner pages, because this
    // background already covers the whole spread.
    cover->GetBackgroundElement()->GetReference().SetCropOrigin(wxPoint(30, 40));
    cover->GetBackgroundElement()->GetReference().SetCropWidth(150);
    page_ = nullptr;
    // Built directly and not through OpenBackground, because the spread is the cover itself and is
    // not looked up from a page.
    dialog_ = new CropDialog(cover, front->GetBackgroundElement(), MaxScaling(),
                             GetApplication()->GetSkin(), nullptr, "Bild bearbeiten");
    ASSERT_TRUE(dialog_->CanSpan());
    const wxRect crop = dialog_->GetCropBox()->GetCropRect();
    EXPECT_EQ(crop.GetPosition(), wxPoint(30, 40));
    EXPECT_EQ(crop.width, 150);

    Submit();
    const ImageReference& whole = cover->GetBackgroundElement()->GetReference();
    EXPECT_EQ(whole.GetCropOrigin(), crop.GetPosition());
    EXPECT_EQ(whole.GetCropWidth(), crop.width);
    const ImageReference& spine = cover->GetSpine()->GetBackgroundElement()->GetReference();
    // From left to right the origins must rise: whole crop, spine, front cover. The spine is only
    // a narrow strip, well below half of the crop.
    EXPECT_GT(spine.GetCropOrigin().x, crop.x);
    EXPECT_LT(spine.GetCropWidth(), crop.width / 2);
    EXPECT_GT(front->GetBackgroundElement()->GetReference().GetCropOrigin().x,
              spine.GetCropOrigin().x);
}

} // namespace cropdialog_test
