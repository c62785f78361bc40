#include "render/SVGDocumentCache.h"

#include "foundation/StreamHelpers.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <map>
#include <mutex>

namespace {

struct SVGDocumentCache {
    std::mutex mutex;
    std::map<wxString, RefPtr<SVGDocument>> documents;
};

SVGDocumentCache& TheCache()
{
    static SVGDocumentCache cache;
    return cache;
}

RefPtr<SVGDocument> ReadDocument(const wxString& path)
{
    wxMemoryOutputStream data;
    {
        // A missing file is an ordinary answer here, not a message.
        wxLogNull quiet;
        wxFileInputStream file(path);
        if (!file.IsOk())
            return nullptr;
        CopyStream(file, data);
        // Only a copy that ended at the end of the file is whole.
        if (file.GetLastError() != wxSTREAM_EOF || !data.IsOk())
            return nullptr;
    }
    const wxStreamBuffer* buffer = data.GetOutputStreamBuffer();
    return LoadSVGDocument(buffer->GetBufferStart(), size_t(data.GetSize()));
}

} // namespace

RefPtr<SVGDocument> GetSVGDocument(const wxString& path)
{
    SVGDocumentCache& cache = TheCache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        const auto found = cache.documents.find(path);
        if (found != cache.documents.end())
            return found->second;
    }
    // Read without the lock; when two threads read the same file at once,
    // the first document cached is the one both get.
    RefPtr<SVGDocument> document = ReadDocument(path);
    if (!document)
        return nullptr;
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.documents.emplace(path, document).first->second;
}
