// One version of a book for the save tests and their helper program: the
// first page shows a text box with `text` and one photo per picture, in
// place of whatever it showed. Header only.
#pragma once

#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"

#include <memory>
#include <string>
#include <vector>

inline void ShowVersion(Book& book, const std::string& text,
                        const std::vector<std::string>& pictures)
{
    BookPage* page = book.GetRoot()->GetPage(0);
    page->RemoveAllElements();
    int top = 10;
    for (const std::string& picture : pictures) {
        auto photo = std::make_unique<ImageElement>(book.GetRoot(), 10, top, 300, 200);
        const wxString path = wxString::FromUTF8(picture);
        auto source = MakeRef<RotatedImageProxy>(book.CreateImageProxy(path, path));
        source->SetRotation(nullptr);
        photo->GetReference().SetSource(std::move(source));
        page->AddElement(std::move(photo));
        top += 10;
    }
    auto box = std::make_unique<TextElement>(book.GetRoot(), 10, 500, 300, 100);
    box->SetFontFace("DejaVu Sans", 12, 90, 400);
    box->GetTextBlock().SetText(wxString::FromUTF8(text));
    page->AddElement(std::move(box));
}

// What the boxes of the first page show, box by box: each photo's picture
// file and the name it is shown under, each text box's text. Compared
// before and after a save that must leave the book in memory as it was.
inline std::string DescribeFirstPage(Book& book)
{
    std::string text;
    BookPage* page = book.GetRoot()->GetPage(0);
    for (size_t i = 0; i < page->GetElementCount(); ++i) {
        Element* element = page->GetElement(i);
        if (auto* photo = dynamic_cast<ImageElement*>(element)) {
            RotatedImageProxy* source = photo->GetReference().GetSource();
            text += source ? std::string(source->GetFileName().utf8_str()) + " als " +
                                 std::string(source->GetName().utf8_str())
                           : std::string("(kein Bild)");
        } else if (auto* box = dynamic_cast<TextElement*>(element)) {
            text += "Text " + std::string(box->GetTextBlock().GetText().utf8_str());
        }
        text += "\n";
    }
    return text;
}
