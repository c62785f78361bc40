/*
 * Exercises the template catalogue, which merges a cached list of offered packages with a local
 * list of installed ones, against real files in a temporary folder. Small builders produce the
 * XML, the fixture writes it as one of the two lists, and Load constructs a catalogue and reads
 * both. The tests then follow a package through merging, saving, checking and marking, and cover
 * the paths, searches and previews derived from it. One flag runs through it all: an invalid
 * package is merely offered, and Save drops it from the local list.
 */
#include "resources/TemplateCatalogue.h"
#include "tests/resources/TemplateTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace templatetest;

namespace {

// Leaves the root element open. The fixture's writers append the closing tag, and a test that
// wants a broken file simply omits it.
const char kCatalogueHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Packages>\n";

// Builds one package element. The values go in unescaped, so callers must not pass quotes,
// ampersands or angle brackets. An empty display name falls back to the name, and objects takes
// finished elements such as those from ImageXML.
std::string PackageXML(const std::string& name, int lastMod, const std::string& objects = "",
                       const std::string& displayName = "")
{
    return "<Package name=\"" + name + "\" displayName=\""
        + (displayName.empty() ? name : displayName) + "\" baseURL=\"u\" lastMod=\""
        + std::to_string(lastMod) + "\">" + objects + "</Package>\n";
}

// An empty preview stands for an object that has no preview picture at all, which is a different
// case from a preview whose file is not there yet.
std::string ImageXML(const std::string& name, const std::string& preview = "")
{
    return "<Image name=\"" + name + "\" displayName=\"" + name + "\" previewImage=\"" + preview
        + "\" hash=\"\"/>";
}

std::string BookXML(const std::string& name, const std::string& displayName,
                    const std::string& layout, const std::string& cover)
{
    return "<Book name=\"" + name + "\" displayName=\"" + displayName
        + "\" previewImage=\"\" hash=\"\" layout=\"" + layout + "\" cover=\"" + cover
        + "\" detailURL=\"\"/>";
}

// Writes no preview, which suits the searches. The test for remote objects needs one and spells
// its elements out.
std::string BackgroundXML(const std::string& name, const std::string& displayName,
                          const std::string& layout)
{
    return "<Background name=\"" + name + "\" displayName=\"" + displayName
        + "\" previewImage=\"\" hash=\"\" layout=\"" + layout + "\"/>";
}

// Gives each test its own folder with the two lists and the template folder "Vorlagen" in it. A
// test writes the lists before it calls Load, or calls Reload after changing them.
class TemplateCatalogueTest : public testing::Test {
protected:
    // Replaces the list of offered packages.
    void WriteCache(const std::string& packages)
    {
        dir_.Write("tcache.xml", kCatalogueHead + packages + "</Packages>\n");
    }
    // Replaces the list of installed packages, the same file that Save writes.
    void WriteLocal(const std::string& packages)
    {
        dir_.Write("templates.xml", kCatalogueHead + packages + "</Packages>\n");
    }
    // Builds the catalogue on the folder's files and reads them. Reload must report success even
    // when a list is missing or broken, since the tests for those cases come through here as well.
    // Tests that depend on the time pass their own clock.
    std::unique_ptr<TemplateCatalogue> Load(TemplateCatalogue::Clock clock
                                            = &TemplateCatalogue::ReadSystemClock)
    {
        auto catalogue = std::make_unique<TemplateCatalogue>(
            dir_.WxFile("templates.xml"), dir_.WxFile("tcache.xml"), dir_.WxFile("Vorlagen"), clock);
        EXPECT_TRUE(catalogue->Reload());
        return catalogue;
    }
    // Describes the table in its order, one text per package such as "P@200 offered", so that a
    // comparison covers order, version and state at once. Offered is what the invalid flag means
    // here.
    static std::vector<std::string> Table(const TemplateCatalogue& catalogue)
    {
        std::vector<std::string> rows;
        const TemplatePackageTable& table = catalogue.GetPackages();
        for (size_t i = 0; i < table.GetCount(); ++i)
            rows.push_back(std::string(table[i].GetName().utf8_str()) + "@"
                           + std::to_string(table[i].GetLastMod())
                           + (table[i].IsInvalid() ? " offered" : " installed"));
        return rows;
    }

    ScopedTempDir dir_;
};

// Serves any list of pointers to objects with a display name, so books and backgrounds share it.
// The order is kept, as the order is what the callers test.
template <typename List>
std::vector<std::string> DisplayNames(const List& list)
{
    std::vector<std::string> names;
    for (const auto* entry : list)
        names.push_back(std::string(entry->GetDisplayName().utf8_str()));
    return names;
}

} // namespace

TEST_F(TemplateCatalogueTest, MergesOfferedAndInstalledPackages)
{
    const struct {
        int served;
        int local;
        std::vector<std::string> table;
    } kCases[] = {
        // A newer version on the server: the installed copy is dropped.
        {200, 100, {"P@200 offered", "Q@7 offered", "L@1 installed"}},
        // The same version: the local copy takes the offered one's place.
        {100, 100, {"P@100 installed", "Q@7 offered", "L@1 installed"}},
        // An older one on the server: installed (installation stamps lastMod).
        {100, 300, {"P@300 installed", "Q@7 offered", "L@1 installed"}},
    };
    for (const auto& c : kCases) {
        // The two files disagree on purpose: P comes first in the cache but last in the local
        // list. The expected order P, Q, L shows that the cache decides the place of a shared
        // package, even where the installed copy wins.
        WriteCache(PackageXML("P", c.served) + PackageXML("Q", 7));
        WriteLocal(PackageXML("L", 1) + PackageXML("P", c.local));
        // Local-only packages come after every offered one, whatever their place in the file.
        auto catalogue = Load();
        EXPECT_EQ(Table(*catalogue), c.table) << c.served << " against " << c.local;
    }
}

TEST_F(TemplateCatalogueTest, MissingOrBrokenFilesContributeNothing)
{
    auto none = Load();
    EXPECT_TRUE(none->GetPackages().IsEmpty());
    // Saving an empty catalogue still writes a complete file, with the root element and its
    // namespace but no package.
    ASSERT_TRUE(none->Save());
    const std::string saved = ReadFileBytes(dir_.File("templates.xml"));
    EXPECT_NE(saved.find("<Packages xmlns=\"http://www.vellora.example/schema/vellora/template\">"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("</Packages>"), std::string::npos);
    // The blank after the name matters: without it the search would also hit the root element
    // "Packages".
    EXPECT_EQ(saved.find("<Package "), std::string::npos);

    // An XML error keeps nothing of that file, not even the complete packages before it.
    dir_.Write("tcache.xml", std::string(kCatalogueHead) + PackageXML("A", 1) + "<Package name=");
    WriteLocal(PackageXML("B", 1));
    // The damaged cache costs only its own packages. The local list is read independently and
    // still yields B.
    EXPECT_EQ(Table(*Load()), (std::vector<std::string>{"B@1 installed"}));
    // A wrong root is no list at all.
    dir_.Write("tcache.xml", "<Updates>" + PackageXML("A", 1) + "</Updates>");
    EXPECT_EQ(Table(*Load()), (std::vector<std::string>{"B@1 installed"}));
}

TEST_F(TemplateCatalogueTest, SaveKeepsInstalledPackagesAndReloadReadsThemBack)
{
    WriteCache(PackageXML("offered", 5, ImageXML("a.jpg")) + PackageXML("shared", 9));
    // Three fates in one setup: "offered" is only in the cache and must not be saved, "shared" has
    // the same version in both lists and counts as installed, and "mine" is known locally only.
    WriteLocal(PackageXML("shared", 9, ImageXML("s.jpg")) + PackageXML("mine", 3, ImageXML("m.jpg")));
    auto catalogue = Load();
    ASSERT_TRUE(catalogue->Save());

    // The cache is gone: only what Save wrote remains, all installed.
    ASSERT_EQ(0, ::unlink(dir_.File("tcache.xml").c_str()));
    catalogue->Reload();
    EXPECT_EQ(Table(*catalogue), (std::vector<std::string>{"shared@9 installed", "mine@3 installed"}));
    ASSERT_NE(catalogue->FindPackage(L"mine"), nullptr);
    // The objects inside a package have to survive the round trip too, not only its name and
    // version.
    EXPECT_NE(catalogue->FindPackage(L"mine")->FindObject(L"m.jpg"), nullptr);
    // Package names are matched with their exact case.
    EXPECT_EQ(catalogue->FindPackage(L"Mine"), nullptr);
}

// The local list used to be truncated before it was written: a full disk lost
// the record of every installed package.
TEST_F(TemplateCatalogueTest, FailedSaveLeavesTheOldListByteIdentical)
{
    // 200 packages of more than 100 bytes each make a list of over 20,000 bytes, far beyond the
    // limit of 4096 set below, so the write is bound to break off midway.
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += PackageXML("p" + std::to_string(i), i, ImageXML("bild.jpg"));
    WriteLocal(many);
    const std::string before = ReadFileBytes(dir_.File("templates.xml"));
    auto catalogue = Load();
    // Changes the stamp of one package, so that the catalogue in memory differs from the file and
    // a successful save is visible.
    catalogue->MarkPackageChecked(*catalogue->FindPackage(L"p1"));
    {
        // The limit holds only within this block. The save after it must succeed, which shows that
        // the failed attempt left the catalogue usable.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(catalogue->Save());
    }
    EXPECT_EQ(ReadFileBytes(dir_.File("templates.xml")), before);
    EXPECT_TRUE(catalogue->Save());
    EXPECT_NE(ReadFileBytes(dir_.File("templates.xml")), before);
}

TEST_F(TemplateCatalogueTest, TemplateFolderEndsWithASeparator)
{
    const struct {
        const char* given;
        const char* stored;
    } kCases[] = {
        {"/data/Vorlagen", "/data/Vorlagen/"},
        {"/data/Vorlagen/", "/data/Vorlagen/"},
        {"C:\\Daten\\Vorlagen\\", "C:\\Daten\\Vorlagen\\"},
        {"", "/"},
    };
    for (const auto& c : kCases) {
        // The constructor already adds the separator; no Reload is needed. Either kind of slash
        // counts as an ending, so a folder ending in a backslash stays as it is, and an empty
        // folder becomes "/".
        TemplateCatalogue catalogue(L"a.xml", L"b.xml", U(c.given));
        EXPECT_EQ(catalogue.GetTemplateFolder(), U(c.stored)) << c.given;
    }
}

TEST_F(TemplateCatalogueTest, FormsPathsBelowTheTemplateFolderOnly)
{
    WriteCache(PackageXML("Naturhintergründe", 1, ImageXML("wald.jpg", "wald.vorschau.png")));
    auto catalogue = Load();
    TemplatePackage* package = catalogue->FindPackage(U("Naturhintergründe"));
    ASSERT_NE(package, nullptr);
    const wxString folder = dir_.WxFile("Vorlagen/Naturhintergründe/");
    const TemplateObject& object = *package->FindObject(L"wald.jpg");
    EXPECT_EQ(catalogue->GetObjectFilePath(object), folder + L"wald.jpg");
    EXPECT_EQ(catalogue->GetObjectPreviewPath(object), folder + L"wald.vorschau.png");
    EXPECT_FALSE(FileExists(dir_.File("Vorlagen"))); // forming paths creates nothing
    // Unlike the two calls above, asking for the package directory creates it along with its
    // parent. That is why the check that nothing exists has to come first.
    EXPECT_EQ(catalogue->GetPackageDirectory(*package), folder);
    struct stat info {};
    ASSERT_EQ(0, ::stat(folder.utf8_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    // Packages and objects made in code go through the same checks.
    for (const char* name : {"..", "a/b", "", "C:"}) {
        auto hostile = Package(name);
        hostile->AddImage(Image("x.jpg", 1, "x.png"));
        // A refused name yields an empty path and no error, so callers have to test for the empty
        // string before they use it. The names stand for going up, a separator, nothing at all and
        // a colon.
        EXPECT_EQ(catalogue->GetPackageDirectory(*hostile), L"") << name;
        // The image name is harmless here; the package name alone is enough to refuse the path.
        EXPECT_EQ(catalogue->GetObjectFilePath(*hostile->GetImages()[0]), L"") << name;
    }
    auto safe = Package("safe");
    safe->AddImage(Image("../../x", 1, "..\\..\\x"));
    safe->AddImage(Image("/etc/passwd"));
    // Goes down one folder first and then up two, so looking only at the beginning of the name
    // would not catch it.
    safe->AddImage(Image("sub/../../x"));
    for (const auto& image : safe->GetImages()) {
        EXPECT_EQ(catalogue->GetObjectFilePath(*image), L"") << image->GetName();
        EXPECT_EQ(catalogue->GetObjectPreviewPath(*image), L"") << image->GetName();
    }
    // From "Vorlagen/safe", the name "../../x" would lead to "x" in the temporary folder itself,
    // so that is where a stray file would turn up.
    EXPECT_FALSE(FileExists(dir_.File("x")));

    // A link inside the template folder could lead anywhere: refused too.
    ASSERT_EQ(0, ::symlink(dir_.Path().c_str(), dir_.File("Vorlagen/link").c_str()));
    // The name "link" is acceptable and its target exists, so only a look at the entry itself can
    // refuse it. The template folder was created by the earlier GetPackageDirectory call.
    EXPECT_EQ(catalogue->GetPackageDirectory(*Package("link")), L"");
}

TEST_F(TemplateCatalogueTest, FindObjectByPathUsesTheLastFolderAndTheFileName)
{
    WriteCache(PackageXML("Sommer", 1, ImageXML("palme.jpg")));
    auto catalogue = Load();
    // The expected result is this very object, so the loop compares addresses. Only the last two
    // parts of a path count: the same pair "Sommer" and "palme.jpg" is found below any folder, or
    // none, and with either kind of slash.
    const TemplateObject* palme = catalogue->FindPackage(L"Sommer")->FindObject(L"palme.jpg");
    const struct {
        const char* path;
        bool found;
    } kCases[] = {
        {"/home/u/.local/share/vellora/Vellora-Vorlagen/Sommer/palme.jpg", true},
        {"Sommer/palme.jpg", true},
        {"C:\\Vorlagen\\Sommer\\palme.jpg", true},
        {"/x/Winter/palme.jpg", false},  // unknown package
        {"/x/Sommer/welle.jpg", false},  // unknown file
        {"palme.jpg", false},            // no folder
        {"/palme.jpg", false},
        {"/x/Sommer/", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(catalogue->FindObjectByPath(U(c.path)), c.found ? palme : nullptr) << c.path;
}

TEST_F(TemplateCatalogueTest, ChooserQueriesSortByDisplayNameIgnoringCase)
{
    WriteCache(PackageXML("p1", 1, BookXML("b.vl", "beach", "A4 hoch", "Hardcover")
                                       + BookXML("a.vl", "Alpen", "A4 hoch", "Hardcover")
                                       + BookXML("s.vl", "Alpen weich", "A4 hoch", "Softcover")
                                       + BackgroundXML("x.jpg", "x", "A4 hoch"))
               + PackageXML("p2", 1, BookXML("z.vl", "Zoo", "A4 hoch", "Hardcover"))
               + PackageXML("zeta", 1,
                            BackgroundXML("b.jpg", "birke", "A4 hoch")
                                + BackgroundXML("a.jpg", "Zeder", "XL hoch"),
                            "Ähren")
               + PackageXML("alpha", 1, BackgroundXML("c.jpg", "Kiefer", "A4 hoch"), "Wald")
               + PackageXML("beta", 1, BackgroundXML("d.jpg", "Ahorn", "A4 hoch"), "wald"));
    auto catalogue = Load();
    // The matches from p1 and p2 form one sorted list. A plain comparison would put "Zoo" before
    // "beach", since capitals come first there. "Alpen weich" has another cover and drops out.
    EXPECT_EQ(DisplayNames(catalogue->FindMatchingBooks(L"A4 hoch", L"Hardcover")),
              (std::vector<std::string>{"Alpen", "beach", "Zoo"}));
    // Ignoring case applies to sorting only. Format and cover names are keys and must match
    // exactly.
    EXPECT_TRUE(catalogue->FindMatchingBooks(L"A4 hoch", L"hardcover").empty());

    // Packages with books are left out; then by package display name, then background name.
    EXPECT_EQ(DisplayNames(catalogue->FindPackageBackgrounds({L"A4 hoch", L"XL hoch"})),
              (std::vector<std::string>{"Ahorn", "Kiefer", "Zeder"}));
    const TemplateBackgroundList a4 = catalogue->FindPackageBackgrounds({L"A4 hoch"});
    // With one format "Zeder" is gone and "birke" of the same package appears. It stays last
    // although B precedes K, because the package name is compared first.
    EXPECT_EQ(DisplayNames(a4), (std::vector<std::string>{"Ahorn", "Kiefer", "birke"}));
}

TEST_F(TemplateCatalogueTest, MarkPackageCheckedStampsTheClock)
{
    // Static so that the lambda below can read it without a capture, while the loop changes the
    // time of a catalogue that is already built.
    static time_t now = 0;
    const struct {
        time_t clock;
        int32_t lastMod;
    } kCases[] = {
        {1767225600, 1767225600},
        {2147483646, 2147483646},
        {2147483647, -1}, // 2^31 - 1 and later no longer fit
        {4102444800, -1},
    };
    WriteCache(PackageXML("P", 5));
    auto catalogue = Load([] { return now; });
    TemplatePackage* package = catalogue->FindPackage(L"P");
    for (const auto& c : kCases) {
        now = c.clock;
        package->SetInvalid(true);
        // Does two things at once: it clears the invalid flag, which makes the package installed,
        // and replaces its version with the current time. The loop sets the flag before each call,
        // so each case proves the clearing anew.
        catalogue->MarkPackageChecked(*package);
        EXPECT_FALSE(package->IsInvalid());
        // The last value kept is 2147483646. From 2147483647 on the stamp is -1, not a wrapped
        // number.
        EXPECT_EQ(package->GetLastMod(), c.lastMod) << c.clock;
    }
    // An unknown name changes nothing.
    auto stranger = Package("Q");
    // The package is looked up by name in the catalogue. One that is not there is neither altered
    // nor added.
    catalogue->MarkPackageChecked(*stranger);
    EXPECT_TRUE(stranger->IsInvalid());
    EXPECT_EQ(stranger->GetLastMod(), 0);
    EXPECT_EQ(catalogue->GetPackages().GetCount(), 1u);
}

TEST_F(TemplateCatalogueTest, ValidatePackageSetsButNeverClearsTheInvalidFlag)
{
    WriteLocal(PackageXML("P", 5, ImageXML("a.jpg") + ImageXML("b.jpg")));
    auto catalogue = Load();
    TemplatePackage* package = catalogue->FindPackage(L"P");
    ASSERT_FALSE(package->IsInvalid());
    dir_.Write("Vorlagen/P/a.jpg", "a");
    // One of two files is there, which is not enough: the check fails and sets the flag on the
    // package.
    EXPECT_FALSE(catalogue->ValidatePackage(*package));
    EXPECT_TRUE(package->IsInvalid());

    dir_.Write("Vorlagen/P/b.jpg", "b");
    // The result and the flag are separate. All files are present now, so the call returns true,
    // yet the flag set by the failed check remains; MarkPackageChecked is what clears it.
    EXPECT_TRUE(catalogue->ValidatePackage(*package));
    EXPECT_TRUE(package->IsInvalid()); // a pass does not install
    EXPECT_FALSE(catalogue->ValidatePackage(*Package("unknown")));

    // An invalid package leaves the local list on the next save.
    ASSERT_TRUE(catalogue->Save());
    // Save skips packages with the flag set, so one failed check followed by a save takes the
    // package out of the local list, even though its files are complete again.
    EXPECT_EQ(ReadFileBytes(dir_.File("templates.xml")).find("<Package "), std::string::npos);
}

TEST_F(TemplateCatalogueTest, FindRemoteObjectsCreatesPackageFolders)
{
    WriteCache(PackageXML("P", 1, BookXML("k.vl", "k", "A4", "H")
                                      + "<Background name=\"b.jpg\" displayName=\"b\""
                                        " previewImage=\"b.png\" hash=\"\" layout=\"A4\"/>"
                                        "<Background name=\"c.jpg\" displayName=\"c\""
                                        " previewImage=\"c.png\" hash=\"\" layout=\"A4\"/>"));
    auto catalogue = Load();
    // Only the preview of c.jpg is present, not the background itself, which is enough to keep it
    // out of the remote objects.
    dir_.Write("Vorlagen/P/c.png", "present");
    const TemplateBackgroundList backgrounds = catalogue->FindPackageBackgrounds({L"A4"});
    EXPECT_TRUE(backgrounds.empty()); // the package has a book
    // The catalogue's own search skips P because of its book, so the backgrounds are taken from
    // the package directly.
    TemplateBackgroundList all = catalogue->FindPackage(L"P")->FindMatchingBackgrounds({L"A4"});
    const TemplateObjectList remote = catalogue->FindRemoteBackgrounds(all);
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0]->GetName(), L"b.jpg");
    // The book names no preview, so there is nothing to fetch and it does not count as remote.
    EXPECT_TRUE(catalogue->FindRemoteBooks(catalogue->FindMatchingBooks(L"A4", L"H")).empty());

    // A package without a folder yet gets one: the download goes there.
    WriteCache(PackageXML("Neu", 1, "<Background name=\"n.jpg\" displayName=\"n\""
                                    " previewImage=\"n.png\" hash=\"\" layout=\"A4\"/>"));
    catalogue->Reload();
    const TemplateObjectList fresh =
        catalogue->FindRemoteBackgrounds(catalogue->FindPackageBackgrounds({L"A4"}));
    ASSERT_EQ(fresh.size(), 1u);
    struct stat info {};
    // Nothing in this test creates the folder for "Neu"; the search for remote objects has done so
    // on its way.
    EXPECT_EQ(0, ::stat(dir_.File("Vorlagen/Neu").c_str(), &info));
}

TEST_F(TemplateCatalogueTest, PreviewBitmapsAreCachedAndFailuresRetried)
{
    WriteCache(PackageXML("P", 1, ImageXML("a.jpg", "a.png") + ImageXML("b.jpg", "b.png")
                                      + ImageXML("c.jpg")));
    auto catalogue = Load();
    TemplatePackage* package = catalogue->FindPackage(L"P");
    const TemplateObject& a = *package->FindObject(L"a.jpg");
    // The failure must not be remembered: the same object has to yield a bitmap further down, once
    // the file exists.
    EXPECT_EQ(catalogue->GetPreviewBitmap(a), nullptr); // not there yet

    wxImage picture(12, 8);
    picture.SetRGB(wxRect(0, 0, 12, 8), 200, 30, 40);
    // Called for its side effect only: it creates the package folder that the picture is saved
    // into.
    catalogue->GetPackageDirectory(*package);
    ASSERT_TRUE(picture.SaveFile(dir_.WxFile("Vorlagen/P/a.png"), wxBITMAP_TYPE_PNG));
    const wxBitmap* bitmap = catalogue->GetPreviewBitmap(a);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 12);
    EXPECT_EQ(bitmap->GetHeight(), 8);
    // The same pointer, not merely an equal picture, shows that the bitmap was not decoded again.
    EXPECT_EQ(catalogue->GetPreviewBitmap(a), bitmap); // cached, even after the file goes
    ::unlink(dir_.File("Vorlagen/P/a.png").c_str());
    EXPECT_EQ(catalogue->GetPreviewBitmap(a), bitmap);

    // A picture that does not decode, and an object without preview.
    dir_.Write("Vorlagen/P/b.png", std::string("\x89PNG\r\n\x1a\n broken", 16));
    // The file exists, so here it is the decoding that fails. A caller cannot tell this null from
    // that of a missing file or of an object without a preview.
    EXPECT_EQ(catalogue->GetPreviewBitmap(*package->FindObject(L"b.jpg")), nullptr);
    EXPECT_EQ(catalogue->GetPreviewBitmap(*package->FindObject(L"c.jpg")), nullptr);
}

TEST(TemplateCatalogueDefaultTest, LivesInThePerUserDataFolder)
{
    ScopedTempDir dir;
    // Must be set before CreateDefault, which derives all three paths from this variable. It keeps
    // the test out of the user's real data folder.
    ScopedEnv data("XDG_DATA_HOME", dir.File("data").c_str());
    auto catalogue = TemplateCatalogue::CreateDefault();
    const wxString folder = dir.WxFile("data/vellora/");
    EXPECT_EQ(catalogue->GetPackagesFile(), folder + L"vellora-templates.xml");
    EXPECT_EQ(catalogue->GetCacheFile(), folder + L"vellora-tcache.xml");
    EXPECT_EQ(catalogue->GetTemplateFolder(), folder + L"Vellora-Vorlagen/");
    struct stat info {};
    ASSERT_EQ(0, ::stat(folder.utf8_str(), &info));
    // The mask leaves only the permission bits. The folder, created along with its missing parent,
    // is open to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
