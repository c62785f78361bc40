// Update lists: reading one, finding the entry of a client and platform, and
// the namespace of the root element that the updater writes around the
// installed entry of "update.xml".
//
// The designer's update check and the updater look up GetCurrentPlatform()
// (3, "linux64"). A list holds entries of every client and platform; the
// caller owns the list and its entries.
#pragma once

#include "resources/UpdateData.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

using UpdateDataList = std::vector<std::unique_ptr<UpdateData>>;

// Reads the list for the client id of the resource store's client record (0
// without one). Null when the stream is not usable, the XML does not parse
// (even when complete entries came before the error) or the root is not
// "Updates".
std::unique_ptr<UpdateDataList> ReadUpdateList(wxInputStream& stream);
// The same for a given client id.
std::unique_ptr<UpdateDataList> ReadUpdateList(wxInputStream& stream, uint32_t mandantId);

// The first entry with exactly this client id and platform, or null (also
// for a null list). It stays owned by the list.
UpdateData* FindUpdateData(const UpdateDataList* list, uint32_t mandantId, int32_t platform);
// The same entry taken out of the list, for a caller that keeps it after
// dropping the list; null when there is none.
std::unique_ptr<UpdateData> TakeUpdateData(UpdateDataList* list, uint32_t mandantId,
                                           int32_t platform);

// The entry for this client and GetCurrentPlatform() of the update-list
// file at `path`, taken out of its list: the one reader of list files the
// designer's update check and the updater share. Null when the file does
// not open or read, or holds no such entry.
std::unique_ptr<UpdateData> ReadUpdateEntry(const wxString& path, uint32_t mandantId);

// The "xmlns" of the root "Updates".
wxString GetUpdateListNamespace();
