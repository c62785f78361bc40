// The demo data the build writes: the served template and update lists with
// the package files and template books, the staged "update.xml" and the demo
// profile folder.

#include "foundation/FileMD5.h"
#include "foundation/PlatformNames.h"
#include "foundation/StatefulParser.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookNodeVisitor.h"
#include "model/BookParser.h"
#include "model/ImageElement.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"
#include "resources/UpdateList.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <set>
#include <string>
#include <vector>

namespace {

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

const wxString kStage = U(VELLORA_STAGE_DIR "/");
const wxString kServer = U(VELLORA_SERVER_DIR "/");

std::unique_ptr<UpdateDataList> ReadList(const wxString& path)
{
    wxFileInputStream in(path);
    return ReadUpdateList(in);
}

// The served list over the served tree: what a client sees once it has
// downloaded every package.
std::unique_ptr<TemplateCatalogue> ServedCatalogue()
{
    auto catalogue = std::make_unique<TemplateCatalogue>(
        kServer + L"templates/nicht-installiert.xml", kServer + L"templates/packages.xml",
        kServer + L"templates");
    catalogue->Reload();
    return catalogue;
}

// The non-empty "file" attributes of the picture boxes and backgrounds of a
// book file's text, in file order.
std::vector<std::string> RecordedPictures(const std::string& text)
{
    std::vector<std::string> files;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const bool picture = text.compare(at, 14, "<ImageElement ") == 0 ||
                             text.compare(at, 19, "<BackgroundElement ") == 0;
        const size_t end = text.find('>', at);
        if (!picture || end == std::string::npos)
            continue;
        const std::string tag = text.substr(at, end - at);
        const size_t value = tag.find(" file=\"");
        if (value == std::string::npos)
            continue;
        const size_t begin = value + 7;
        const std::string file = tag.substr(begin, tag.find('"', begin) - begin);
        if (!file.empty())
            files.push_back(file);
    }
    return files;
}

// The picture files a book shows: boxes and backgrounds with a picture, and
// those whose picture is too small for its box.
class PictureFiles : public BookNodeVisitor {
public:
    void VisitImage(ImageElement* element) override
    {
        if (element->IsEmpty())
            return;
        files.push_back(element->GetReference().GetSource()->GetFileName());
        if (!element->CheckQuality())
            tooSmall.push_back(files.back());
    }
    void VisitBackground(ImageElement* element) override { VisitImage(element); }

    std::vector<wxString> files;
    std::vector<wxString> tooSmall;
};

class TemplateDemoTest : public testing::Test {
protected:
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
    ScopedEnv data("XDG_DATA_HOME", VELLORA_DEMO_PROFILE_DIR);
    auto catalogue = TemplateCatalogue::CreateDefault();
    catalogue->Reload();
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
    ASSERT_NE(sommer, nullptr);
    for (TemplateObject* object : sommer->GetAllObjects()) {
        const UpdateFile asFile(L"", object->GetName(), object->GetHash(), object->GetSize(),
                                false);
        EXPECT_TRUE(asFile.CheckFile(catalogue->GetObjectFilePath(*object)))
            << object->GetName();
        EXPECT_NE(catalogue->GetPreviewBitmap(*object), nullptr) << object->GetName();
    }
    EXPECT_TRUE(catalogue->FindRemoteBackgrounds(sommer->FindMatchingBackgrounds({L"A4 hoch"}))
                    .empty());
    EXPECT_TRUE(catalogue->ValidatePackage(*sommer));
    EXPECT_FALSE(sommer->IsInvalid());
}

// Every object and preview the served list names lies in its package's
// folder of the served tree with the listed size and digest, so a download
// passes the checks.
TEST_F(TemplateDemoTest, ServedTreeHoldsEveryListedFileWithItsSizeAndDigest)
{
    auto catalogue = ServedCatalogue();
    const TemplatePackageTable& packages = catalogue->GetPackages();
    ASSERT_EQ(packages.GetCount(), 4u);
    for (size_t i = 0; i < packages.GetCount(); ++i) {
        TemplatePackage& package = packages[i];
        SCOPED_TRACE(package.GetName().utf8_str().data());
        const std::vector<TemplateObject*> objects = package.GetAllObjects();
        ASSERT_FALSE(objects.empty());
        for (TemplateObject* object : objects) {
            const wxString path = catalogue->GetObjectFilePath(*object);
            EXPECT_GT(object->GetSize(), 0u) << object->GetName();
            EXPECT_EQ(object->GetHash().length(), 32u) << object->GetName();
            EXPECT_TRUE(CheckFileMD5(path, object->GetSize(), object->GetHash())) << path;
            if (!object->GetPreviewImage().empty()) {
                EXPECT_NE(catalogue->GetPreviewBitmap(*object), nullptr) << object->GetName();
            }
        }
        EXPECT_TRUE(catalogue->ValidatePackage(package));
    }
}

// Each template book opens as the template chooser opens it: pictures
// confined to its package folder, every one found there and every one an
// object of the package (so a download brings it), with the layout, cover
// and page count the list gives.
TEST_F(TemplateDemoTest, TemplateBooksOpenWithEveryPictureFromTheirPackage)
{
    auto catalogue = ServedCatalogue();
    PreshrinkImageProxyFactory images(wxSize(256, 256));
    BookFactory factory(LoadPageLayouts(1), 1, "hash", "Vellora Fotobuch", &images);

    std::vector<std::string> books;
    const TemplatePackageTable& packages = catalogue->GetPackages();
    for (size_t i = 0; i < packages.GetCount(); ++i) {
        for (TemplateObject* object : packages[i].GetAllObjects()) {
            auto* entry = dynamic_cast<TemplateBook*>(object);
            if (entry == nullptr)
                continue;
            TemplatePackage& package = *entry->GetPackage();
            const std::string name(entry->GetName().utf8_str());
            books.push_back(std::string(package.GetName().utf8_str()) + "/" + name);
            SCOPED_TRACE(books.back());
            const wxString path = catalogue->GetObjectFilePath(*entry);
            const wxString folder = catalogue->GetPackageDirectory(package);

            BookParser reader(&factory);
            reader.ConfinePicturesTo(folder);
            StatefulParser parser(&reader);
            wxFileInputStream in(path);
            ASSERT_TRUE(in.IsOk());
            ASSERT_TRUE(parser.Parse(in));
            RefPtr<Book> book = reader.GetBook();
            ASSERT_TRUE(book) << reader.GetErrors().GetText().utf8_str().data();

            BookRoot& root = *book->GetRoot();
            EXPECT_EQ(root.GetPageLayout()->GetName(), entry->GetLayout());
            EXPECT_EQ(root.GetCover()->GetName(), entry->GetCover());
            EXPECT_EQ(root.GetPageCount(), entry->GetPageCount());

            // The file records every picture by bare name, and each is an
            // object of the package other than a book.
            const std::vector<std::string> files =
                RecordedPictures(ReadFileBytes(std::string(path.utf8_str())));
            std::set<std::string> recorded;
            for (const std::string& file : files) {
                recorded.insert(file);
                EXPECT_EQ(file.find_first_of("/\\"), std::string::npos) << file;
                const TemplateObject* object = package.FindObject(wxString::FromUTF8(file.c_str()));
                const bool picture =
                    object != nullptr && dynamic_cast<const TemplateBook*>(object) == nullptr;
                EXPECT_TRUE(picture) << file << " is no picture of the package";
            }
            EXPECT_GE(recorded.size(), 2u);

            // No box lost its picture to the confinement, and every picture
            // loads from the package folder.
            PictureFiles shown;
            book->GetRoot()->Accept(shown);
            EXPECT_EQ(shown.files.size(), files.size());
            for (const wxString& file : shown.files)
                EXPECT_TRUE(file.StartsWith(folder)) << file;
            std::vector<wxString> missing;
            book->CheckImages(&missing, nullptr);
            EXPECT_TRUE(missing.empty()) << missing.front();
            // A lab's own template shows no "Bildqualität nicht ausreichend".
            EXPECT_TRUE(shown.tooSmall.empty())
                << shown.tooSmall.size() << " boxes, the first with "
                << shown.tooSmall.front().utf8_str().data();
        }
    }
    EXPECT_EQ(books, (std::vector<std::string>{"Sommerurlaub/sommer-hart.vl",
                                               "Sommerurlaub/sommer-weich.vl",
                                               "Kalender Klassik/klassik.vl"}));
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
    const TemplateBookList books = catalogue->FindMatchingBooks(root.GetPageLayout()->GetName(),
                                                                root.GetCover()->GetName());
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0]->GetName(), L"sommer-hart.vl");
    EXPECT_EQ(books[0]->GetPageCount(), 24u);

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
    ASSERT_FALSE(installed->GetFiles().empty());
    for (const auto& file : installed->GetFiles())
        EXPECT_TRUE(file->CheckFile(kStage + file->GetDst())) << file->GetDst();

    for (const char* name : {"updates.xml", "updates-pflicht.xml"}) {
        auto servedList = ReadList(kServer + L"update/" + name);
        ASSERT_TRUE(servedList) << name;
        ASSERT_EQ(servedList->size(), 2u);
        const UpdateData* served = FindUpdateData(servedList.get(), 1002, GetCurrentPlatform());
        ASSERT_NE(served, nullptr);
        EXPECT_EQ(served->GetPlatform(), 3);
        EXPECT_EQ(served->IsMandatory(), std::string(name) == "updates-pflicht.xml");
        EXPECT_FALSE(served->GetDescription().empty());

        // What an update check would fetch: files missing here or differing.
        std::vector<wxString> fetch;
        for (const auto& file : served->GetFiles()) {
            bool same = false;
            for (const auto& have : installed->GetFiles())
                same = same || have->IsSameAs(*file);
            if (!same || !wxFileExists(kStage + file->GetDst()))
                fetch.push_back(file->GetDst());
            if (file->GetDst() == L"Vellora") {
                EXPECT_TRUE(file->IsExecutable());
            }
        }
        EXPECT_EQ(fetch, (std::vector<wxString>{L"liesmich.txt"})) << name;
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
    const wchar_t* argv[] = {tool.wc_str(), profile.wc_str(), list.wc_str(), kStage.wc_str(),
                             nullptr};
    wxProcess process;
    process.Redirect();
    ASSERT_EQ(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE, &process), 0);
    wxStringOutputStream out;
    process.GetInputStream()->Read(out);
    const wxString text = out.GetString(); // decoded as UTF-8
    for (const char* expected :
         {"Vorlagenpakete: 5", "Nur lokal \xE2\x80\x9ENur lokal\xE2\x80\x9C: installiert",
          "Geändert \xE2\x80\x9EGeändert\xE2\x80\x9C: nicht installiert, lastMod 200",
          "Vellora-Vorlagen/Sommerurlaub/palme.jpg", "holen: liesmich.txt"})
        EXPECT_NE(text.Find(U(expected)), wxNOT_FOUND) << expected << "\n" << text;
    EXPECT_EQ(text.Find(L"holen: Vellora"), wxNOT_FOUND) << text;
}
