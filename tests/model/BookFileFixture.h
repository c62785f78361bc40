// Helpers for the tests of the book file writer and the whole-book checks:
// a factory of plain file pictures, books of the test formats, picture
// boxes over real files, saving to a string (read it back with ParseXml,
// tests/support/XmlTree.h).
#pragma once

#include "foundation/RefPtr.h"
#include "foundation/XMLWriter.h"
#include "model/Book.h"
#include "model/BookPackager.h"
#include "model/ImageElement.h"
#include "render/FileImageProxy.h"
#include "render/ImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/XmlTree.h"

#include <wx/mstream.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Every request gets a new proxy over the file, named as asked.
class FilePictureFactory : public ImageProxyFactory {
public:
    RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                wxBitmapType type) override
    {
        requested.push_back(path);
        return MakeRef<FileImageProxy>(path, name, type);
    }
    std::vector<wxString> requested;
};

// The picture of a box: the file at `path`, shown as `name` (the path when
// empty), upright (no Exif orientation applied).
inline RefPtr<RotatedImageProxy> MakeFilePicture(const wxString& path, const wxString& name = "")
{
    auto picture = MakeRef<RotatedImageProxy>(
        MakeRef<FileImageProxy>(path, name.empty() ? path : name, wxBITMAP_TYPE_ANY));
    picture->SetRotation(nullptr);
    return picture;
}

// A photo box of the given frame size at (x, y), showing `picture` (none
// when null).
inline std::unique_ptr<ImageElement> MakePhotoBox(BookRoot* root, int x, int y, int width,
                                                  int height,
                                                  RefPtr<RotatedImageProxy> picture = {})
{
    auto box = std::make_unique<ImageElement>(root, x, y, width, height);
    if (picture)
        box->GetReference().SetSource(std::move(picture));
    return box;
}

inline std::string SaveBookToString(Book& book, BookPackager& packager, bool* result = nullptr)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    const bool written = book.Save(writer, packager);
    if (result != nullptr)
        *result = written;
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
