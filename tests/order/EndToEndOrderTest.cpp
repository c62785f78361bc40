// One order of the demo photo book, paid in advance, from the cart to the
// lab by each of the five ways a customer has: a folder offered as a
// removable drive, a disc image, the demo lab's upload route, an FTP and an
// SFTP server (its host key checked). Each time the lab gets the document,
// the package and the name file on one base, and they hold the order.
#include "DemoOrderFixture.h"

#include "foundation/ScrambledStream.h"
#include "delivery/Order.h"
#include "delivery/OrderAttachment.h"
#include "delivery/OrderPosition.h"
#include "tests/support/TransferTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/XmlTree.h"

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <unistd.h>

#include <map>
#include <set>

namespace {

enum class Way { kFolder, kDisc, kDemoRoute, kFtp, kSftp };

// One row of the test's parameters. The name becomes the last part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct Delivery {
    const char* name;
    Way way;
};

const Delivery kDeliveries[] = {
    {"Folder", Way::kFolder},   {"Disc", Way::kDisc}, {"DemoRoute", Way::kDemoRoute},
    {"Ftp", Way::kFtp},         {"Sftp", Way::kSftp},
};

// Undoes the scrambling of an order document. When no plain stream can be opened the result is
// empty, and the caller notices it when it parses the text as XML.
std::string Descrambled(const std::string& bytes)
{
    wxMemoryInputStream scrambled(bytes.data(), bytes.size());
    // The plain stream reads from the memory stream, which itself reads from the caller's bytes
    // without copying them. It is declared last and so destroyed first.
    std::unique_ptr<wxInputStream> plain = OpenScrambledInput(scrambled, false);
    std::string text;
    char buffer[4096];
    while (plain && plain->Read(buffer, sizeof buffer).LastRead() > 0)
        text.append(buffer, plain->LastRead());
    return text;
}

// The entries of a zip archive, in order.
std::vector<std::pair<std::string, std::string>> Unzipped(const std::string& bytes)
{
    // A list rather than a map, because CheckDelivery tests the first two entries by position and
    // a name that occurs twice must still count twice.
    std::vector<std::pair<std::string, std::string>> entries;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZipInputStream zip(in);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry())) {
        std::string content;
        char buffer[65536];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            content.append(buffer, zip.LastRead());
        entries.emplace_back(entry->GetName(wxPATH_UNIX).utf8_string(), content);
    }
    return entries;
}

// The picture files of a book document's picture and background boxes, in
// document order.
void CollectPictureFiles(const XmlNode& node, std::vector<std::string>& files)
{
    for (const auto& child : node.children) {
        if ((child->name == "ImageElement" || child->name == "BackgroundElement") &&
            child->Has("file"))
            files.push_back(child->Attr("file"));
        // A box is noted before the boxes inside it. The packed book and the original are walked
        // in the same way, so the same index means the same box in both lists.
        CollectPictureFiles(*child, files);
    }
}

// A picture used by two boxes is listed twice: the list has one item for each box that names a
// file, not one for each different file.
std::vector<std::string> PictureFiles(const XmlNode& book)
{
    std::vector<std::string> files;
    CollectPictureFiles(book, files);
    return files;
}

// The text of a child path ("Customer/BillingAddress/Lastname").
std::string TextAt(const XmlNode* node, const std::vector<std::string>& path)
{
    // A missing step makes the node null and the rest of the path keeps it null, so a null start
    // is allowed too. The marker text returned then keeps a missing element apart from one that is
    // there but empty.
    for (const std::string& name : path)
        node = node ? node->Child(name) : nullptr;
    return node ? node->text : "<absent>";
}

// Runs the same order once for each row of kDeliveries. Prepare sets up the receiver and the
// resource.xml that leads to it, the base class installs that and runs the wizard, and
// CheckDelivery reads what arrived. The checks are the same for each way, so a new way only needs
// a row, a case in Prepare and a choice in the test.
class EndToEndOrderTest : public DemoOrderFixture,
                          public ::testing::WithParamInterface<Delivery> {
public:
    // The demo server works in the media folder, so it is stopped here, while the fixture's
    // members and that folder still exist. Stop is also called for the ways that never started the
    // server.
    void TearDown() override
    {
        demoServer.Stop();
        DemoOrderFixture::TearDown();
    }

    // Sets up the way's receiver; the client archive and the folder the
    // files arrive in. False when it failed or is missing (`skipped` then
    // says why).
    bool Prepare(Way way, std::string& resourceXml, std::string& arrival)
    {
        resourceXml = DemoResourceXml();
        std::string why;
        // A case left by break means that a tool or server is missing, and the reason ends up in
        // skipped. A demo server that fails to start returns false directly with skipped empty, so
        // the test counts as failed and not as skipped.
        switch (way) {
        case Way::kFolder:
            arrival = stick.Path();
            return true;
        case Way::kDisc:
            if (access("/usr/bin/osirrox", X_OK) != 0) {
                why = "osirrox is not installed";
                break;
            }
            // Kept in a member because the variable must still be set when the wizard burns; a
            // local would restore it as Prepare returns. The "stdio:" prefix makes libburn write
            // to a plain file instead of a drive.
            burnDrive = std::make_unique<ScopedEnv>("VELLORA_BURN_DRIVE",
                                                    ("stdio:" + media.File("order.iso")).c_str());
            // This folder is filled by Extract after the run; until then there is only the image.
            arrival = media.File("extracted");
            return true;
        case Way::kDemoRoute: {
            // The demo client's own upload method: only the hosts change.
            std::string line;
            // Port 0 lets the system pick a free port, so the real one is known only from the line
            // the server prints, and that line has to be read before resource.xml can be changed.
            if (!demoServer.Start({"/usr/bin/python3", VELLORA_LOOPBACK_SCRIPT, "--demo",
                                   "--root", media.Path(), "--port", "0", "--upload-user",
                                   "demo", "--upload-password", "demo-loopback-only"},
                                  {"LANG=C.UTF-8"}) ||
                !demoServer.ReadLine(line, std::chrono::seconds(60)) ||
                line.find("http=") == std::string::npos) {
                ADD_FAILURE() << "the demo server did not start: " << line;
                return false;
            }
            // The 5 skips "http=". From "http=40123 more" this leaves "40123 more", and the cut at
            // the first space below gives "40123". With no space in the line the whole rest is
            // taken.
            const std::string port = line.substr(line.find("http=") + 5);
            const std::string demoHost = "127.0.0.1:18080";
            for (size_t at = resourceXml.find(demoHost); at != std::string::npos;
                 at = resourceXml.find(demoHost, at))
                resourceXml.replace(at, demoHost.size(),
                                    "127.0.0.1:" + port.substr(0, port.find(' ')));
            arrival = media.File("orders");
            return true;
        }
        case Way::kFtp:
        case Way::kSftp: {
            const bool sftp = way == Way::kSftp;
            // Both calls give null when the servers cannot be had and write the reason into why,
            // which the break below turns into a skip.
            const TransferServers* servers =
                sftp ? TransferServers::GetWithSftp(why) : TransferServers::Get(why);
            if (!servers)
                break;
            std::string folder;
            if (sftp) {
                // The run has to find the server's correct host key in this file, so the variable
                // stays set until the fixture is destroyed.
                knownHosts = std::make_unique<ScopedEnv>(
                    "VELLORA_KNOWN_HOSTS", servers->Value("known-hosts-good").c_str());
                const std::string upload = servers->Value("sftp-upload");
                // The dir parameter gets the path without its leading slashes, while arrival keeps
                // them for reading the disk: "/srv/up" gives "srv/up". A path of slashes alone
                // would make substr throw.
                folder = upload.substr(upload.find_first_not_of('/'));
                arrival = upload;
            } else {
                // A folder name of its own keeps the files of other FTP runs out. It is sent as
                // the dir parameter and looked up below the server's root afterwards.
                folder = UniqueName("");
                arrival = servers->Value("ftp-root") + "/" + folder;
            }
            const std::string kind = sftp ? "sftp" : "ftp";
            std::vector<std::pair<std::string, std::string>> parameters;
            // Three steps with five parameters each make 15, from "proto-order-0" to
            // "pass-finish-0". All the steps get the same host and folder, so the three files can
            // be looked for in one place.
            for (const char* step : {"order", "data", "finish"}) {
                const std::string suffix = std::string(step) + "-0";
                parameters.push_back({"proto-" + suffix, kind});
                parameters.push_back({"host-" + suffix,
                                      "127.0.0.1:" + servers->Value(kind + "-port")});
                parameters.push_back({"dir-" + suffix, folder});
                parameters.push_back({"user-" + suffix, servers->Value(kind + "-user")});
                parameters.push_back({"pass-" + suffix, servers->Value(kind + "-password")});
            }
            resourceXml = WithUploadParameters(resourceXml, parameters);
            return true;
        }
        }
        skipped = why;
        return false;
    }

    // The image of a disc run, unpacked into `arrival`.
    void Extract(const std::string& arrival)
    {
        // A fatal failure only leaves this helper, not the test that called it.
        ASSERT_EQ(RunChildProgram({"/usr/bin/osirrox", "-indev", media.File("order.iso"),
                                   "-extract", "/", arrival}),
                  0);
    }

    // Checks the files that reached the lab; `files` by name.
    void CheckDelivery(const std::map<std::string, std::string>& files, const wxString& base)
    {
        // With the base "vl-1" the document is "vl-1-0.dat", the package "vl-1-1.dat" and the name
        // file "vl-1-N.dat".
        const std::string name0 = (base + L"-0.dat").utf8_string();
        const std::string name1 = (base + L"-1.dat").utf8_string();
        const std::string nameN = (base + L"-N.dat").utf8_string();
        // Three files in all and each of the three names present leave no room for a stray one.
        ASSERT_EQ(files.size(), 3u) << "the document, the package and the name file";
        ASSERT_EQ(files.count(name0), 1u);
        ASSERT_EQ(files.count(name1), 1u);
        ASSERT_EQ(files.count(nameN), 1u);
        // The name file holds the document's name and nothing else, not even a line end.
        EXPECT_EQ(files.at(nameN), name0);

        // The order document.
        std::unique_ptr<XmlNode> document = ParseXml(Descrambled(files.at(name0)));
        ASSERT_NE(document, nullptr) << "the document does not descramble to XML";
        const XmlNode* orderNode = document->Child("Order");
        ASSERT_NE(orderNode, nullptr);
        const XmlNode* customerNode = orderNode->Child("Customer");
        // The test sets no address itself; these are the values expected after the driver has gone
        // through the pages. A missing customer element does not crash here, as TextAt accepts
        // null.
        for (const auto& [field, value] : {std::pair<const char*, const char*>{"Lastname", "Beispiel"},
                                           {"Firstname", "Erika"},
                                           {"Street", "Lindenweg"},
                                           {"Zip", "10115"},
                                           {"City", "Berlin"}})
            EXPECT_EQ(TextAt(customerNode, {"BillingAddress", field}), value) << field;
        std::vector<const XmlNode*> positions;
        // Without a list the vector stays empty and the count below fails, so no null is followed.
        if (const XmlNode* list = orderNode->Child("Positions"))
            for (const auto& child : list->children)
                positions.push_back(child.get());
        ASSERT_EQ(positions.size(), 1u);
        std::vector<const XmlNode*> attributes;
        positions[0]->Collect("Attribute", attributes);
        std::string fileName = "<absent>";
        for (const XmlNode* attribute : attributes)
            if (attribute->Attr("key") == "Dateiname")
                fileName = attribute->text;
        EXPECT_NE(fileName.find("Fotobuch A4 Hardcover"), std::string::npos) << fileName;
        std::vector<const XmlNode*> attachments;
        positions[0]->Collect("Attachment", attachments);
        ASSERT_EQ(attachments.size(), 1u);
        EXPECT_EQ(attachments[0]->Attr("type"), "data");
        EXPECT_EQ(TextAt(attachments[0], {"FileName"}), name1);
        // The size is compared with the bytes that arrived, so a package cut short on its way
        // fails here even if its name is right.
        EXPECT_EQ(TextAt(attachments[0], {"FileSize"}), std::to_string(files.at(name1).size()));
        const XmlNode* invoice = document->Child("Invoice");
        ASSERT_NE(invoice, nullptr);
        // Only the presence of a total is checked, not its amount.
        EXPECT_NE(TextAt(invoice, {"Total"}), "<absent>");
        ASSERT_NE(invoice->Child("Positions"), nullptr);
        EXPECT_FALSE(invoice->Child("Positions")->children.empty());

        // The package: the book data, the book file and its pictures.
        const auto entries = Unzipped(files.at(name1));
        // Guards the two accesses by index that follow.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries[0].first, "book.dat");
        EXPECT_EQ(entries[1].first, "book.vl.orig");
        const std::string bookFile = ReadFileBytes(BookPath().utf8_string());
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files in full on a
        // failure.
        EXPECT_TRUE(entries[1].second == bookFile) << "book.vl.orig differs from the book file";
        std::unique_ptr<XmlNode> bookData = ParseXml(entries[0].second);
        std::unique_ptr<XmlNode> original = ParseXml(bookFile);
        ASSERT_NE(bookData, nullptr);
        ASSERT_NE(original, nullptr);
        const std::vector<std::string> packed = PictureFiles(*bookData);
        const std::vector<std::string> sources = PictureFiles(*original);
        ASSERT_EQ(packed.size(), sources.size());
        // With no pictures the loop below would pass without checking anything.
        ASSERT_FALSE(packed.empty());
        // One entry per picture the book data names, each named once.
        std::set<std::string> named(packed.begin(), packed.end());
        EXPECT_EQ(named.size(), packed.size());
        std::set<std::string> expected;
        // Three pictures have to be named image0.img, image1.img and image2.img. Comparing sets
        // leaves open which box has which number.
        for (size_t i = 0; i < packed.size(); ++i)
            expected.insert("image" + std::to_string(i) + ".img");
        EXPECT_EQ(named, expected);
        // For three pictures the package holds five entries: the two book files and one for each
        // picture.
        ASSERT_EQ(entries.size(), 2 + packed.size());
        // The map starts after the two book entries. It would swallow a repeated name, but then
        // one of the expected names would be missing and the count in the loop would fail.
        std::map<std::string, std::string> pictures(entries.begin() + 2, entries.end());
        size_t whole = 0;
        for (size_t i = 0; i < packed.size(); ++i) {
            SCOPED_TRACE(packed[i] + " for " + sources[i]);
            ASSERT_EQ(pictures.count(packed[i]), 1u);
            const std::string& bytes = pictures.at(packed[i]);
            wxMemoryInputStream in(bytes.data(), bytes.size());
            wxImage picture(in);
            ASSERT_TRUE(picture.IsOk()) << "does not decode";
            // The original is opened by the path that the book file itself gives, taken from the
            // box with the same index.
            const std::string source = ReadFileBytes(sources[i]);
            wxMemoryInputStream sourceIn(source.data(), source.size());
            const wxImage sourcePicture(sourceIn);
            // A picture the package keeps at its own size is the file itself.
            if (picture.GetSize() == sourcePicture.GetSize()) {
                // A picture of another size was scaled for the package, so its bytes cannot be
                // compared; for that one, decoding is the whole check.
                EXPECT_TRUE(bytes == source) << "same size, other bytes";
                ++whole;
            }
        }
        // Makes sure the comparison of bytes ran at least once, as a package with only resized
        // pictures would otherwise pass without it.
        EXPECT_GT(whole, 0u) << "no picture is used whole";
    }

    // The receiving side's folder: the disc image and its unpacked files, or the demo server's
    // root. It is declared before the server so that it is destroyed after it.
    ScopedTempDir media;
    std::string skipped;
    ChildProcess demoServer;
    // Empty unless the way needs the variable; the old value comes back when the fixture is
    // destroyed, so the next way does not inherit it.
    std::unique_ptr<ScopedEnv> burnDrive;
    std::unique_ptr<ScopedEnv> knownHosts;
};

TEST_P(EndToEndOrderTest, TheOrderReachesTheLabWhole)
{
    const Delivery& delivery = GetParam();
    std::string resourceXml;
    std::string arrival;
    if (!Prepare(delivery.way, resourceXml, arrival)) {
        if (!skipped.empty())
            GTEST_SKIP() << skipped;
        // The failure is already recorded, so a plain return ends the test as failed.
        return;
    }
    Install(resourceXml);

    OrderChoices choices;
    // The demo route, FTP and SFTP are one and the same choice in the wizard. Which server gets
    // the files depends only on the upload parameters in the installed resource.xml.
    choices.way = delivery.way == Way::kFolder  ? OrderChoices::kDrive
                  : delivery.way == Way::kDisc ? OrderChoices::kDisc
                                               : OrderChoices::kUpload;
    // Set up before the wizard starts, so that the boxes shown during the run are recorded instead
    // of waiting for a click.
    MessageBoxRecorder boxes;
    OrderPageDriver driver(choices);
    ASSERT_EQ(RunWizard(driver), 1) << driver.Failure() << "; last box: " << boxes.Last().text;
    ASSERT_TRUE(driver.Succeeded());
    EXPECT_EQ(boxes.Count(), 1u) << "only the success message";
    EXPECT_EQ(customer.paymentType, kPaymentInAdvance);
    EXPECT_FALSE(customer.communication.optIn);

    if (delivery.way == Way::kDisc)
        Extract(arrival);
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->GetPositionCount(), 1);
    ASSERT_EQ(order->GetPosition(0)->GetAttachmentCount(), 1);
    // The package's name without its last part gives the base: "vl-1-1.dat" becomes "vl-1".
    const wxString base = order->GetPosition(0)->GetAttachment(0)->GetFileName().BeforeLast(L'-');
    std::map<std::string, std::string> files;
    wxArrayString found;
    // The filter by base matters where the folder is not the run's own, as with the fixed SFTP
    // upload folder. Subfolders are not searched, since wxDIR_DIRS is not given.
    wxDir::GetAllFiles(wxString::FromUTF8(arrival), &found, base + L"-*", wxDIR_FILES);
    for (const wxString& path : found)
        files[path.AfterLast(L'/').utf8_string()] = ReadFileBytes(path.utf8_string());
    CheckDelivery(files, base);

    // Nothing of the run stays in the temporary folder.
    wxArrayString left;
    // TMPDIR points at this folder during the run. Only names starting with "vlo" or "vlt" count
    // as left over; other files there are accepted.
    wxDir::GetAllFiles(temp.WxPath(), &left, wxEmptyString, wxDIR_FILES);
    for (const wxString& path : left)
        EXPECT_FALSE(path.AfterLast(L'/').StartsWith(L"vlo") ||
                     path.AfterLast(L'/').StartsWith(L"vlt"))
            << path;
}

INSTANTIATE_TEST_SUITE_P(Deliveries, EndToEndOrderTest, ::testing::ValuesIn(kDeliveries),
                         [](const ::testing::TestParamInfo<Delivery>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
