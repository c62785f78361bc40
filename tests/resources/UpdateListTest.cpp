#include "foundation/PlatformNames.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/WorkFileNames.h"
#include "resources/UpdateList.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <iterator>
#include <string>

namespace {

const uint32_t kClient = 1002;
const char kMD5Abc[] = "900150983cd24fb0d6963f7d28e17f72"; // MD5 of "abc"

std::unique_ptr<UpdateDataList> Read(const std::string& xml, uint32_t client = kClient)
{
    wxMemoryInputStream in(xml.data(), xml.size());
    return ReadUpdateList(in, client);
}

std::unique_ptr<UpdateDataList> ReadUpdates(const std::string& body, uint32_t client = kClient)
{
    return Read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<Updates xmlns=\"http://www.vellora.example/schema/vellora/update\">"
                    + body + "</Updates>",
                client);
}

std::string File(const std::string& dst, const std::string& size = "3",
                 const std::string& md5 = kMD5Abc)
{
    return "<File src=\"http://127.0.0.1:18080/update/" + dst + "\" dst=\"" + dst + "\" size=\""
        + size + "\" md5=\"" + md5 + "\"/>";
}

} // namespace

TEST(UpdateListTest, WrittenEntryReadsBackWithoutItsMandatoryFlag)
{
    UpdateData entry(kClient, 3, true);
    entry.SetDescription(wxString::FromUTF8("Neue Schriften & \"Fehlerbehebungen\" für Ihre Bücher"));
    entry.AddFile(std::make_unique<UpdateFile>(L"http://h/a?x=1&y=2", L"fonts/a.ttf", kMD5Abc,
                                               4000000000u, false));
    entry.AddFile(std::make_unique<UpdateFile>(L"http://h/v", L"Vellora",
                                               L"0123456789abcdef0123456789abcdef", 1, true));
    wxStringOutputStream out;
    {
        XMLWriter writer(out);
        const wxString ns = GetUpdateListNamespace();
        const XMLAttribute root[] = {{L"xmlns", ns.wc_str()}, {nullptr, nullptr}};
        writer.StartElement(L"Updates", root);
        EXPECT_TRUE(entry.WriteXML(writer));
        writer.EndElement(L"Updates");
    }
    const std::string xml(out.GetString().utf8_str());
    EXPECT_EQ(xml.find("mandatory"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Update platform=\"linux64\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<File src=\"http://h/v\" dst=\"Vellora\" size=\"1\" executable=\"true\""
                       " md5=\"0123456789abcdef0123456789abcdef\"/>"),
              std::string::npos)
        << xml;

    auto list = Read(xml);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const UpdateData& read = *(*list)[0];
    EXPECT_EQ(read.GetMandantId(), kClient);
    EXPECT_EQ(read.GetPlatform(), 3);
    EXPECT_FALSE(read.IsMandatory());
    EXPECT_EQ(read.GetDescription(), entry.GetDescription());
    ASSERT_EQ(read.GetFiles().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const UpdateFile& a = *entry.GetFiles()[i];
        const UpdateFile& b = *read.GetFiles()[i];
        EXPECT_EQ(b.GetSrc(), a.GetSrc());
        EXPECT_EQ(b.GetDst(), a.GetDst());
        EXPECT_EQ(b.GetSize(), a.GetSize());
        EXPECT_EQ(b.GetMD5(), a.GetMD5());
        EXPECT_EQ(b.IsExecutable(), a.IsExecutable());
        EXPECT_TRUE(b.IsSameAs(a));
    }

    // An entry without description writes an empty element.
    UpdateData bare(kClient, 1, false);
    wxStringOutputStream bareOut;
    XMLWriter bareWriter(bareOut);
    EXPECT_TRUE(bare.WriteXML(bareWriter));
    EXPECT_NE(bareOut.GetString().Find(L"<Update platform=\"win32\"><Description/>"), wxNOT_FOUND);
}

TEST(UpdateListTest, EntriesAreFoundByClientAndPlatform)
{
    auto list = ReadUpdates("<Update mandatory=\"true\">" + File("a") + "</Update>"
                            "<Update platform=\"linux64\" mandatory=\"yes\">"
                            "<Description>erste</Description>" + File("b") + "</Update>"
                            "<Update platform=\"linux64\"><Description>zweite</Description></Update>"
                            "<Update platform=\"Linux64\">" + File("c") + "</Update>"
                            "<Update platform=\"beos\"/>");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u); // unknown platform names are skipped
    EXPECT_EQ((*list)[0]->GetPlatform(), 0); // no platform: "linux"
    EXPECT_TRUE((*list)[0]->IsMandatory());
    EXPECT_EQ(FindUpdateData(list.get(), kClient, 0), (*list)[0].get());
    EXPECT_EQ(FindUpdateData(list.get(), kClient, 1), nullptr);
    UpdateData* first = FindUpdateData(list.get(), kClient, GetCurrentPlatform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDescription(), L"erste");
    EXPECT_TRUE(first->IsMandatory());
    EXPECT_EQ(FindUpdateData(list.get(), 1001, 3), nullptr);
    EXPECT_EQ(FindUpdateData(nullptr, kClient, 3), nullptr);

    std::unique_ptr<UpdateData> taken = TakeUpdateData(list.get(), kClient, 3);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(FindUpdateData(list.get(), kClient, 3)->GetDescription(), L"zweite");
}

TEST(UpdateListTest, BrokenListsAndWrongRootsGiveNoList)
{
    EXPECT_EQ(ReadUpdates("<Update platform=\"linux64\">" + File("a") + "</Update><Update"),
              nullptr); // complete entries before the error are dropped too
    EXPECT_EQ(Read("<Packages><Update platform=\"linux64\"/></Packages>"), nullptr);
    EXPECT_EQ(Read(""), nullptr);
    wxLogNull quiet;
    wxFileInputStream missing("/nonexistent/update.xml");
    EXPECT_EQ(ReadUpdateList(missing, kClient), nullptr);

    // A client id that is negative as a signed number reads no entry.
    auto negative = ReadUpdates("<Update platform=\"linux64\"/>", 0x80000000u);
    ASSERT_TRUE(negative);
    EXPECT_TRUE(negative->empty());
}

// A "File" the reader could not take whole was dropped, and the rest of its
// list was installed and recorded as complete without it. Every "File" is
// kept now; one not named whole has no target, so its list is refused as
// one with an unsafe destination is. An empty file (size 0 with the digest
// of no bytes) and a digest in upper case are named whole.
TEST(UpdateListTest, FilesNotNamedWholeAreKeptWithoutATarget)
{
    const std::string upper = "900150983CD24FB0D6963F7D28E17F72";
    const std::string empty = "d41d8cd98f00b204e9800998ecf8427e";
    const std::string md5 = kMD5Abc;
    const struct {
        const char* what;
        std::string element;
        bool complete;
    } kCases[] = {
        {"size 0 with a digest of something", File("zero", "0"), false},
        {"size 0 with the digest of no bytes", File("leer", "0", empty), true},
        {"the same in upper case", File("leer2", "0", "D41D8CD98F00B204E9800998ECF8427E"), true},
        {"size in words", File("words", "drei"), false},
        {"size with letters after it", File("trailing", "3abc"), false},
        {"size with a sign", File("plus", "+3"), false},
        {"negative size", File("negative", "-3"), false},
        {"size after a blank", File("blank", " 3"), false},
        {"empty size", File("nothing", ""), false},
        {"the largest 32-bit size", File("largest", "4294967295"), true},
        {"a size beyond 32 bits", File("beyond", "4294967296"), false},
        {"a size beyond 64 bits", File("far", "18446744073709551619"), false},
        {"no size", "<File src=\"s\" dst=\"no-size\" md5=\"" + md5 + "\"/>", false},
        {"no src", "<File dst=\"no-src\" size=\"3\" md5=\"" + md5 + "\"/>", false},
        {"no dst", "<File src=\"s\" size=\"3\" md5=\"" + md5 + "\"/>", false},
        {"no md5", "<File src=\"s\" dst=\"no-md5\" size=\"3\"/>", false},
        {"short md5", File("short-md5", "3", md5.substr(1)), false},
        {"long md5", File("long-md5", "3", md5 + "0"), false},
        {"md5 with a letter beyond f", File("g-md5", "3", "g" + md5.substr(1)), false},
        {"md5 in upper case", File("upper", "3", upper), true},
        {"fine", File("fine"), true},
    };
    std::string body = "<Update platform=\"linux64\">";
    for (const auto& c : kCases)
        body += c.element;
    auto list = ReadUpdates(body + "</Update>");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const UpdateData& entry = *(*list)[0];
    const UpdateFileList& files = entry.GetFiles();
    ASSERT_EQ(files.size(), std::size(kCases));
    ScopedTempDir dir;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(kCases[i].what);
        EXPECT_EQ(files[i]->IsComplete(), kCases[i].complete);
        EXPECT_EQ(files[i]->GetTargetPath(dir.WxPath()).empty(), !kCases[i].complete);
        // A file not named whole is the same as no other, itself included.
        EXPECT_EQ(files[i]->IsSameAs(*files[i]), kCases[i].complete);
    }
    EXPECT_FALSE(entry.CanPlaceEveryFile(dir.WxPath()));

    // The digest's case does not count: the upper-case one is read as the
    // lower-case one, which the file on disk and the installed list have.
    const UpdateFile& upperFile = *files[std::size(kCases) - 2];
    const UpdateFile& emptyFile = *files[1];
    EXPECT_EQ(upperFile.GetMD5(), wxString(kMD5Abc));
    dir.Write("abc", "abc");
    dir.Write("leer", "");
    EXPECT_TRUE(upperFile.CheckFile(dir.WxFile("abc")));
    EXPECT_TRUE(upperFile.IsSameAs(UpdateFile(L"s", L"upper", kMD5Abc, 3, false)));
    EXPECT_TRUE(emptyFile.CheckFile(dir.WxFile("leer")));
    EXPECT_FALSE(emptyFile.CheckFile(dir.WxFile("abc")));
}

TEST(UpdateListTest, CheckFileNeedsSizeAndDigest)
{
    ScopedTempDir dir;
    dir.Write("abc", "abc");
    dir.Write("abd", "abd");
    const struct {
        const char* file;
        uint32_t size;
        const char* md5;
        bool accepted;
    } kCases[] = {
        {"abc", 3, kMD5Abc, true},
        {"abc", 4, kMD5Abc, false},                                 // wrong size
        {"abd", 3, kMD5Abc, false},                                 // wrong digest
        {"missing", 3, kMD5Abc, false},                             // no file
        {"", 3, kMD5Abc, false},                                    // the folder itself
        {"abc", 3, "d41d8cd98f00b204e9800998ecf8427e", false},      // digest of nothing
        {"abc", 3, "900150983CD24FB0D6963F7D28E17F72", true},       // upper case, same digest
    };
    for (const auto& c : kCases) {
        const UpdateFile file(L"s", L"d", c.md5, c.size, false);
        EXPECT_EQ(file.CheckFile(dir.WxFile(c.file)), c.accepted) << c.file << " " << c.size;
    }
}

TEST(UpdateListTest, IsSameAsComparesSizeDstAndDigestOnly)
{
    const UpdateFile base(L"http://a", L"x/y.dll", kMD5Abc, 3, false);
    EXPECT_TRUE(base.IsSameAs(UpdateFile(L"http://b", L"x/y.dll", kMD5Abc, 3, true)));
    EXPECT_FALSE(base.IsSameAs(UpdateFile(L"http://a", L"x/Y.dll", kMD5Abc, 3, false)));
    EXPECT_FALSE(base.IsSameAs(UpdateFile(L"http://a", L"x/y.dll", kMD5Abc, 4, false)));
    EXPECT_FALSE(
        base.IsSameAs(UpdateFile(L"http://a", L"x/y.dll", L"d41d8cd98f00b204e9800998ecf8427e", 3,
                                 false)));
    // One digest in either case.
    EXPECT_TRUE(base.IsSameAs(
        UpdateFile(L"http://a", L"x/y.dll", L"900150983CD24FB0D6963F7D28E17F72", 3, false)));
}

// Dropping a file whose dst leaves the installation used to install the rest
// of the list and record it as complete: every dst is read as it stands, and
// the target path, which the updater and the designer's check take, refuses
// it (and a dst that names a folder) so that the list is refused whole.
TEST(UpdateListTest, DestinationsOutsideTheInstallationAreReadButHaveNoTarget)
{
    const struct {
        const char* dst;
        const char* target; // below the installation; nullptr: refused
    } kCases[] = {
        {"../x", nullptr},
        {"/etc/x", nullptr},
        {"C:\\x", nullptr},
        {"a/../../x", nullptr},
        {"..\\x", nullptr},
        {"\\\\host\\share\\x", nullptr},
        {"../../.bashrc", nullptr},
        {"c:x", nullptr},
        {"", nullptr},
        {"neu/", nullptr},
        {"neu\\", nullptr},
        {"fonts/a.ttf", "fonts/a.ttf"},
        {"Vellora", "Vellora"},
        {"fonts\\b.ttf", "fonts/b.ttf"},
        {"./resource.db", "resource.db"},
    };
    std::string body = "<Update platform=\"linux64\">";
    for (const auto& c : kCases)
        body += File(c.dst);
    body += "</Update>";
    auto list = ReadUpdates(body);
    ASSERT_TRUE(list);
    const UpdateFileList& files = (*list)[0]->GetFiles();
    ASSERT_EQ(files.size(), std::size(kCases));
    ScopedTempDir installation;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(kCases[i].dst);
        EXPECT_EQ(files[i]->GetDst(), wxString::FromUTF8(kCases[i].dst));
        const wxString expected =
            kCases[i].target ? installation.WxPath() + wxString::FromUTF8(kCases[i].target)
                             : wxString();
        EXPECT_EQ(files[i]->GetTargetPath(installation.WxPath()), expected);
    }
}

// A destination the updater's tidy would take for a hidden copy left by a
// run cut short, judged against the other files of its folder, and the
// installed list itself: each was installed and then removed or written
// over, so the list never settled.
TEST(UpdateListTest, NamesOfTheInstallationsBookkeepingHaveNoTarget)
{
    const std::string longName = std::string(90, 'l') + ".dat";
    const struct {
        std::string dst;
        bool placed;
    } kCases[] = {
        {"lang/" + longName, true},
        // A copy's name made for the long name beside it, and the same name
        // in a folder where no such file is listed.
        {"lang/" + MakeWorkFileName(longName, ""), false},
        {"anders/" + MakeWorkFileName(longName, ""), true},
        {"sub/" + MakeWorkFileName("kurz.dat", ""), false},
        {MakeWorkFileName("update.xml", ""), false},
        {"update.xml", false},
        {"sub/update.xml", true},
        // A customer's kind of hidden name, and a copy of another kind.
        {"sub/.kurz.dat.sicherung", true},
        {"sub/" + MakeWorkFileName("kurz.dat", ".part"), true},
    };
    std::string body = "<Update platform=\"linux64\">";
    for (const auto& c : kCases)
        body += File(c.dst);
    auto list = ReadUpdates(body + "</Update>");
    ASSERT_TRUE(list);
    ScopedTempDir installation;
    const std::vector<wxString> targets = (*list)[0]->GetTargetPaths(installation.WxPath());
    ASSERT_EQ(targets.size(), std::size(kCases));
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(!targets[i].empty(), kCases[i].placed) << kCases[i].dst;
}
