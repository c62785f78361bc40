/*
 * Tests what CheckBookFiles returns, asks and changes when a book's pictures are missing, altered
 * or in order, or when a text box uses an absent font, and how AppendNameList shortens a long
 * list. The fixture builds a photo book in memory and points it at a temporary directory; its
 * helpers put photo boxes on page 0 and text on page 1, each with the defect a test wants. The
 * last argument of CheckBookFiles selects a silent or an interactive check. Message boxes and
 * dialogs are captured by boxes_ and dialogs_, so their answers must be queued before the check
 * that will need them.
 */
#include "document/BookFileCheck.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cstdio>

namespace {

class BookFileCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        book_ = MakePhotoBook();
        // The book is only given this path here, not saved to it; the missing-pictures test
        // expects it back as the message box caption.
        book_->SetPath(dir_.WxFile("Prüfung.vl"));
    }

    // A photo box showing the file dir_/name (written when `write`).
    ImageElement* AddPhoto(const std::string& name, bool write)
    {
        // With write false the box refers to a path where this helper puts no file, which is how
        // the tests get a missing picture.
        if (write)
            dir_.Write(name, fixtures::MakeJpeg(40, 30));
        BookPage* page = book_->GetRoot()->GetPage(0);
        auto photo = std::make_unique<ImageElement>(page->GetRoot(), 0, 0, 400, 300);
        const wxString path = dir_.WxFile(name);
        photo->GetReference().SetSource(
            MakeRef<RotatedImageProxy>(book_->CreateImageProxy(path, path)));
        // The page takes over the element, so the returned pointer is for looking at it and must
        // not be deleted.
        return static_cast<ImageElement*>(page->AddElement(std::move(photo)));
    }

    // A photo whose file changed after the book recorded its time.
    void AddChangedPhoto(const std::string& name)
    {
        // The time is read for its side effect and the result is dropped. Touching the file first
        // would make the book record the new time, and the check would then find no difference.
        AddPhoto(name, true)->GetReference().GetSource()->GetModificationTime();
        TouchFile(dir_.File(name));
    }

    void AddTextWithMissingFont()
    {
        // Page 1 keeps the text out of page 0, where PathOf addresses photos by index and casts
        // without checking the type.
        BookPage* page = book_->GetRoot()->GetPage(1);
        auto text = std::make_unique<TextElement>(page->GetRoot(), 0, 0, 400, 100);
        // False means that the font was not found, yet the element must keep the name, since the
        // check later lists it.
        EXPECT_FALSE(text->SetFontFace("Keine Solche Schrift", 12, wxFONTSTYLE_NORMAL,
                                       wxFONTWEIGHT_NORMAL));
        page->AddElement(std::move(text));
    }

    // The index follows the order of the AddPhoto calls, starting at 0.
    wxString PathOf(size_t box) const
    {
        auto* photo = static_cast<ImageElement*>(book_->GetRoot()->GetPage(0)->GetElement(box));
        return photo->GetReference().GetSource()->GetFileName();
    }

    // Members are destroyed in reverse order, so book_ lets go of its book while the directory
    // with the pictures still exists.
    ScopedTempDir dir_;
    RefPtr<Book> book_;
    MessageBoxRecorder boxes_;
    ScriptedDialogs dialogs_;
};

TEST(AppendNameListTest, ListsTenNamesAtMost)
{
    struct Case {
        size_t count;
        const char* expected;
    };
    // Ten is the edge: 10 names are all printed without a mark, while for 11 the last one gives
    // way to a single "..." line.
    const Case kCases[] = {
        {0, ""},
        {1, "n1\r\n"},
        {10, "n1\r\nn2\r\nn3\r\nn4\r\nn5\r\nn6\r\nn7\r\nn8\r\nn9\r\nn10\r\n"},
        {11, "n1\r\nn2\r\nn3\r\nn4\r\nn5\r\nn6\r\nn7\r\nn8\r\nn9\r\nn10\r\n...\r\n"},
    };
    for (const Case& c : kCases) {
        std::vector<wxString> names;
        for (size_t i = 1; i <= c.count; ++i)
            names.push_back(wxString::Format("n%zu", i));
        // The text starts with a word so that overwriting instead of appending would show: one
        // name must give "vorher:n1\r\n".
        wxString text = "vorher:";
        AppendNameList(names, text);
        EXPECT_EQ(text, wxString("vorher:") + c.expected) << c.count;
    }
}

TEST_F(BookFileCheckTest, MissingPicturesInASilentCheckAreListedAndMakeTheBookUnusable)
{
    // Eleven files are one more than the list holds, so foto-10 must be followed directly by the
    // "..." line and foto-11 must not appear.
    for (int i = 1; i <= 11; ++i)
        AddPhoto(wxString::Format("weg/foto-%02d.jpg", i).ToStdString(), false);
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, false), kBookFilesUnusable);
    ASSERT_EQ(boxes_.Count(), 1u);
    const wxString& text = boxes_.Last().text;
    EXPECT_TRUE(text.StartsWith(L"Folgende Bilder konnten nicht gefunden werden:\r\n\r\n"));
    EXPECT_TRUE(text.Contains(dir_.WxFile("weg/foto-10.jpg") + L"\r\n...\r\nMögliche Ursachen"));
    EXPECT_FALSE(text.Contains("foto-11"));
    EXPECT_EQ(boxes_.Last().caption, book_->GetPath());
    EXPECT_EQ(boxes_.Last().style, wxOK | wxICON_EXCLAMATION);
    EXPECT_TRUE(dialogs_.Seen().empty());
}

TEST_F(BookFileCheckTest, RelocatingToAFolderWithAllPicturesChangesTheBookSilently)
{
    for (const char* name : {"alt/a.jpg", "alt/b.jpg", "alt/c.jpg"})
        dir_.Write(name, fixtures::MakeJpeg(40, 30));
    for (const char* name : {"alt/a.jpg", "alt/b.jpg", "alt/c.jpg"})
        AddPhoto(name, false);
    // The boxes still point into alt, so this one rename makes all three pictures missing at once
    // while the files live on under neu.
    ASSERT_EQ(std::rename(dir_.File("alt").c_str(), dir_.File("neu").c_str()), 0);

    // The dialog starts in the user's home folder, not in the folder the
    // program was started from.
    ScopedTempDir home;
    ScopedEnv homeVariable("HOME", home.Path().c_str());
    boxes_.Answer(wxYES);
    wxString message;
    wxString wildcard;
    wxString start;
    dialogs_.Add([&](wxDialog* dialog) {
        auto* files = static_cast<wxFileDialog*>(dialog);
        message = files->GetMessage(); // only the chosen file's folder counts below
        wildcard = files->GetWildcard();
        start = files->GetDirectory();
        // Picking b.jpg although the title asks for a.jpg shows that the name of the chosen file
        // does not matter; a.jpg and c.jpg must be found beside it.
        EXPECT_TRUE(ScriptedDialogs::ChooseFile(dialog, dir_.WxFile("neu/b.jpg")));
        return wxID_OK;
    });
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, true), kBookFilesChanged);
    ASSERT_EQ(boxes_.Count(), 1u); // the question only
    EXPECT_TRUE(boxes_.Last().text.EndsWith(L"\r\nMöchten Sie den neuen Ort der Bilder angeben?"));
    EXPECT_EQ(boxes_.Last().style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(message, L"Bitte geben Sie das Verzeichnis an, in dem sich a.jpg befindet");
    // The part before the bar is the label shown to the user, the part after it the pattern, so
    // the filter lets through other .jpg files too.
    EXPECT_EQ(wildcard, "a.jpg|*.jpg");
    // DirName gives the start folder a trailing separator, so a missing one alone does not fail
    // the comparison.
    EXPECT_EQ(wxFileName::DirName(start).GetFullPath(), home.WxPath());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(PathOf(i).StartsWith(dir_.WxFile("neu/"))) << PathOf(i);
}

TEST_F(BookFileCheckTest, DecliningOrCancellingTheRelocationLeavesThePaths)
{
    AddPhoto("weg/a.jpg", false);
    const wxString before = PathOf(0);

    boxes_.Answer(wxNO);
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, true), kBookFilesUnusable);
    EXPECT_TRUE(dialogs_.Seen().empty());

    boxes_.Answer(wxYES);
    dialogs_.AddAnswer(wxID_CANCEL);
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, true), kBookFilesUnusable);
    // The count covers both checks, so the one dialog belongs to the second, where the question
    // was answered with yes and the dialog cancelled.
    EXPECT_EQ(dialogs_.Seen().size(), 1u);
    EXPECT_EQ(PathOf(0), before);
}

TEST_F(BookFileCheckTest, ChangedPicturesAreRefreshedOnlyInAnInteractiveCheckAndFontsWait)
{
    AddChangedPhoto("geändert.jpg");
    AddTextWithMissingFont();

    // The silent check reports the altered picture but leaves it as it is, and the picture problem
    // holds back the font message.
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, false), kBookFilesUnusable);
    ASSERT_EQ(boxes_.Count(), 1u); // no font message
    EXPECT_TRUE(boxes_.Last().text.StartsWith(L"Folgende Bilddateien haben Sie verändert:"));
    EXPECT_TRUE(boxes_.Last().text.EndsWith(L"prüfen Sie diese Bildboxen oder Hintergründe "
                                            L"noch einmal."));

    boxes_.Clear();
    // The same alteration is found again, which proves that the silent check did not refresh it;
    // this time it is corrected and the result is changed, not unusable.
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, true), kBookFilesChanged);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_TRUE(boxes_.Last().text.Contains(L"Das Programm hat den Ausschnitt dieser Bilder "
                                            L"korrigiert."));

    // Refreshed: the next check reaches the fonts.
    boxes_.Clear();
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, true), kBookFilesUnusable);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().text,
              wxString(L"Folgende Schriftarten konnten nicht gefunden werden:\r\n\r\n"
                       L"Keine Solche Schrift\r\n\r\nBitte überprüfen Sie die Textboxen und "
                       L"wählen Sie eine andere Schriftart."));
}

TEST_F(BookFileCheckTest, FinePicturesAndFontsPassWithoutAWord)
{
    // The check is interactive because that is the mode that may ask questions, and even so it
    // must stay quiet.
    AddPhoto("da.jpg", true);
    EXPECT_EQ(CheckBookFiles(book_.get(), nullptr, true), kBookFilesFine);
    EXPECT_EQ(boxes_.Count(), 0u);
}

} // namespace
