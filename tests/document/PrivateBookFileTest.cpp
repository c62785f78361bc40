// The private load of a book file from outside (a design template): a book
// of the caller's alone, never registered, whose pictures stay inside the
// given folder.
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "render/RotatedImageProxy.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The picture file of the first box of the first page, "" for an empty box.
std::string FirstPicture(Book* book)
{
    BookPage* page = book->GetRoot()->GetPage(0);
    // The element count is asked first so that GetElement(0) runs only on a page that has one. A
    // page without boxes, a first box of another kind and an image without a source all end as "".
    auto* image = page->GetElementCount() ? dynamic_cast<ImageElement*>(page->GetElement(0)) : nullptr;
    RotatedImageProxy* source = image ? image->GetReference().GetSource() : nullptr;
    return source ? std::string(source->GetWrapped()->GetFileName().utf8_str()) : std::string();
}

// A template package in `package/`: "vorlage.vl" with one photo box whose
// picture path in the file is `picture`.
wxString WriteTemplate(const ScopedTempDir& dir, const std::string& picture)
{
    const std::string folder = dir.File("package/");
    // The result is not checked because a test may call this again for the same directory, where
    // the folder then exists.
    mkdir(folder.c_str(), 0700);
    RefPtr<Book> book = MakeBookWithPhoto(folder + "a.jpg");
    const wxString path = wxString::FromUTF8(folder + "vorlage.vl");
    EXPECT_TRUE(StoreBook(*book, path));
    std::ifstream in(folder + "vorlage.vl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const size_t box = xml.find("<ImageElement");
    // The search starts at the box, so a file attribute of an earlier tag is not taken. Without a
    // box it starts at npos and finds nothing, and the check below reports that too.
    const size_t start = xml.find(" file=\"", box);
    EXPECT_NE(start, std::string::npos);
    if (box == std::string::npos || start == std::string::npos)
        return path;
    // ` file="` has 7 characters: found at 100, the value begins at 107 and runs to the next
    // quote. `picture` goes in as it is, so it must need no XML escaping.
    const size_t value = start + 7;
    xml.replace(value, xml.find('"', value) - value, picture);
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before a caller loads it.
    std::ofstream(folder + "vorlage.vl", std::ios::binary | std::ios::trunc) << xml;
    return path;
}

TEST(PrivateBookFileTest, EachLoadIsABookOfItsOwnAndNothingIsRegistered)
{
    ScopedTempDir dir;
    const wxString path = WriteTemplate(dir, "a.jpg");
    const size_t registered = GetBookFileCount();
    const wxString folder = dir.WxFile("package/");

    Book* first = LoadPrivateBookFile(path, folder);
    Book* second = LoadPrivateBookFile(path, folder);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The caller holds the only reference to each book, hence one ReleaseBook for each load.
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(GetBookFileCount(), registered);
    EXPECT_EQ(FindBookFile(path), nullptr);
    EXPECT_EQ(FirstPicture(first), dir.File("package/a.jpg"));
    ReleaseBook(first);
    ReleaseBook(second);

    EXPECT_EQ(LoadPrivateBookFile(dir.WxFile("package/fehlt.vl"), folder), nullptr);
    EXPECT_FALSE(GetBookFileError().empty());
}

TEST(PrivateBookFileTest, PicturesOutsideTheFolderLeaveTheirBoxEmpty)
{
    ScopedTempDir dir;
    dir.Write("x.jpg", "outside the package");
    const wxString folder = dir.WxFile("package/");
    // A relative path upwards, an absolute path, and a link that lies in the folder but leads out
    // of it. The last one would pass a check of the path's text alone.
    const std::string outside[] = {"../x.jpg", dir.File("x.jpg"), "link.jpg"};
    for (const std::string& picture : outside) {
        SCOPED_TRACE(picture);
        const wxString path = WriteTemplate(dir, picture);
        // Removes the link of the round before, since symlink fails on an existing name.
        // WriteTemplate has to come first, as it makes the folder.
        unlink(dir.File("package/link.jpg").c_str());
        ASSERT_EQ(symlink(dir.File("x.jpg").c_str(), dir.File("package/link.jpg").c_str()), 0);
        Book* book = LoadPrivateBookFile(path, folder);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(FirstPicture(book), "");
        ReleaseBook(book);
    }
}

} // namespace
