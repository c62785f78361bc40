// The demo data the build writes: the served template and update lists, the
// staged "update.xml" and the demo profile folder.

#include "foundation/PlatformNames.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"
#include "resources/UpdateList.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Decodes the bytes as UTF-8 whatever the locale is. A plain conversion from char* goes through
// the current locale, so names such as "Naturhintergründe" could fail to match there.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Both macros must expand to string literals, because the slash is joined on by literal
// concatenation. The trailing slash lets the tests append relative names such as "update.xml"
// directly.
const wxString kStage = U(VELLORA_STAGE_DIR "/");
const wxString kServer = U(VELLORA_SERVER_DIR "/");

// The stream lives just for this call, while the caller owns the list. Tests keep that list in a
// named local as long as they use entries looked up in it.
std::unique_ptr<UpdateDataList> ReadList(const wxString& path)
{
    wxFileInputStream in(path);
    return ReadUpdateList(in);
}

// ResourceStore is reached through static calls, so its state is shared by the whole process.
// Resetting it before and after each test keeps the staged directory from leaking into other
// tests.
class TemplateDemoTest : public testing::Test {
protected:
    // The reset comes first so that the install directory set next is the one the test runs with.
    void SetUp() override
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(kStage);
    }
    void TearDown() override { ResourceStore::ResetForTesting(); }
};

} // namespace

TEST_F(TemplateDemoTest, DemoProfileMergesServedAndInstalledPackages)
{
    // Must be in place before CreateDefault, since the test relies on the default catalogue being
    // the demo profile below this folder.
    ScopedEnv data("XDG_DATA_HOME", VELLORA_DEMO_PROFILE_DIR);
    auto catalogue = TemplateCatalogue::CreateDefault();
    catalogue->Reload();
    // Each package becomes one string, so a single comparison covers count, order and state, and a
    // failure prints the full table. The expected order is the table's own, not alphabetical:
    // "Sommerurlaub" stands before "Naturhintergründe".
    std::vector<std::string> table;
    const TemplatePackageTable& packages = catalogue->GetPackages();
    for (size_t i = 0; i < packages.GetCount(); ++i)
        table.push_back(std::string(packages[i].GetName().utf8_str())
                        + (packages[i].IsInvalid() ? " offered" : " installed"));
    EXPECT_EQ(table, (std::vector<std::string>{"Sommerurlaub installed",
                                               "Naturhintergründe offered",
                                               "Kalender Klassik offered", "Geändert offered",
                                               "Nur lokal installed"}));
    EXPECT_EQ(catalogue->FindPackage(U("Geändert"))->GetLastMod(), 200);

    // The installed package's pictures are on disk and match the list.
    TemplatePackage* sommer = catalogue->FindPackage(L"Sommerurlaub");
    // A fatal check, because the loop below dereferences the pointer.
    ASSERT_NE(sommer, nullptr);
    for (TemplateObject* object : sommer->GetAllObjects()) {
        if (dynamic_cast<TemplateBook*>(object) != nullptr)
            continue; // the template books come from the book generator
        // Borrows the update code's file check: the object's name, hash and size are wrapped in an
        // UpdateFile, whose CheckFile then compares them with the picture on disk.
        const UpdateFile asFile(L"", object->GetName(), object->GetHash(), object->GetSize(),
                                false);
        EXPECT_TRUE(asFile.CheckFile(catalogue->GetObjectFilePath(*object)))
            << object->GetName();
        EXPECT_NE(catalogue->GetPreviewBitmap(*object), nullptr) << object->GetName();
    }
    EXPECT_TRUE(catalogue->FindRemoteBackgrounds(sommer->FindMatchingBackgrounds({L"A4 hoch"}))
                    .empty());
}

TEST_F(TemplateDemoTest, ChoosersFindTheDemoTemplatesForANewBook)
{
    ScopedEnv data("XDG_DATA_HOME", VELLORA_DEMO_PROFILE_DIR);
    auto catalogue = TemplateCatalogue::CreateDefault();
    catalogue->Reload();

    BookFactory factory(LoadPageLayouts(1), 1, "hash", "Vellora Fotobuch", nullptr);
    RefPtr<Book> book = factory.CreateBook(L"A4 hoch", L"", L"Hardcover", 24);
    ASSERT_TRUE(book);
    const BookRoot& root = *book->GetRoot();
    // Searches with the names read back from the finished book instead of repeating the literals.
    // This also shows that the names the factory gives a layout and cover agree with those in the
    // template list.
    const TemplateBookList books = catalogue->FindMatchingBooks(root.GetPageLayout()->GetName(),
                                                                root.GetCover()->GetName());
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0]->GetName(), L"sommer-hart.vl");
    // The page count is not part of the search, so it is checked separately against the 24 pages
    // requested above.
    EXPECT_EQ(books[0]->GetPageCount(), 24u);

    // The set is wider than the book's own format: it also has to contain "XL hoch", or the
    // background expected below would not be found.
    const std::set<wxString> compatible = factory.FindCompatibleLayouts(L"A4 hoch");
    const TemplateBackgroundList backgrounds = catalogue->FindPackageBackgrounds(compatible);
    // "Sommerurlaub" has books; of "Naturhintergründe" the first background (by
    // name) made for a format compatible with "A4 hoch": "see.jpg", for "XL hoch".
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0]->GetPackage()->GetName(), U("Naturhintergründe"));
    EXPECT_EQ(backgrounds[0]->GetName(), L"see.jpg");
    EXPECT_EQ(compatible.count(backgrounds[0]->GetLayout()), 1u);
}

TEST_F(TemplateDemoTest, ServedUpdateListOffersAnUpdateOverTheStagedInstallation)
{
    const Mandant* mandant = ResourceStore::GetMandant();
    ASSERT_NE(mandant, nullptr);
    ASSERT_EQ(mandant->GetId(), 1002u);

    auto installedList = ReadList(kStage + L"update.xml");
    const UpdateData* installed = FindUpdateData(installedList.get(), 1002, GetCurrentPlatform());
    ASSERT_NE(installed, nullptr);
    // Without this check an empty file list would let the loop below pass without testing a file.
    ASSERT_FALSE(installed->GetFiles().empty());
    for (const auto& file : installed->GetFiles())
        EXPECT_TRUE(file->CheckFile(kStage + file->GetDst())) << file->GetDst();

    // The two served lists are held to the same expectations apart from the mandatory flag, which
    // is expected just for "updates-pflicht.xml".
    for (const char* name : {"updates.xml", "updates-pflicht.xml"}) {
        auto servedList = ReadList(kServer + L"update/" + name);
        ASSERT_TRUE(servedList) << name;
        ASSERT_EQ(servedList->size(), 2u);
        const UpdateData* served = FindUpdateData(servedList.get(), 1002, GetCurrentPlatform());
        ASSERT_NE(served, nullptr);
        EXPECT_EQ(served->GetPlatform(), 3);
        // The name is wrapped in std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(served->IsMandatory(), std::string(name) == "updates-pflicht.xml");
        EXPECT_FALSE(served->GetDescription().empty());

        // What an update check would fetch: files missing here or differing.
        std::vector<wxString> fetch;
        // A served file is left out when some installed entry equals it and the file exists in the
        // stage. Either condition failing is enough to fetch it, so a listed file that was deleted
        // from disk is fetched again.
        for (const auto& file : served->GetFiles()) {
            bool same = false;
            for (const auto& have : installed->GetFiles())
                same = same || have->IsSameAs(*file);
            if (!same || !wxFileExists(kStage + file->GetDst()))
                fetch.push_back(file->GetDst());
            // The program file is checked for its executable flag here although it is not among
            // the files to fetch.
            if (file->GetDst() == L"Vellora") {
                EXPECT_TRUE(file->IsExecutable());
            }
        }
        EXPECT_EQ(fetch, (std::vector<wxString>{L"liesmich.txt"})) << name;
        // Relies on the served list naming "liesmich.txt" last. The file on the server must match
        // the size and hash that the list announces.
        const UpdateFile& readme = *served->GetFiles().back();
        EXPECT_TRUE(readme.CheckFile(kServer + L"update/files/liesmich.txt"));
    }
}

// The demonstration tool prints the demo profile's catalogue and what an
// update from the served list would fetch.
TEST_F(TemplateDemoTest, ToolPrintsCatalogueAndUpdate)
{
    const wxString tool = U(TEMPLATE_INFO_TOOL);
    const wxString profile = U(VELLORA_DEMO_PROFILE_DIR "/vellora");
    const wxString list = kServer + L"update/updates.xml";
    // The array ends with a null pointer, as wxExecute requires. The pointers borrow the buffers
    // of the strings above, which is why those are named locals and not temporaries.
    const wchar_t* argv[] = {tool.wc_str(), profile.wc_str(), list.wc_str(), kStage.wc_str(),
                             nullptr};
    wxProcess process;
    // Has to precede wxExecute; without redirection the process object has no input stream to read
    // from.
    process.Redirect();
    // In synchronous mode the return value is the tool's exit code, or -1 if it could not be
    // started, so 0 stands for a successful run.
    ASSERT_EQ(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE, &process), 0);
    wxStringOutputStream out;
    process.GetInputStream()->Read(out);
    const wxString text = out.GetString(); // decoded as UTF-8
    // Searches for fragments, not the full output, so other lines may change freely. The count of
    // 5 and the lastMod of 200 repeat what the first test finds in the same profile.
    for (const char* expected :
         {"Vorlagenpakete: 5", "Nur lokal \xE2\x80\x9ENur lokal\xE2\x80\x9C: installiert",
          "Geändert \xE2\x80\x9EGeändert\xE2\x80\x9C: nicht installiert, lastMod 200",
          "Vellora-Vorlagen/Sommerurlaub/palme.jpg", "holen: liesmich.txt"})
        EXPECT_NE(text.Find(U(expected)), wxNOT_FOUND) << expected << "\n" << text;
    // The program file is the same in both lists, so the tool must not announce it for fetching.
    EXPECT_EQ(text.Find(L"holen: Vellora"), wxNOT_FOUND) << text;
}
