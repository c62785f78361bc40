// The open book document when a save of it fails on a disk that fills up.

#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "model/PersistenceStrategy.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the photo boxes of the book's first page show: each picture's file
// and the name it is shown under.
std::vector<std::string> Pictures(Book& book)
{
    std::vector<std::string> shown;
    BookPage* page = book.GetRoot()->GetPage(0);
    for (size_t i = 0; i < page->GetElementCount(); ++i) {
        if (auto* photo = dynamic_cast<ImageElement*>(page->GetElement(i))) {
            RotatedImageProxy* source = photo->GetReference().GetSource();
            shown.push_back(source ? std::string(source->GetFileName().utf8_str()) + " als " +
                                         std::string(source->GetName().utf8_str())
                                   : std::string());
        }
    }
    return shown;
}

// A save onto a disk that filled up after the first copies left the open
// document naming those copies, which the failed save had deleted: closing
// it said pictures were missing, and no later save could be made. The
// document is as it was (its pictures, its changes unsaved, its file), and
// saving it elsewhere gives a book that opens with every picture.
TEST(BookDocumentFaultTest, AFailedSaveLeavesTheDocumentAsItWas)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    const std::string stick = dir.File("stick");
    dir.Write("stick/.keep", "");
    const ScopedMount mount = ScopedMount::Tmpfs(stick, 1024 * 1024);
    if (!mount.IsMounted())
        GTEST_SKIP() << mount.WhyNot();
    const wxString path = StorePhotoBook(wxString::FromUTF8(stick + "/"), "Buch.vl");
    BookDocument* document = fixture.OpenDocument(path);
    ASSERT_NE(document, nullptr);

    // Pictures of 300 KiB each: the second or third copy fills the disk.
    Book& book = *document->GetBook();
    BookPage* page = book.GetRoot()->GetPage(0);
    for (int i = 0; i < 5; ++i) {
        const std::string picture = dir.File("foto-" + std::to_string(i) + ".jpg");
        ASSERT_TRUE(
            WriteFileBytes(picture, fixtures::MakeJpeg(40 + i, 30) + std::string(300 * 1024, '\0')));
        auto photo = std::make_unique<ImageElement>(page->GetRoot(), 100, 100 + i, 800, 600);
        const wxString file = wxString::FromUTF8(picture);
        photo->GetReference().SetSource(
            MakeRef<RotatedImageProxy>(book.CreateImageProxy(file, file)));
        page->AddElement(std::move(photo));
    }
    document->Modify(true);
    const std::vector<std::string> before = Pictures(book);

    MessageBoxRecorder boxes;
    EXPECT_FALSE(document->Save());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Auf dem Datenträger ist nicht genug Platz frei"))
        << boxes.Last().text;
    EXPECT_EQ(before, Pictures(book));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetFilename(), path);

    const wxString elsewhere = dir.WxFile("Buch.vl");
    EXPECT_TRUE(document->OnSaveDocument(elsewhere));
    EXPECT_EQ(boxes.Count(), 1u) << boxes.Last().text;
    EXPECT_FALSE(document->IsModified());
    fixture.CloseQuietly(document);

    // The saved book shows every picture, from its own folder.
    RefPtr<Book> saved = CreatePersistenceStrategy(elsewhere)->LoadBook();
    ASSERT_TRUE(saved);
    const std::vector<std::string> shown = Pictures(*saved);
    EXPECT_EQ(shown.size(), before.size());
    for (const std::string& picture : shown) {
        const std::string file = picture.substr(0, picture.find(" als "));
        EXPECT_EQ(file.rfind(dir.File("Buch.vl-Dateien/"), 0), 0u) << picture;
        EXPECT_TRUE(FileExists(file)) << picture;
    }
}

} // namespace
