// The owner-drawn virtual list of the side column's choosers, the product
// wizard's picture page and the welcome dialog: first the file entries
// (folders and plain files, one text line each), then the image entries (one
// thumbnail row each). Thumbnails of picture files are made on the list's own
// worker thread the first time their row is painted; until then the row shows
// "fm-wait". Pressing on a picture and moving drags a BookDataObject with the
// list's drag kind and the entry's key.
//
// The selected row stands in the skin's button colours. A list longer than
// its window shows a scroll bar with room of its own, never GTK's overlay
// indicator that hides until the pointer comes near.
//
// Item numbering: 0 .. F-1 are the file entries, F .. F+I-1 the image
// entries, each in list order; nothing is sorted until Sort is called.
// GUI thread only; the worker touches nothing but the entries' proxies.
#pragma once

#include "document/ImageListFileEntry.h"
#include "document/ImageListImageEntry.h"
#include "render/DeviceBitmap.h"

#include <wx/arrstr.h>
#include <wx/vlbox.h>

#include <functional>
#include <memory>
#include <vector>

class BackgroundThread;
class BookDataObject;
class EventProgressMonitor;
class GuiStyle;
class WorkItem;

using ImageListFileEntries = std::vector<std::unique_ptr<ImageListFileEntry>>;
using ImageListImageEntries = std::vector<std::unique_ptr<ImageListImageEntry>>;

class ImageListBox : public wxVListBox {
public:
    // Bits of the display flags.
    enum DisplayFlags : int {
        kShowPixelSize = 2,   // the tooltip of a decoded picture adds its size
        kShowDetails = 4,     // image rows show name, size and date
    };

    // Starts the drag of `data` from `source`; the default runs a copy-only
    // wxDropSource. Tests record the drags instead.
    using DragStarter = std::function<void(wxWindow* source, BookDataObject& data)>;
    // Makes the proxy of a picture file; the default asks the application's
    // image factory.
    using ProxySource = std::function<RefPtr<ImageProxy>(const wxString& path)>;

    ImageListBox(int dragKind, GuiStyle* style, wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long windowStyle = 0, const wxString& name = wxVListBoxNameStr);
    ~ImageListBox() override;

    bool ShouldInheritColours() const override { return true; }

    // Append a file entry and answer its index (F - 1).
    int AddFolderEntry(const wxString& key, const wxString& label, int rank);
    int AddFileEntry(const wxString& key, const wxString& label, int rank);
    // The same with the path's last component as label and the path as key.
    int AddFolder(const wxString& path, int rank);
    int AddFile(const wxString& path, int rank);

    // Append an image entry over the picture file at `path` (its Exif
    // orientation applied) and answer its index (F + I - 1).
    int AddImageFile(const wxString& path, const wxString& label, const wxString& key, int rank);
    int AddImagePath(const wxString& path, int rank);
    // Append an image entry for a proxy the caller made (a rendered preview,
    // drawn at once); takes a reference of its own. Without a key the proxy's
    // file name is the key.
    int AddImage(ImageProxy* proxy, const wxString& label, const wxString& key, int rank);
    int AddImage(ImageProxy* proxy, const wxString& label, int rank);

    // Removes entry n (file or image); any other n removes nothing. Never
    // waits for the worker. Answers the new item count.
    int RemoveEntry(int n);
    // Stops the worker (waiting for the thumbnail being made), then drops
    // every entry.
    void Clear();
    // File entries by rank, folders first, then key without regard to case;
    // image entries by `order`: 1 name, 2 date, else rank then name.
    void Sort(int order);
    // Not owned; null: no picture is used. Recomputes the check marks.
    void SetUsedImages(const wxArrayString* list);

    int GetFileEntryCount() const { return int(fileEntries_.size()); }
    int GetImageEntryCount() const { return int(imageEntries_.size()); }
    // n must index an entry.
    bool IsImageEntry(int n) const { return n >= GetFileEntryCount(); }
    bool IsFileEntry(int n) const { return n < GetFileEntryCount(); }
    wxString GetEntryName(int n) const;
    // The text the row shows (a file entry) or its tooltip starts with.
    wxString GetEntryLabel(int n) const;
    // The rank the entry was added with.
    int GetEntryRank(int n) const;
    // Null for a file entry.
    ImageProxy* GetImage(int n) const;
    // Whether image entry n carries the used mark.
    bool IsUsed(int n) const;
    // Whether image row n was last painted with its thumbnail (not the wait
    // image); false for a file entry.
    bool IsThumbnailShown(int n) const;
    // The first entry whose key equals `key` exactly (file entries first), or -1.
    int FindEntry(const wxString& key) const;
    // Takes `data` over, deleting the entry's previous data; an n beyond the
    // last entry is ignored (and `data` deleted).
    void SetClientData(int n, wxClientData* data);
    wxClientData* GetClientData(int n) const;

    void SetDisplayFlags(int flags) { displayFlags_ = flags; }
    int GetDisplayFlags() const { return displayFlags_; }
    int GetDragKind() const { return dragKind_; }

    static wxSize GetThumbnailSize() { return wxSize(150, 150); }
    static constexpr int kFileRowHeight = 24;
    static constexpr int kImageRowHeight = 154;
    // Where the used mark and the details text start, from the row's left.
    static constexpr int kDetailsLeft = 158;

    // Starts the worker on the first call, then queues `item` (taken over).
    void QueueThumbnail(WorkItem* item);
    // Whether a worker exists (a thumbnail was requested since the last Clear).
    bool HasWorker() const { return worker_ != nullptr; }

    void SetDragStarter(DragStarter starter) { dragStarter_ = std::move(starter); }
    void SetProxySource(ProxySource source) { proxySource_ = std::move(source); }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
    GuiStyle* style_;
    ImageListFileEntries fileEntries_;
    ImageListImageEntries imageEntries_;
    int displayFlags_ = 0;
    bool dragArmed_ = false;
    int dragKind_;
    std::unique_ptr<BackgroundThread> worker_;
    std::unique_ptr<EventProgressMonitor> monitor_;
    const wxArrayString* usedImages_ = nullptr;
    DragStarter dragStarter_;
    ProxySource proxySource_;
    // The skin's folder, waiting and check-mark pictures, drawn at the
    // list's device resolution.
    DeviceBitmap folderIcon_;
    DeviceBitmap waitIcon_;
    DeviceBitmap checkIcon_;

    int AddEntry(std::unique_ptr<ImageListImageEntry> entry, const wxString& usedKey);
    bool IsUsedKey(const wxString& key) const;
    void ItemsChanged();
    ImageListImageEntry* ImageEntry(size_t n) const;
    // The row is ready to draw from its proxy without decoding.
    static bool IsThumbnailReady(const ImageListImageEntry& entry);
    void DrawPicture(wxDC& dc, const wxRect& rect, ImageListImageEntry& entry) const;
    void RequestThumbnail(ImageListImageEntry& entry);
    wxString ToolTipFor(int n) const;

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnProgress(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(ImageListBox);
};
