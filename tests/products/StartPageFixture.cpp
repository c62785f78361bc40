/*
 * Puts test versions of application-wide state in place and takes them out again: the price list,
 * the document manager, the book factory and the resource archive. What was replaced is kept in
 * members, and TearDown puts it back after deleting the host, because pages use the skin and the
 * services. UseClient rebuilds the staged archive with an edited resource.xml and points the
 * resource store at it. Run and Click work on the current host, so a page has to be made before
 * them.
 */
#include "StartPageFixture.h"

#include "shell/Application.h"
#include "controls/GuiStyle.h"
#include "model/BookFactory.h"
#include "products/EntryDialog.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"

#include "tests/support/ApplicationTestMain.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/ResourceArchiveBuilder.h"

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

wxString PriceCachePath()
{
    return GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile);
}

// Every entry of the staged client archive, in archive order; read once.
const std::vector<fixtures::ZipEntrySpec>& StagedEntries()
{
    // Kept for the whole process, since every UseClient call needs all the entries. If nothing
    // could be read the list stays empty and the next call tries again.
    static std::vector<fixtures::ZipEntrySpec> entries;
    if (!entries.empty())
        return entries;
    wxFFileInputStream file(wxString::FromUTF8(VELLORA_STAGE_DIR "/resource.db"));
    wxZipInputStream zip(file, wxConvUTF8);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::string bytes;
        char buffer[65536];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        // Unix form keeps forward slashes on every platform, so names can be compared and written
        // back unchanged.
        entries.push_back({entry->GetName(wxPATH_UNIX).ToStdString(wxConvUTF8), bytes});
    }
    return entries;
}

} // namespace

StartPageFixture::StartPageFixture() = default;

StartPageFixture::~StartPageFixture() = default;

void StartPageFixture::SetUp()
{
    Application* app = GetApplication();
    const std::string prices =
        ReadFileBytes(VELLORA_DEMO_PRICE_LIST);
    ASSERT_FALSE(prices.empty());
    // The file must be in place before Load, which reads the store's prices from it.
    ASSERT_TRUE(WriteFileBytes(PriceCachePath().ToStdString(wxConvUTF8), prices));
    ASSERT_TRUE(app->GetPriceListStore()->Load());

    // The application owns the new manager; this pointer is only for reaching its file history.
    documents = new wxDocManager;
    previousDocuments = app->SetDocumentManager(std::unique_ptr<wxDocManager>(documents));
}

void StartPageFixture::TearDown()
{
    delete host; // never shown again, so no events of its own are pending
    host = nullptr;
    Application* app = GetApplication();
    app->SetDocumentManager(std::move(previousDocuments));
    // Set only when the test called UseLayouts.
    if (previousFactory)
        app->SetBookFactory(std::move(previousFactory));
    if (clientFolder) {
        // The test's skin goes before the resource store it was made from is reset; then the store
        // returns to the staged folder.
        clientStyle.reset();
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    }
    if (wxFileExists(PriceCachePath()))
        wxRemoveFile(PriceCachePath());
    // Loaded again now that the file is gone, so the next test does not start from this one's
    // prices.
    app->GetPriceListStore()->Load();
}

MainDialog* StartPageFixture::NewHost()
{
    // The old pages go with their host, so `current` must not be used until MakePage has set it
    // again.
    delete host;
    host = new MainDialog(false, Style(), nullptr, L"Vellora");
    return host;
}

GuiStyle* StartPageFixture::Style() const
{
    // The skin from UseClient if there is one, otherwise the application's own.
    return clientStyle ? clientStyle.get() : GetApplication()->GetSkin();
}

int StartPageFixture::Run(std::function<void()> steps)
{
    // ShowModal blocks until the run ends, so the steps are queued beforehand and carried out once
    // the modal loop handles pending events.
    host->CallAfter(std::move(steps));
    return ShowModalGuarded(*host);
}

void StartPageFixture::Click(int id)
{
    wxWindow* page = host->GetCurrentPage();
    // An id without a window is sent from the page itself, so its handler can still be tested.
    wxWindow* source = page->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(source ? source : page);
    (source ? source : page)->ProcessWindowEvent(click);
}

void StartPageFixture::SetHistory(const std::vector<wxString>& paths)
{
    wxFileHistory* history = documents->GetFileHistory();
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    // Each file added goes first: add the oldest first.
    for (auto at = paths.rbegin(); at != paths.rend(); ++at)
        history->AddFileToHistory(*at);
}

void StartPageFixture::UseLayouts(const std::vector<std::pair<std::string, std::string>>& formats)
{
    std::vector<std::string> xml;
    for (const auto& [name, keyword] : formats) {
        FormatFixture format(name);
        format.attributes = "type=\"" + keyword +
                            R"(" width="100" height="200" pageWidth="100" pageHeight="200" dpi="300")";
        xml.push_back(format.Xml());
    }
    Application* app = GetApplication();
    auto factory = std::make_unique<BookFactory>(ParseLayouts(LayoutFile(xml)), 1, L"", L"",
                                                 app->GetImageFactory());
    std::unique_ptr<BookFactory> replaced = app->SetBookFactory(std::move(factory));
    // Only the first call replaces the application's own factory. A later call gets back a test
    // factory, which is dropped here.
    if (!previousFactory)
        previousFactory = std::move(replaced);
}

void StartPageFixture::UseClient(const std::function<void(std::string& resourceXml)>& edit)
{
    auto archive = fixtures::ResourceArchiveBuilder::Empty();
    for (const fixtures::ZipEntrySpec& entry : StagedEntries()) {
        if (entry.name == "resource.xml") {
            // A copy, so that the edit does not get into the cached entries of later calls.
            std::string xml = entry.bytes;
            edit(xml);
            archive.ResourceXml(xml);
        } else {
            archive.Entry(entry.name, entry.bytes, true); // stored: quick to write
        }
    }
    // Pages keep the skin they were made with: they go before it does.
    delete host;
    host = nullptr;
    clientFolder = std::make_unique<ScopedTempDir>();
    ASSERT_TRUE(archive.Write(clientFolder->File("resource.db")));
    clientStyle.reset();
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(clientFolder->WxPath());
    ASSERT_TRUE(ResourceStore::IsValid());
    // Made last, because the skin is built from the store that now reads the new archive.
    clientStyle = std::make_unique<GuiStyle>();
}

void StartPageFixture::SetString(std::string& xml, const std::string& name,
                                 const std::string& text)
{
    // Removed first so that the name occurs once. The text goes in as it stands, so it has to be
    // valid XML already, and the file must contain the closing Strings tag.
    RemoveString(xml, name);
    const std::string close = "</Strings>";
    xml.insert(xml.find(close), "<String name=\"" + name + "\">" + text + "</String>");
}

void StartPageFixture::RemoveString(std::string& xml, const std::string& name)
{
    const std::string open = "<String name=\"" + name + "\">";
    const size_t start = xml.find(open);
    if (start == std::string::npos)
        return;
    const size_t end = xml.find("</String>", start);
    // Counts from the opening tag through the closing one. For a String named "a" with text "x",
    // the opening tag has 17 characters, the text 1 and the closing tag 9, so 27 are erased.
    xml.erase(start, end + std::string("</String>").size() - start);
}
