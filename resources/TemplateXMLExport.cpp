/*
 * Renders the template model as XML, with the element and attribute names TemplateParser reads
 * back. VisitPackageBegin leaves its element open so that the objects visited next land inside it,
 * and VisitPackageEnd closes it. The object visits all go through WriteObject and differ only in
 * the element name and the extra attributes they ask for. Attribute lists are arrays of bare
 * character pointers ended by a null pair, so the strings behind them must live until StartElement
 * has returned.
 */
#include "resources/TemplateXMLExport.h"

#include "foundation/XMLNamespaces.h"
#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateGraphic.h"
#include "resources/TemplateImage.h"
#include "resources/TemplateLayout.h"
#include "resources/TemplatePackage.h"

void TemplateXMLExport::WriteRootStart(XMLWriter& writer)
{
    const wxString ns = MakeXMLNamespace(L"/schema/vellora/template");
    const XMLAttribute attributes[] = {{L"xmlns", ns.wc_str()}, {nullptr, nullptr}};
    writer.StartElement(L"Packages", attributes);
}

void TemplateXMLExport::WriteRootEnd(XMLWriter& writer)
{
    writer.EndElement(L"Packages");
}

void TemplateXMLExport::VisitPackageBegin(TemplatePackage& package)
{
    // Kept in a variable because the array holds only its characters' address; a temporary would
    // be gone before the tag is written.
    const wxString lastMod = FormatInt(package.GetLastMod());
    const XMLAttribute attributes[] = {
        {L"name", package.GetName().wc_str()},
        {L"displayName", package.GetDisplayName().wc_str()},
        {L"baseURL", package.GetBaseURL().wc_str()},
        {L"lastMod", lastMod.wc_str()},
        {nullptr, nullptr},
    };
    writer_.StartElement(L"Package", attributes);
    // Must come before the objects: TemplateParser gives a description to the package only until
    // the first object is read.
    writer_.WriteTextElement(L"Description", nullptr, package.GetDescription());
}

void TemplateXMLExport::VisitPackageEnd(TemplatePackage& /*package*/)
{
    writer_.EndElement(L"Package");
}

void TemplateXMLExport::VisitBackground(TemplateBackground& background)
{
    WriteObject(L"Background", background, &background.GetLayout(), nullptr);
}

void TemplateXMLExport::VisitBook(TemplateBook& book)
{
    // The book goes in twice, once for the common attributes and once for its own.
    WriteObject(L"Book", book, &book.GetLayout(), &book);
}

void TemplateXMLExport::VisitImage(TemplateImage& image)
{
    WriteObject(L"Image", image, nullptr, nullptr);
}

void TemplateXMLExport::VisitLayout(TemplateLayout& layout)
{
    WriteObject(L"Layout", layout, &layout.GetLayout(), nullptr);
}

void TemplateXMLExport::VisitGraphic(TemplateGraphic& graphic)
{
    WriteObject(L"Graphic", graphic, nullptr, nullptr);
}

void TemplateXMLExport::WriteObject(const wchar_t* name, const TemplateObject& object,
                                    const wxString* layout, const TemplateBook* book)
{
    const wxString size = FormatULong(object.GetSize());
    // Declared out here because the block that fills it ends before StartElement reads the
    // characters.
    wxString pageCount;
    // Ten is the exact need of a book: five common attributes, the layout, three of its own and
    // the closing null pair. Another attribute needs a larger array.
    XMLAttribute attributes[10] = {
        {L"name", object.GetName().wc_str()},
        {L"displayName", object.GetDisplayName().wc_str()},
        {L"previewImage", object.GetPreviewImage().wc_str()},
        {L"size", size.wc_str()},
        {L"hash", object.GetHash().wc_str()},
    };
    // The next free slot: the null pair lands at 5 for an image, 6 for a background and 9 for a
    // book.
    size_t count = 5;
    if (layout != nullptr)
        attributes[count++] = {L"layout", layout->wc_str()};
    if (book != nullptr) {
        pageCount = FormatULong(book->GetPageCount());
        attributes[count++] = {L"cover", book->GetCover().wc_str()};
        attributes[count++] = {L"pageCount", pageCount.wc_str()};
        attributes[count++] = {L"detailURL", book->GetDetailURL().wc_str()};
    }
    attributes[count] = {nullptr, nullptr};
    writer_.StartElement(name, attributes);
    writer_.WriteTextElement(L"Description", nullptr, object.GetDescription());
    writer_.EndElement(name);
}
