/*
 * Builds photo books without a layout file on disk: the constructor parses the layout text below
 * into a BookFactory, and Make asks that factory for a book and lays the pictures on its pages.
 * The factory gets a bare pointer to the image factory, which the maker owns and declares first,
 * so that it is destroyed last.
 */
#include "tests/support/PictureBookFixtures.h"

#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "render/BuiltinObjects.h"
#include "render/FileImageProxy.h"
#include "render/RotatedImageProxy.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "tests/support/BookFileFixtures.h"

#include <wx/mstream.h>

namespace {

// Make looks up "Fotobuch XL" and "Hardcover" by these names, and kPageCount (4) must stay within
// minPages and maxPages and fit the increment of 2.
constexpr char kLayoutXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<PageLayouts>
<PageLayout name="Fotobuch XL" type="Vellora" width="6000" height="4000" pageWidth="6000"
    pageHeight="4000" margin="10" snap="10" dpi="300" minPages="2" maxPages="100"
    pageIncrement="2">
  <Pages><Page/></Pages>
  <Covers>
    <Cover name="Hardcover" type="hard" width="12400" height="4200" pageWidth="6100"
        pageHeight="4100" margin="10" snap="10" wrap="20" spine="100"/>
  </Covers>
  <ContentLayouts>
    <ContentLayout name="L"><Frameset for="all">
      <Frame type="image" positionX="0" positionY="0" width="100" height="100"/>
    </Frameset></ContentLayout>
  </ContentLayouts>
  <Backgrounds><Background name="B" content="ffffff" for="all"/></Backgrounds>
</PageLayout>
</PageLayouts>
)";

} // namespace

PictureBookMaker::PictureBookMaker() : images_(std::make_unique<RecordingImageFactory>())
{
    RegisterBuiltinObjects();
    // The size leaves out the terminating zero of the literal, which is not part of the XML.
    wxMemoryInputStream stream(kLayoutXml, sizeof kLayoutXml - 1);
    factory_ = std::make_unique<BookFactory>(LoadPageLayouts(stream, 1, "/opt/vellora/"), 1,
                                             kLayoutHash, "", images_.get());
}

// Defined here because the header only declares the two owned classes, and unique_ptr needs them
// complete to delete them.
PictureBookMaker::~PictureBookMaker() = default;

RefPtr<Book> PictureBookMaker::Make(const std::vector<BookPicture>& pictures)
{
    RefPtr<Book> book = factory_->CreateBook("Fotobuch XL", "", "Hardcover", kPageCount);
    if (!book)
        return book;
    BookRoot* root = book->GetRoot();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const BookPicture& picture = pictures[i];
        auto source = MakeRef<RotatedImageProxy>(
            MakeRef<FileImageProxy>(picture.path, picture.path, wxBITMAP_TYPE_ANY));
        source->SetRotation(nullptr); // upright: no Exif orientation to apply
        auto box = std::make_unique<ImageElement>(root, 0, 0, picture.width, picture.height);
        box->GetReference().SetSource(std::move(source));
        // With 4 pages, pictures 0 to 5 go to pages 0, 1, 2, 3, 0, 1; a later picture on a page
        // starts at the same corner as the earlier one.
        root->GetPage(unsigned(i % kPageCount))->AddElement(std::move(box));
    }
    return book;
}
