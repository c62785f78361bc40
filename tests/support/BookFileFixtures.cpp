/*
 * Supplies book material held in memory: a layout text, a factory parsed from it, documents
 * wrapped around a test's body, and an image factory that remembers what it handed out. The layout
 * text passes through LoadPageLayouts into the BookFactory, which is given the caller's image
 * factory. When that is a RecordingImageFactory, a test can ask it afterwards for the proxy of a
 * path; one mutex guards its map.
 */
#include "tests/support/BookFileFixtures.h"

#include "model/BookFactory.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"

#include <wx/mstream.h>

// The numbers fit together, so change them together: two cover pages of 1050 and the spine of 100
// make the cover width of 2200, and the content picture ends at 50 + 300 = 350, above the text
// frame at 400.
std::string TestBookLayoutXml()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<PageLayouts>
<PageLayout name="T" type="Vellora" width="1000" height="800" pageWidth="1000" pageHeight="800"
    margin="10" snap="10" dpi="300" minPages="2" maxPages="100" pageIncrement="2">
  <Pages><Page/></Pages>
  <Covers>
    <Cover name="Hard" type="hard" width="2200" height="900" pageWidth="1050" pageHeight="850"
        margin="10" snap="10" wrap="20" spine="100" background="true">
      <Frame type="image" positionX="0" positionY="10" width="100" height="300"/>
      <Frame type="text" positionX="0" positionY="400" width="100" height="400"/>
    </Cover>
    <Cover name="Heft" type="pages"/>
  </Covers>
  <ContentLayouts>
    <ContentLayout name="L">
      <Frameset for="all">
        <Frame type="image" positionX="50" positionY="50" width="400" height="300"/>
        <Frame type="text" positionX="50" positionY="400" width="400" height="100"/>
      </Frameset>
    </ContentLayout>
  </ContentLayouts>
  <Backgrounds><Background name="B" content="ffffff" for="all"/></Backgrounds>
</PageLayout>
</PageLayouts>
)";
}

std::unique_ptr<BookFactory> MakeTestBookFactory(ImageProxyFactory* images)
{
    const std::string xml = TestBookLayoutXml();
    // The stream reads the string's own memory, so `xml` must outlive the parsing.
    wxMemoryInputStream stream(xml.data(), xml.size());
    return std::make_unique<BookFactory>(LoadPageLayouts(stream, 1, "/opt/vellora/"), 1, "hash",
                                         "", images);
}

// The arguments go in verbatim; values with special characters need XmlEscape first.
std::string BookXml(const std::string& body, const std::string& pagesAttributes,
                    const std::string& options)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Book version=\"2\"><Folders/><Options>"
           + options + "</Options><Pages " + pagesAttributes + ">" + body + "</Pages></Book>\n";
}

// Goes through the input once, so an ampersand it has just written is not escaped again.
// Apostrophes pass unchanged, so the result suits double-quoted attributes only.
std::string XmlEscape(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

RefPtr<ImageProxy> RecordingImageFactory::GetProxy(const wxString& path, const wxString& name,
                                                   wxBitmapType type)
{
    RefPtr<RecordingProxy> proxy = MakeRef<RecordingProxy>(path, name, type);
    std::lock_guard<std::mutex> lock(mutex_);
    // A repeated path replaces the map's reference; the older proxy lives on only while others
    // hold it.
    proxies_[std::string(path.utf8_str())] = proxy;
    return proxy;
}

const RecordingProxy* RecordingImageFactory::Find(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = proxies_.find(path);
    // The pointer is borrowed: Clear or a new request for the path may end its life.
    return found == proxies_.end() ? nullptr : found->second.get();
}

void RecordingImageFactory::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    proxies_.clear();
}
