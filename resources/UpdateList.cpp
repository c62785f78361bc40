/*
 * Turns update list XML into entries and picks the one for a client and platform. Files and
 * streams alike end in the ReadUpdateList that takes a client id, which hands over a list only
 * after the whole parse succeeded. The parser stamps that id on each entry, so looking up the same
 * id afterwards in effect chooses by platform.
 */
#include "resources/UpdateList.h"

#include "foundation/PlatformNames.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"
#include "foundation/XMLNamespaces.h"
#include "foundation/platform/FileSystem.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateParser.h"

#include <wx/wfstream.h>

std::unique_ptr<UpdateDataList> ReadUpdateList(wxInputStream& stream)
{
    // Without a client record the id 0 is still an ordinary one: the parser refuses only negative
    // ids, so entries are read and carry 0.
    const Mandant* mandant = ResourceStore::GetMandant();
    return ReadUpdateList(stream, mandant != nullptr ? mandant->GetId() : 0);
}

std::unique_ptr<UpdateDataList> ReadUpdateList(wxInputStream& stream, uint32_t mandantId)
{
    if (!stream.IsOk())
        return nullptr;
    // Declared before the parser that points to it, and so destroyed after it.
    UpdateParser reader(mandantId);
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return nullptr;
    return reader.TakeList();
}

UpdateData* FindUpdateData(const UpdateDataList* list, uint32_t mandantId, int32_t platform)
{
    if (list == nullptr)
        return nullptr;
    for (const auto& entry : *list) {
        if (entry->GetMandantId() == mandantId && entry->GetPlatform() == platform)
            return entry.get();
    }
    return nullptr;
}

std::unique_ptr<UpdateData> TakeUpdateData(UpdateDataList* list, uint32_t mandantId,
                                           int32_t platform)
{
    if (list == nullptr)
        return nullptr;
    for (auto at = list->begin(); at != list->end(); ++at) {
        if ((*at)->GetMandantId() == mandantId && (*at)->GetPlatform() == platform) {
            // Moved out first: erase destroys the slot and invalidates `at`, so the loop has to
            // end here.
            std::unique_ptr<UpdateData> entry = std::move(*at);
            list->erase(at);
            return entry;
        }
    }
    return nullptr;
}

std::unique_ptr<UpdateData> ReadUpdateEntry(const wxString& path, uint32_t mandantId)
{
    // A folder or a missing file is no list; the stream would say so only
    // through a log message.
    if (GetFileInfo(ToUTF8(path)).kind != FileKind::kRegular)
        return nullptr;
    wxFFileInputStream stream(path);
    if (!stream.IsOk())
        return nullptr;
    std::unique_ptr<UpdateDataList> list = ReadUpdateList(stream, mandantId);
    // The list and its other entries die on return; a pointer from FindUpdateData would dangle,
    // the entry taken out does not.
    return TakeUpdateData(list.get(), mandantId, GetCurrentPlatform());
}

wxString GetUpdateListNamespace()
{
    return MakeXMLNamespace(L"/schema/vellora/update");
}
