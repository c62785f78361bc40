// Book files for tests and the reader's fuzz target: one small format "T"
// (1000 x 800 pages with a bleed of 10) with a hard cover "Hard" whose spine
// has a picture frame above a text frame, a stapled cover "Heft" and a
// content layout "L"; a book factory over it; book documents around a body;
// and an image factory that records the pictures the reader asks for.
// Link vellora_test_book_support.
#pragma once

#include "foundation/RefPtr.h"
#include "render/FileImageProxy.h"
#include "render/ImageProxyFactory.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

class BookFactory;

// "Pages" attributes of the hard-cover book.
inline constexpr char kHard[] = R"(pageLayout="T" variant="" cover="Hard")";

// The layout file with the format "T".
std::string TestBookLayoutXml();

// A factory over TestBookLayoutXml at scale 1 with the layout hash "hash";
// the image factory is borrowed.
std::unique_ptr<BookFactory> MakeTestBookFactory(ImageProxyFactory* images);

// A version-2 document: "Book", empty "Folders", "Options" holding
// `options`, then "Pages" with `pagesAttributes` around `body`.
std::string BookXml(const std::string& body, const std::string& pagesAttributes = kHard,
                    const std::string& options = "");

// `text` with &, <, > and " escaped for an attribute value.
std::string XmlEscape(const std::string& text);

// A file proxy (nothing is read until a product is asked for) that records
// the modification time the reader gives it.
class RecordingProxy : public FileImageProxy {
public:
    using FileImageProxy::FileImageProxy;
    void SetModificationTime(const wxDateTime& time) override
    {
        timeSet = true;
        setTime = time;
        FileImageProxy::SetModificationTime(time);
    }
    bool timeSet = false;
    wxDateTime setTime;
};

// One new recording proxy per request; the newest for each path is kept
// until Clear.
class RecordingImageFactory : public ImageProxyFactory {
public:
    RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                wxBitmapType type) override;
    // The newest proxy made for `path` (UTF-8), or null.
    const RecordingProxy* Find(const std::string& path) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, RefPtr<RecordingProxy>> proxies_;
};
