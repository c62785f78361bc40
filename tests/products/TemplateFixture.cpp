/*
 * Builds template packages on disk and makes a catalogue of them the application's current one.
 * Install saves real books through the application's book factory, describes them in two XML
 * lists, one installed and one offered, and loads a new catalogue from both. The application owns
 * that catalogue while the fixture keeps a plain pointer for lookups, so Install has to run before
 * any of them. The destructor gives the application its earlier catalogue back.
 */
#include "tests/products/TemplateFixture.h"

#include "shell/Application.h"
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "model/PersistenceStrategy.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplatePackage.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

const char* const kFolder = "Vorlagen/";

// Opens the root element; Install adds the closing tag when it writes the list.
std::string Head()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Packages xmlns=\"http://www.vellora.example/schema/vellora/template\">\n";
}

} // namespace

TemplateFixture::TemplateFixture() = default;

TemplateFixture::~TemplateFixture()
{
    // Without an Install nothing was replaced, and there is nothing to put back.
    if (catalogue_ != nullptr)
        GetApplication()->SetTemplateCatalogue(std::move(previous_));
}

std::string TemplateFixture::WriteBookFile(const std::string& package, const Book& book) const
{
    // `::Book` is the model's class; inside the fixture plain `Book` means the description struct.
    RefPtr<::Book> made = GetApplication()->GetBookFactory()->CreateBook(
        wxString::FromUTF8(book.layout), wxString(), wxString::FromUTF8(book.cover), book.pages);
    EXPECT_TRUE(made) << book.layout << " / " << book.cover;
    // EXPECT does not stop the test, so a failed creation returns here and the list gets an empty
    // page count.
    if (!made)
        return {};
    const std::string path = dir_.File(kFolder + package + "/" + book.name);
    dir_.Write(kFolder + package + "/" + book.name, "");
    std::unique_ptr<PersistenceStrategy> strategy =
        CreatePersistenceStrategy(wxString::FromUTF8(path));
    EXPECT_TRUE(strategy && strategy->SaveBook(*made)) << path;
    // The total of the book as made, which need not equal the content pages asked for.
    return std::to_string(made->GetRoot()->GetTotalPageCount());
}

void TemplateFixture::Install(const std::vector<Package>& packages)
{
    std::string installed = Head();
    std::string offered = Head();
    for (const Package& package : packages) {
        std::string text = "<Package name=\"" + package.name + "\" displayName=\"" +
                           package.name + "\" baseURL=\"http://127.0.0.1:9/" + package.name +
                           "/\" lastMod=\"1700000000\">\n<Description/>\n";
        for (const Book& book : package.books) {
            const std::string pages = WriteBookFile(package.name, book);
            const std::string preview = book.name + ".png";
            // With a zero size the list still names the picture, but no file is written.
            if (book.preview.x > 0) {
                // wxImage creates no folders when saving, so the file is first set up through the
                // temporary folder.
                dir_.Write(kFolder + package.name + "/" + preview, "");
                wxImage picture(book.preview.x, book.preview.y);
                picture.SetRGB(wxRect(book.preview), 200, 120, 40);
                EXPECT_TRUE(picture.SaveFile(
                    wxString::FromUTF8(dir_.File(kFolder + package.name + "/" + preview)),
                    wxBITMAP_TYPE_PNG));
            }
            text += "<Book name=\"" + book.name + "\" displayName=\"" + book.displayName +
                    "\" previewImage=\"" + preview + "\" size=\"0\" hash=\"\" layout=\"" +
                    book.layout + "\" cover=\"" + book.cover + "\" pageCount=\"" + pages +
                    "\" detailURL=\"" + book.detailURL + "\">\n<Description/>\n</Book>\n";
        }
        for (size_t i = 0; i < package.backgrounds.size(); ++i) {
            const std::string name = "hintergrund-" + std::to_string(i) + ".jpg";
            // A background of an offered package is only listed. For an installed one the four
            // bytes written match the size of 4 in the list.
            if (package.installed)
                dir_.Write(kFolder + package.name + "/" + name, "jpeg");
            text += "<Background name=\"" + name + "\" displayName=\"" + name +
                    "\" previewImage=\"\" size=\"4\" hash=\"\" layout=\"" +
                    package.backgrounds[i] + "\">\n<Description/>\n</Background>\n";
        }
        text += "</Package>\n";
        (package.installed ? installed : offered) += text;
    }
    // Both lists are written even when one has no packages, so the catalogue finds two complete
    // documents.
    dir_.Write("installed.xml", installed + "</Packages>\n");
    dir_.Write("offered.xml", offered + "</Packages>\n");

    auto catalogue = std::make_unique<TemplateCatalogue>(
        dir_.WxFile("installed.xml"), dir_.WxFile("offered.xml"), dir_.WxFile(kFolder));
    catalogue->Reload();
    // Taken before the move below, which leaves the local pointer empty.
    catalogue_ = catalogue.get();
    std::unique_ptr<TemplateCatalogue> replaced =
        GetApplication()->SetTemplateCatalogue(std::move(catalogue));
    // Only the first Install gets the application's own catalogue back. On a second one `replaced`
    // is this fixture's earlier catalogue, which ends with this function, so results of FindBook
    // should be fetched again.
    if (!previous_)
        previous_ = std::move(replaced);
}

TemplateBook* TemplateFixture::FindBook(const std::string& package, const std::string& name) const
{
    TemplatePackage* found = catalogue_->FindPackage(wxString::FromUTF8(package));
    if (found == nullptr)
        return nullptr;
    for (const auto& book : found->GetBooks()) {
        if (book->GetName() == wxString::FromUTF8(name))
            return book.get();
    }
    return nullptr;
}

unsigned TemplateFixture::TemplatePages(const std::string& package, const std::string& name) const
{
    // An unknown package or book counts as 0 pages.
    TemplateBook* book = FindBook(package, name);
    return book ? book->GetPageCount() : 0;
}

void TemplateFixture::Damage(const std::string& package, const std::string& name) const
{
    // The file still exists but no longer holds a book. The catalogue is not reloaded, so it goes
    // on listing the entry.
    dir_.Write(kFolder + package + "/" + name, "kein Buch");
}
