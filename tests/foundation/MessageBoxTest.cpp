/*
 * Tests ShowMessageBox through MessageBoxRecorder, which catches the boxes instead of showing them
 * and supplies the answers. Covered are the arguments passed on, the default answers and recorders
 * that nest.
 */
#include "foundation/MessageBox.h"

#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace {

// Keeps the application's display name for one test.
class DisplayName {
public:
    // The old name is read before the new one is set; the destructor restores it.
    explicit DisplayName(const wxString& name)
        : app_(wxAppConsole::GetInstance()), previous_(app_->GetAppDisplayName())
    {
        app_->SetAppDisplayName(name);
    }
    ~DisplayName() { app_->SetAppDisplayName(previous_); }

private:
    // Must stay declared before previous_, whose initialiser reads through it.
    wxAppConsole* app_;
    wxString previous_;
};

TEST(MessageBoxTest, SinkGetsTheBoxWithTheDisplayNameForAnEmptyCaption)
{
    DisplayName name("Fotoservice Nord");
    MessageBoxRecorder boxes;
    // Scripts one answer, used by the first box; the second falls back to the default for its
    // style, wxOK.
    boxes.Answer(wxYES);
    auto* parent = reinterpret_cast<wxWindow*>(0x1234); // only passed on, never used
    EXPECT_EQ(ShowMessageBox("Frage?", "", wxYES_NO | wxICON_QUESTION, parent), wxYES);
    EXPECT_EQ(ShowMessageBox("Fehler", "/tmp/a.vl", wxOK | wxICON_EXCLAMATION), wxOK);

    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Frage?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Fotoservice Nord");
    EXPECT_EQ(boxes.Boxes()[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(boxes.Boxes()[0].parent, parent);
    EXPECT_EQ(boxes.Last().caption, "/tmp/a.vl"); // a given caption stays
    EXPECT_EQ(boxes.Last().parent, nullptr);
}

TEST(MessageBoxTest, UnscriptedBoxesGetTheHarmlessAnswer)
{
    struct Case {
        long style;
        int answer;
    };
    // Where there is a No button it is the default answer, even if Cancel is offered too.
    const Case kCases[] = {
        {wxOK | wxICON_ERROR, wxOK},
        {wxYES_NO | wxICON_QUESTION, wxNO}, // only Yes proceeds
        {wxYES_NO | wxCANCEL, wxNO},
        {wxCANCEL, wxCANCEL},
    };
    MessageBoxRecorder boxes;
    for (const Case& c : kCases)
        EXPECT_EQ(ShowMessageBox("?", "", c.style), c.answer) << c.style;
}

TEST(MessageBoxTest, NestedRecordersHandTheBoxesBack)
{
    MessageBoxRecorder outer;
    {
        // While it lives, the inner recorder takes the boxes. The outer one therefore counts just
        // the box shown after this scope ends.
        MessageBoxRecorder inner;
        ShowMessageBox("innen");
        EXPECT_EQ(inner.Count(), 1u);
    }
    ShowMessageBox(wxString::FromUTF8("außen"));
    ASSERT_EQ(outer.Count(), 1u);
    EXPECT_EQ(outer.Last().text, wxString::FromUTF8("außen"));
}

} // namespace
