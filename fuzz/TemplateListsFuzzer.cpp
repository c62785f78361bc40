// Reads any bytes as a template-package list and as an update list, then
// uses whatever came out the way the catalogue, the choosers and the update
// check do: the finders, the list writers, the lookups, and the local paths
// of packages, objects and previews, which must stay below the template
// folder whatever the names were.

#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateFinders.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackageTable.h"
#include "resources/TemplateParser.h"
#include "resources/TemplateXMLExport.h"
#include "resources/UpdateList.h"

#include "fuzz/FuzzInputStream.h"

#include <wx/init.h>
#include <wx/stream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const wxString kFolder = L"/nonexistent-vellora-fuzz/Vorlagen/";

// A formed path is empty or lies below the template folder without any ".."
// component.
void CheckPath(const wxString& path)
{
    if (path.empty())
        return;
    if (!path.StartsWith(kFolder) || path.Find(L"/../") != wxNOT_FOUND || path.EndsWith(L"/..")
        || path.Find(wxUniChar(0)) != wxNOT_FOUND)
        std::abort();
}

void WalkTemplates(TemplatePackageTable& table)
{
    TemplateCatalogue catalogue(L"/nonexistent-vellora-fuzz/a.xml",
                                L"/nonexistent-vellora-fuzz/b.xml", kFolder);
    wxCountingOutputStream sink;
    XMLWriter writer(sink);
    TemplateXMLExport::WriteRootStart(writer);
    TemplateXMLExport exporter(writer);
    const LayoutNameSet layouts{L"A4 hoch", L""};
    for (size_t i = 0; i < table.GetCount(); ++i) {
        TemplatePackage& package = table[i];
        package.Accept(exporter);
        package.GetTotalSize();
        package.FindMatchingBackgrounds(layouts);
        TemplateBookList books;
        MatchingBookFinder bookFinder(L"A4 hoch", L"Hardcover", books);
        package.Accept(bookFinder);
        TemplateBackgroundList backgrounds;
        BackgroundPackageFinder backgroundFinder(layouts, backgrounds);
        package.Accept(backgroundFinder);
        // The reader keeps only packages whose name is one plain component.
        if (!TemplatePackage::IsSafeName(package.GetName()))
            std::abort();
        for (TemplateObject* object : package.GetAllObjects()) {
            CheckPath(catalogue.GetObjectFilePath(*object));
            CheckPath(catalogue.GetObjectPreviewPath(*object));
            if (package.FindObject(object->GetName()) == nullptr)
                std::abort();
        }
    }
    TemplateXMLExport::WriteRootEnd(writer);
}

void WalkUpdates(UpdateDataList& list)
{
    wxCountingOutputStream sink;
    XMLWriter writer(sink);
    for (const auto& entry : list) {
        entry->WriteXML(writer);
        FindUpdateData(&list, entry->GetMandantId(), entry->GetPlatform());
        for (const auto& file : entry->GetFiles()) {
            // A file the list does not name whole has no target: its list
            // is refused as a whole.
            if (!file->IsComplete()) {
                if (!file->GetTargetPath(kFolder).empty())
                    std::abort();
                continue;
            }
            // One it names whole has its digest in lower case, and a size
            // of 0 only as the empty file.
            const wxString& md5 = file->GetMD5();
            if (!IsMD5Text(md5) || md5 != md5.Lower() ||
                (file->GetSize() == 0 && md5 != kEmptyFileMD5))
                std::abort();
            // A dst that would leave the folder is read as it stands; its
            // target is empty, and the list is refused as a whole.
            CheckPath(file->GetTargetPath(kFolder));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        FuzzInputStream stream(data, size);
        TemplateParser reader;
        StatefulParser parser(&reader);
        if (parser.Parse(stream)) {
            if (auto table = reader.TakePackages())
                WalkTemplates(*table);
        }
    }
    {
        FuzzInputStream stream(data, size);
        if (auto list = ReadUpdateList(stream, 1002))
            WalkUpdates(*list);
    }
    return 0;
}
