// The demo books the build writes (tools/DemoBooks.cpp): each parses with
// plain expat, its picture folder holds exactly the pictures it refers to,
// each placed centred and filling its box, and its customer record is
// consistent; its first spread was rendered for review. And the order export of the
// demo photo book: numbered pictures, cut-outs at the print's size, the
// transparent picture as PNG.

#include "foundation/platform/TempFolder.h"
#include "render/ImageLoading.h"
#include "model/TransferBookPackager.h"
#include "tests/model/BookFileFixture.h"
#include "tests/model/ScopedDemoProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tools/DemoBookBuilder.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

const std::string kBooks = VELLORA_DEMO_BOOKS_DIR;
const std::string kPictures = VELLORA_DEMO_PICTURES_DIR;

// The regular, not hidden files of a folder.
std::set<std::string> ListFolder(const std::string& folder)
{
    std::set<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return names;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        struct stat info;
        if (name[0] != '.' && stat((folder + "/" + name).c_str(), &info) == 0 &&
            S_ISREG(info.st_mode))
            names.insert(name);
    }
    closedir(directory);
    return names;
}

int Number(const XmlNode& node, const char* key)
{
    return std::atoi(node.Attr(key).c_str());
}

// A picture is placed as a user places one: the largest part of it the
// box's shape allows, centred. (Left at the crop's default, a box shows the
// picture's top-left part.)
void ExpectCentredAndFilling(const XmlNode& picture, const std::string& path)
{
    ImageFileHeader header;
    if (!ReadImageFileHeader(path, wxBITMAP_TYPE_ANY, &header))
        return; // a picture that does not read shows the placeholder
    const double boxAspect = double(Number(picture, "sizeX")) / Number(picture, "sizeY");
    const double pictureAspect = double(header.width) / header.height;
    const int cropWidth = boxAspect < pictureAspect ? int(std::lround(header.height * boxAspect))
                                                    : header.width;
    const int cropHeight = int(std::lround(cropWidth / boxAspect));
    EXPECT_NEAR(Number(picture, "width"), cropWidth, 1) << path;
    EXPECT_NEAR(Number(picture, "offsetX"), (header.width - cropWidth) / 2, 1) << path;
    EXPECT_NEAR(Number(picture, "offsetY"), (header.height - cropHeight) / 2, 1) << path;
}

std::vector<const XmlNode*> Pictures(const XmlNode& document)
{
    std::vector<const XmlNode*> pictures;
    document.Collect("ImageElement", pictures);
    document.Collect("BackgroundElement", pictures);
    return pictures;
}

} // namespace

TEST(DemoBooksTest, EachBookParsesAndItsFolderHoldsExactlyItsPictures)
{
    for (const DemoBookBuilder::Entry& entry : DemoBookBuilder::GetDemoBooks()) {
        SCOPED_TRACE(entry.fileName);
        const std::string path = kBooks + "/" + entry.fileName;
        const std::string bytes = ReadFileBytes(path);
        ASSERT_FALSE(bytes.empty()) << "the generator did not write " << path;
        auto document = ParseXml(bytes);
        ASSERT_NE(nullptr, document);
        EXPECT_EQ("Book", document->name);
        const XmlNode* address = document->Child("CustomerData")->Child("Address");
        ASSERT_NE(nullptr, address);
        EXPECT_EQ("Beispiel", address->Child("Lastname")->text);
        // Erika is a woman's name.
        EXPECT_EQ("Frau", address->Child("Gender")->text);

        const std::string folder = path + "-Dateien";
        std::set<std::string> referred;
        int boxes = 0;
        for (const XmlNode* picture : Pictures(*document)) {
            const std::string file = picture->Attr("file");
            if (file.empty())
                continue;
            ++boxes;
            ASSERT_EQ(folder + "/", file.substr(0, folder.size() + 1)) << file;
            referred.insert(file.substr(folder.size() + 1));
            EXPECT_TRUE(picture->Has("origFile"));
            ExpectCentredAndFilling(*picture, file);
        }
        EXPECT_GT(boxes, 0);
        EXPECT_EQ(referred, ListFolder(folder));

        std::vector<const XmlNode*> texts, clipArt;
        document->Collect("TextElement", texts);
        document->Collect("GraphicsElement", clipArt);
        EXPECT_FALSE(texts.empty());
        EXPECT_EQ(1u, clipArt.size());

        const std::string name(entry.fileName);
        const std::string png = kBooks + "-png/" + name.substr(0, name.rfind('.')) + ".png";
        EXPECT_EQ("\x89PNG", ReadFileBytes(png).substr(0, 4)) << png;
    }
}

TEST(DemoBooksTest, PhotoBookHasItsCoverSpineAndOptions)
{
    auto document = ParseXml(ReadFileBytes(kBooks + "/Fotobuch A4 Hardcover.vl"));
    ASSERT_NE(nullptr, document);
    const XmlNode* pages = document->Child("Pages");
    EXPECT_EQ("A4 hoch", pages->Attr("pageLayout"));
    EXPECT_EQ("Hardcover", pages->Attr("cover"));
    std::vector<const XmlNode*> contentPages;
    pages->Collect("Page", contentPages);
    EXPECT_EQ(26u, contentPages.size());
    // The spread's background follows the covers and the spine.
    EXPECT_EQ("BackgroundElement", pages->children.back()->name);
    const XmlNode* spine = pages->Child("Spine");
    ASSERT_NE(nullptr, spine);
    EXPECT_NE(nullptr, spine->Child("TextElement"));
    EXPECT_EQ("true", document->Child("Options")->Child("Option")->Attr("value"));
}

TEST(DemoBooksTest, OrderExportOfThePhotoBook)
{
    const ScopedDemoProcess demo;
    ASSERT_TRUE(demo.IsOk());
    DemoBookBuilder builder(wxString::FromUTF8(kPictures));
    RefPtr<Book> book = builder.MakePhotoBook();
    ASSERT_TRUE(book);
    TransferBookPackager packager("Vellora", "3.0");
    auto document = ParseXml(SaveBookToString(*book, packager));
    ASSERT_NE(nullptr, document);
    EXPECT_FALSE(packager.GetErrors().HasErrors()) << packager.GetErrors().GetText();

    const std::string temp = GetTempDirectory();
    const std::vector<const XmlNode*> pictures = Pictures(*document);
    ASSERT_EQ(size_t(packager.GetPictureCount()), pictures.size());
    int cutOuts = 0, png = 0;
    for (const XmlNode* picture : pictures) {
        const std::string file = picture->Attr("file");
        ASSERT_EQ("image", file.substr(0, 5));
        const unsigned index = unsigned(std::stoul(file.substr(5)));
        EXPECT_EQ("image" + std::to_string(index) + ".img", file);
        EXPECT_FALSE(picture->Has("origFile"));
        const std::string stored(packager.GetPicture(index).utf8_str());
        if (stored.compare(0, temp.size() + 3, temp + "vli") != 0) {
            // Used nearly whole: handed over unchanged.
            EXPECT_EQ(kPictures + "/", stored.substr(0, kPictures.size() + 1)) << stored;
            continue;
        }
        ++cutOuts;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(stored))) << stored;
        // The stored width is the one the file records.
        EXPECT_EQ(picture->Attr("width"), std::to_string(image.GetWidth())) << file;
        EXPECT_EQ("0", picture->Attr("offsetX"));
        const std::string magic = ReadFileBytes(stored).substr(0, 4);
        if (magic == "\x89PNG")
            ++png;
        else
            EXPECT_EQ("\xff\xd8\xff", magic.substr(0, 3));
    }
    // Every 3000 x 2000 photo is more than a page needs; only the
    // transparent picture keeps its alpha channel.
    EXPECT_GT(cutOuts, 20);
    EXPECT_EQ(1, png);
}
