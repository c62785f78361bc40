#include "bench/BenchBooks.h"

#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/FileImageProxy.h"
#include "render/ImageLoading.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "tests/support/ImageFixtures.h"

#include <cstdio>
#include <fstream>

namespace bench {

namespace {

constexpr int kPhotosPerPage = 5;
constexpr int kTextsPerPage = 2;

} // namespace

RefPtr<ImageProxy> FilePictures::GetProxy(const wxString& path, const wxString& name,
                                          wxBitmapType type)
{
    return MakeRef<FileImageProxy>(path, name, type);
}

StagedBookFactory::StagedBookFactory()
{
    InstallImageHandlers();
    RegisterBuiltinObjects();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    factory_ = std::make_unique<BookFactory>(LoadPageLayouts(1), 1, "hash", "", &pictures_);
}

StagedBookFactory::~StagedBookFactory() = default;

RefPtr<Book> MakeLargePhotoBook(BookFactory& factory, const std::string& folder,
                                std::vector<std::string>* pictures, std::vector<RawPage>* table)
{
    RefPtr<Book> book = factory.CreateBook("A4 hoch", "", "Hardcover", kBookPages);
    BookRoot* root = book->GetRoot();
    int picture = 0;
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        BookPage* page = root->GetPage(i);
        RawPage rows;
        for (int p = 0; p < kPhotosPerPage; ++p, ++picture) {
            char name[64];
            std::snprintf(name, sizeof name, "foto-%04d.jpg", picture);
            const std::string path = folder + name;
            std::ofstream(path, std::ios::binary) << fixtures::MakeJpeg(32 + picture % 32, 24);
            if (pictures)
                pictures->push_back(path);
            auto photo =
                std::make_unique<ImageElement>(root, 100 + p * 450, 200 + p * 600, 800, 600);
            auto source = MakeRef<RotatedImageProxy>(
                book->CreateImageProxy(wxString::FromUTF8(path), wxString::FromUTF8(path)));
            source->SetRotation(nullptr);
            photo->GetReference().SetSource(std::move(source));
            photo->GetReference().SetCropOrigin(wxPoint(3, 2));
            page->AddElement(std::move(photo));
            rows.boxes.push_back({false, 100 + p * 450, 200 + p * 600, 800, 600, path, 3, 2, "", 0,
                                  "", ""});
        }
        for (int t = 0; t < kTextsPerPage; ++t) {
            auto text = std::make_unique<TextElement>(root, 150, 3000 + t * 200, 2000, 180);
            const char* content =
                "Ein schöner Tag am See, abends Fisch & Chips.\nZweite Zeile mit 12,50 €.";
            text->SetFontFace("DejaVu Sans", 14, 90, 400);
            text->GetTextBlock().SetText(wxString::FromUTF8(content));
            // The file's words for the alignments 0 to 3.
            static const char* const kAlignments[] = {"left", "right", "center", "justify"};
            rows.boxes.push_back({true, 150, 3000 + t * 200, 2000, 180, "", 0, 0,
                                  std::string(text->GetFontFace().utf8_str()),
                                  unsigned(text->GetFontSize()),
                                  kAlignments[text->GetTextBlock().vAlign & 3], content});
            page->AddElement(std::move(text));
        }
        if (table)
            table->push_back(std::move(rows));
    }
    return book;
}

} // namespace bench
