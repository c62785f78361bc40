/*
 * Shows folders, files and pictures as rows of one virtual list, with thumbnails made in the
 * background. Two vectors hold the entries, and row numbers run through the file entries first and
 * then through the pictures, so adding or removing a file entry renumbers every picture. Painting
 * drives the loading: a row without a ready thumbnail draws the wait icon and queues a work item,
 * the worker's progress event reaches OnProgress, and that repaints the rows whose state may have
 * changed. A press followed by a motion starts a drag of the selected picture's key.
 */
#include "document/ImageListBox.h"

#include "shell/Application.h"
#include "controls/GuiStyle.h"
#include "document/BookDataObject.h"
#include "document/ImageWorkItem.h"
#include "foundation/BackgroundThread.h"
#include "foundation/EventProgressMonitor.h"
#include "foundation/TextHelpers.h"
#include "foundation/platform/DisplayScale.h"
#include "foundation/platform/ScrollBars.h"
#include "render/RectHelpers.h"
#include "render/RotatedImageProxy.h"
#include "resources/ResourceStore.h"

#include <wx/dc.h>
#include <wx/dnd.h>
#include <wx/filename.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(ImageListBox, wxVListBox)
    EVT_LEFT_DOWN(ImageListBox::OnLeftDown)
    EVT_LEFT_UP(ImageListBox::OnLeftUp)
    EVT_MOTION(ImageListBox::OnMotion)
    EVT_COMMAND(wxID_ANY, EVT_PROGRESS_UPDATED, ImageListBox::OnProgress)
wxEND_EVENT_TABLE()

namespace {

// Higher rank first; at equal rank folders first; then the keys without
// regard to case.
bool CompareFileEntries(const std::unique_ptr<ImageListFileEntry>& a,
                        const std::unique_ptr<ImageListFileEntry>& b)
{
    if (a->rank != b->rank)
        return a->rank > b->rank;
    if (a->folder != b->folder)
        return a->folder;
    return a->key.Lower() < b->key.Lower();
}

// Ignores the rank, unlike CompareImageEntries.
bool CompareImageEntriesByName(const std::unique_ptr<ImageListImageEntry>& a,
                               const std::unique_ptr<ImageListImageEntry>& b)
{
    return CompareNatural(a->key, b->key) < 0;
}

// Older first; pictures without a time after every dated one.
bool CompareImageEntriesByDate(const std::unique_ptr<ImageListImageEntry>& a,
                               const std::unique_ptr<ImageListImageEntry>& b)
{
    const wxDateTime ta = a->GetProxy() ? a->GetProxy()->GetModificationTime() : wxDateTime();
    const wxDateTime tb = b->GetProxy() ? b->GetProxy()->GetModificationTime() : wxDateTime();
    // Two undated pictures compare as equal, which keeps the ordering strict as the sort requires.
    // IsEarlierThan is reached only with two valid times.
    if (!ta.IsValid() || !tb.IsValid())
        return ta.IsValid() && !tb.IsValid();
    return ta.IsEarlierThan(tb);
}

bool CompareImageEntries(const std::unique_ptr<ImageListImageEntry>& a,
                         const std::unique_ptr<ImageListImageEntry>& b)
{
    if (a->rank != b->rank)
        return a->rank > b->rank;
    return CompareNatural(a->key, b->key) < 0;
}

// DoDragDrop returns only when the drag is over, so the data may live on the caller's stack.
void StartCopyDrag(wxWindow* source, BookDataObject& data)
{
    wxDropSource drop(data, source);
    drop.DoDragDrop(wxDrag_CopyOnly);
}

RefPtr<ImageProxy> ApplicationProxy(const wxString& path)
{
    Application* app = GetApplication();
    return app ? app->GetImageProxy(path, wxBITMAP_TYPE_ANY) : RefPtr<ImageProxy>();
}

wxString FullNameOf(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

} // namespace

// StartCopyDrag and ApplicationProxy are the initial drag and picture hooks; both are tested for
// being set before they are called.
ImageListBox::ImageListBox(int dragKind, GuiStyle* style, wxWindow* parent, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long windowStyle,
                           const wxString& name)
    : wxVListBox(parent, id, pos, size, windowStyle, name), style_(style), dragKind_(dragKind),
      dragStarter_(StartCopyDrag), proxySource_(ApplicationProxy),
      folderIcon_(ResourceStore::GetBitmap("fm-folder")),
      waitIcon_(ResourceStore::GetBitmap("fm-wait")), checkIcon_(ResourceStore::GetBitmap("fm-check"))
{
    if (parent) {
        SetFont(parent->GetFont());
        SetForegroundColour(parent->GetForegroundColour());
        SetBackgroundColour(parent->GetBackgroundColour());
    }
    // A row cut at the foot must show that more follows.
    ShowFixedScrollBars(*this);
    SetItemCount(0);
}

ImageListBox::~ImageListBox()
{
    // Stops the worker while the monitor it reports to still exists.
    Clear();
}

// Returns the new entry's row, which holds until the list is sorted or an earlier row is removed.
// With 2 file entries and 3 pictures, a new folder becomes row 2 and the first picture moves from
// row 2 to row 3.
int ImageListBox::AddFolderEntry(const wxString& key, const wxString& label, int rank)
{
    fileEntries_.push_back(std::make_unique<ImageListFileEntry>(key, label, rank, true));
    ItemsChanged();
    return GetFileEntryCount() - 1;
}

int ImageListBox::AddFileEntry(const wxString& key, const wxString& label, int rank)
{
    fileEntries_.push_back(std::make_unique<ImageListFileEntry>(key, label, rank, false));
    ItemsChanged();
    return GetFileEntryCount() - 1;
}

int ImageListBox::AddFolder(const wxString& path, int rank)
{
    return AddFolderEntry(path, FullNameOf(path), rank);
}

int ImageListBox::AddFile(const wxString& path, int rank)
{
    return AddFileEntry(path, FullNameOf(path), rank);
}

int ImageListBox::AddImageFile(const wxString& path, const wxString& label, const wxString& key,
                               int rank)
{
    RefPtr<ImageProxy> file = proxySource_ ? proxySource_(path) : RefPtr<ImageProxy>();
    RefPtr<ImageProxy> proxy;
    // Without a file picture the proxy stays null, but the entry is still listed. IsThumbnailReady
    // counts such a row as ready, so it does not wait for a thumbnail.
    if (file)
        proxy = RefPtr<ImageProxy>::Adopt(new RotatedImageProxy(std::move(file)));
    return AddEntry(std::make_unique<ImageListImageEntry>(std::move(proxy), label, key, rank, false),
                    path);
}

int ImageListBox::AddImagePath(const wxString& path, int rank)
{
    return AddImageFile(path, FullNameOf(path), path, rank);
}

// A picture handed in ready-made is looked up among the used images by its file name, not by
// `key`; SetUsedImages follows the same rule.
int ImageListBox::AddImage(ImageProxy* proxy, const wxString& label, const wxString& key, int rank)
{
    const wxString fileName = proxy ? proxy->GetFileName() : wxString();
    return AddEntry(std::make_unique<ImageListImageEntry>(RefPtr<ImageProxy>::Share(proxy), label,
                                                          key, rank, true),
                    fileName);
}

int ImageListBox::AddImage(ImageProxy* proxy, const wxString& label, int rank)
{
    return AddImage(proxy, label, proxy ? proxy->GetFileName() : wxString(), rank);
}

int ImageListBox::AddEntry(std::unique_ptr<ImageListImageEntry> entry, const wxString& usedKey)
{
    // The flag is set before the entry is moved into the vector, as `entry` is empty afterwards.
    entry->used = IsUsedKey(usedKey);
    imageEntries_.push_back(std::move(entry));
    ItemsChanged();
    // With 2 file entries, the third picture gets row 2 + 3 - 1 = 4.
    return GetFileEntryCount() + GetImageEntryCount() - 1;
}

bool ImageListBox::IsUsedKey(const wxString& key) const
{
    // The comparison respects case. Without a list no picture counts as used.
    return usedImages_ && usedImages_->Index(key, true) != wxNOT_FOUND;
}

// Returns the number of entries left, not a row. A row outside the list removes nothing. With 2
// file entries, row 3 removes the picture at index 1, and the rows behind it move up by one.
int ImageListBox::RemoveEntry(int n)
{
    const int files = GetFileEntryCount();
    if (n >= 0 && n < files)
        fileEntries_.erase(fileEntries_.begin() + n);
    else if (n >= files && n < files + GetImageEntryCount())
        // A work item of this entry keeps the shared picture part alive.
        imageEntries_.erase(imageEntries_.begin() + (n - files));
    ItemsChanged();
    return GetFileEntryCount() + GetImageEntryCount();
}

void ImageListBox::Clear()
{
    // The worker holds a plain pointer to the monitor, so it has to go first. The next thumbnail
    // request starts a new worker and monitor.
    if (worker_) {
        worker_->Stop();
        worker_.reset();
    }
    monitor_.reset();
    fileEntries_.clear();
    imageEntries_.clear();
    SetItemCount(0);
    RefreshAll();
}

// Sorts each vector by itself, so file entries stay above the pictures whatever the order. Order 1
// goes by key, 2 by date, and any other value by rank and then key; file entries are sorted the
// same way each time. Entries that compare equal keep their sequence, but row numbers taken before
// the sort no longer fit.
void ImageListBox::Sort(int order)
{
    std::stable_sort(fileEntries_.begin(), fileEntries_.end(), CompareFileEntries);
    if (order == 1)
        std::stable_sort(imageEntries_.begin(), imageEntries_.end(), CompareImageEntriesByName);
    else if (order == 2)
        std::stable_sort(imageEntries_.begin(), imageEntries_.end(), CompareImageEntriesByDate);
    else
        std::stable_sort(imageEntries_.begin(), imageEntries_.end(), CompareImageEntries);
    RefreshAll();
}

void ImageListBox::SetUsedImages(const wxArrayString* list)
{
    // Only the pointer is kept, so the list must outlive its use here. The flags are worked out
    // now and when a picture is added; after a change to the list this has to be called again.
    usedImages_ = list;
    for (auto& entry : imageEntries_) {
        const wxString key = entry->givenProxy ? (entry->GetProxy() ? entry->GetProxy()->GetFileName()
                                                                    : wxString())
                                               : entry->key;
        entry->used = IsUsedKey(key);
    }
    RefreshAll();
}

// Has to follow every change in the size of either vector, because the toolkit asks for rows by
// this count alone.
void ImageListBox::ItemsChanged()
{
    SetItemCount(fileEntries_.size() + imageEntries_.size());
    RefreshAll();
}

// Expects an existing row, as do GetEntryLabel and GetEntryRank; there is no result for a row
// outside the list.
wxString ImageListBox::GetEntryName(int n) const
{
    if (IsFileEntry(n))
        return fileEntries_[size_t(n)]->key;
    return imageEntries_[size_t(n - GetFileEntryCount())]->key;
}

wxString ImageListBox::GetEntryLabel(int n) const
{
    if (IsFileEntry(n))
        return fileEntries_[size_t(n)]->label;
    return imageEntries_[size_t(n - GetFileEntryCount())]->label;
}

int ImageListBox::GetEntryRank(int n) const
{
    if (IsFileEntry(n))
        return fileEntries_[size_t(n)]->rank;
    return imageEntries_[size_t(n - GetFileEntryCount())]->rank;
}

// Turns a row number into a picture entry, or null for file rows and rows past the end. With 2
// file entries and 3 pictures, rows 2 to 4 give pictures 0 to 2, while rows 1 and 5 give null.
ImageListImageEntry* ImageListBox::ImageEntry(size_t n) const
{
    const size_t files = fileEntries_.size();
    if (n < files || n >= files + imageEntries_.size())
        return nullptr;
    return imageEntries_[n - files].get();
}

ImageProxy* ImageListBox::GetImage(int n) const
{
    // A negative row, such as wxNOT_FOUND from a selection, is caught before the cast to an
    // unsigned type.
    ImageListImageEntry* entry = n < 0 ? nullptr : ImageEntry(size_t(n));
    return entry ? entry->GetProxy() : nullptr;
}

bool ImageListBox::IsUsed(int n) const
{
    ImageListImageEntry* entry = n < 0 ? nullptr : ImageEntry(size_t(n));
    return entry && entry->used;
}

// The match is exact, including case. Keys need not be unique: the first match wins, and file
// entries are searched before pictures.
int ImageListBox::FindEntry(const wxString& key) const
{
    for (size_t i = 0; i < fileEntries_.size(); ++i)
        if (fileEntries_[i]->key == key)
            return int(i);
    for (size_t i = 0; i < imageEntries_.size(); ++i)
        if (imageEntries_[i]->key == key)
            return int(fileEntries_.size() + i);
    return -1;
}

void ImageListBox::SetClientData(int n, wxClientData* data)
{
    // Ownership passes to the list at once, so data for a row that does not exist is deleted here.
    // Data the entry held before is deleted when it is replaced.
    std::unique_ptr<wxClientData> owned(data);
    if (n < 0)
        return;
    if (IsFileEntry(n))
        fileEntries_[size_t(n)]->clientData = std::move(owned);
    else if (ImageListImageEntry* entry = ImageEntry(size_t(n)))
        entry->clientData = std::move(owned);
}

// The entry keeps ownership; the pointer is good until the data is replaced or the entry is
// removed.
wxClientData* ImageListBox::GetClientData(int n) const
{
    if (IsFileEntry(n))
        return fileEntries_[size_t(n)]->clientData.get();
    ImageListImageEntry* entry = ImageEntry(size_t(n));
    return entry ? entry->clientData.get() : nullptr;
}

void ImageListBox::QueueThumbnail(WorkItem* item)
{
    std::unique_ptr<WorkItem> owned(item);
    // The thread is created with the first request, so a list that needs no thumbnails runs none.
    // The monitor is set before the start so that the first item is already reported.
    if (!worker_) {
        worker_ = std::make_unique<BackgroundThread>();
        monitor_ = std::make_unique<EventProgressMonitor>(this, 0, 0);
        worker_->SetMonitor(monitor_.get());
        worker_->Start();
    }
    // The worker owns the item only once it has accepted it; a refused item is deleted when
    // `owned` goes out of scope.
    if (worker_->AddWorkItem(owned.get()))
        owned.release();
}

wxCoord ImageListBox::OnMeasureItem(size_t n) const
{
    return n < fileEntries_.size() ? kFileRowHeight : kImageRowHeight;
}

void ImageListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    const wxColour colour = IsSelected(n) && style_ ? style_->GetButtonBackgroundColour()
                                                    : GetBackgroundColour();
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    // The null pen and brush make the device context take its original ones back.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

bool ImageListBox::IsThumbnailReady(const ImageListImageEntry& entry)
{
    ImageProxy* proxy = entry.GetProxy();
    // A picture handed in ready-made is drawn directly and is not queued, and an entry without a
    // picture has nothing to wait for. For the others one cached size, of the image or of the
    // bitmap, is enough.
    if (entry.givenProxy || !proxy)
        return true;
    return proxy->GetCachedImageSize() != wxSize(0, 0) ||
           proxy->GetCachedBitmapSize() != wxSize(0, 0);
}

void ImageListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    // The same device context may serve the next row, so its font is put back at the end.
    const wxFont savedFont = dc.GetFont();
    dc.SetFont(style_ ? style_->GetGuiFont() : GetFont());
    // A selected row stands on the button colour: its text takes the
    // button's text colour, which the skin makes to read on it.
    dc.SetTextForeground(IsSelected(n) && style_ ? style_->GetButtonTextColour()
                                                 : GetForegroundColour());
    if (n < fileEntries_.size()) {
        const ImageListFileEntry& entry = *fileEntries_[n];
        const wxCoord textHeight = dc.GetTextExtent(entry.label).y;
        // Centres the label: a 14 pixel text in a 24 pixel row starts 5 pixels below the top.
        const wxCoord textTop = rect.y + (rect.height - textHeight) / 2;
        if (entry.folder) {
            folderIcon_.Draw(dc, rect.x + 2, rect.y + 2, GetDeviceScale(this));
            dc.DrawText(entry.label, rect.x + folderIcon_.GetSize().x + 8, textTop);
        } else {
            dc.DrawText(entry.label, rect.x, textTop);
        }
    } else if (ImageListImageEntry* entry = ImageEntry(n)) {
        // Remembers what this paint shows; OnProgress uses it to find the rows that still carry
        // the wait icon.
        entry->shownReady = IsThumbnailReady(*entry);
        if (entry->shownReady) {
            DrawPicture(dc, rect, *entry);
        } else {
            // Painting is const to the toolkit, but the first paint of a row
            // is what starts its thumbnail.
            const_cast<ImageListBox*>(this)->RequestThumbnail(*entry);
            waitIcon_.Draw(dc, rect.x + 2, rect.y + 2, GetDeviceScale(this));
        }
    }
    dc.SetFont(savedFont);
}

void ImageListBox::RequestThumbnail(ImageListImageEntry& entry)
{
    // The exchange sets the flag and reports its old value in one step, so repeated paints of a
    // waiting row queue a single item.
    if (entry.picture->queued.exchange(true))
        return;
    QueueThumbnail(new ImageWorkItem(entry.picture, GetThumbnailSize()));
}

void ImageListBox::DrawPicture(wxDC& dc, const wxRect& rect, ImageListImageEntry& entry) const
{
    ImageProxy* proxy = entry.GetProxy();
    if (proxy) {
        const wxSize size = proxy->GetSize();
        wxRect fitted;
        FitRect(wxRect(size), wxRect(GetThumbnailSize()), &fitted, wxALIGN_CENTER);
        // A picture with no usable size leaves an empty rectangle, for which no bitmap is
        // requested.
        if (fitted.width > 0 && fitted.height > 0) {
            BitmapPtr bitmap = proxy->GetBitmap(fitted.GetSize());
            if (bitmap && bitmap->IsOk())
                dc.DrawBitmap(*bitmap, rect.x + fitted.x + 2, rect.y + fitted.y + 2, true);
        }
    }
    if (entry.used) {
        const int height = checkIcon_.GetSize().y;
        // Centres the mark over a height of 150 pixels and adds the 2 pixel margin the picture
        // also has: a mark 30 pixels high starts at 60 + 2 = 62.
        checkIcon_.Draw(dc, rect.x + kDetailsLeft, rect.y + (150 - height) / 2 + 2,
                        GetDeviceScale(this));
    }
    if ((displayFlags_ & kShowDetails) && proxy) {
        const wxSize size = proxy->GetSize();
        const wxString sizeText = wxString::Format(wxString::FromUTF8("Größe: %u x %u"),
                                                   unsigned(size.x), unsigned(size.y));
        const wxCoord line = dc.GetTextExtent(sizeText).y;
        // Room for three lines is reckoned even when there is no date, so name and size stand at
        // the same height in every row. With 14 pixel lines in a row of 154, the text starts at
        // (154 - 42) / 2 = 56.
        const wxCoord top = rect.y + (rect.height - 3 * line) / 2;
        const int left = rect.x + kDetailsLeft;
        dc.DrawText(FullNameOf(proxy->GetFileName()), left, top);
        dc.DrawText(sizeText, left, top + line);
        const wxDateTime time = proxy->GetModificationTime();
        if (time.IsValid()) {
            const wxDateTime::Tm tm = time.GetTm(wxDateTime::Local);
            // wxDateTime counts months from 0, so March arrives as 2 and is printed as 03.
            dc.DrawText(wxString::Format("Datum: %02u.%02u.%04u %02u:%02u:%02u", unsigned(tm.mday),
                                         unsigned(tm.mon) + 1, unsigned(tm.year), unsigned(tm.hour),
                                         unsigned(tm.min), unsigned(tm.sec)),
                        left, top + 2 * line);
        }
    }
}

wxString ImageListBox::ToolTipFor(int n) const
{
    ImageListImageEntry* entry = n < 0 ? nullptr : ImageEntry(size_t(n));
    if (!entry)
        return wxString();
    ImageProxy* proxy = entry->GetProxy();
    // The size is asked for only when a cached one exists; until then the tip is the label alone.
    if ((displayFlags_ & kShowPixelSize) && proxy &&
        (proxy->GetCachedImageSize() != wxSize(0, 0) || proxy->GetCachedBitmapSize() != wxSize(0, 0))) {
        const wxSize size = proxy->GetSize();
        return wxString::Format("%s\r\n%u x %u Pixel", entry->label, unsigned(size.x),
                                unsigned(size.y));
    }
    return entry->label;
}

void ImageListBox::OnLeftDown(wxMouseEvent& event)
{
    // Skip passes the press on to wxVListBox, whose own handler selects the row. OnMotion relies
    // on that selection to know what is dragged.
    dragArmed_ = true;
    event.Skip();
}

void ImageListBox::OnLeftUp(wxMouseEvent& event)
{
    dragArmed_ = false;
    event.Skip();
}

void ImageListBox::OnMotion(wxMouseEvent& event)
{
    if (dragArmed_) {
        // One press yields at most one drag, started by the first motion.
        dragArmed_ = false;
        const int current = GetSelection();
        // A press on a folder or file row starts no drag, but it is used up all the same: tips
        // return with the next motion.
        if (current != wxNOT_FOUND && ImageEntry(size_t(current)) && dragStarter_) {
            BookDataObject data;
            data.SetContent(dragKind_, GetEntryName(current));
            dragStarter_(this, data);
        }
        return;
    }
    // Below the last row the hit test gives wxNOT_FOUND, for which ToolTipFor answers an empty
    // text and the tip is removed.
    const int row = VirtualHitTest(event.GetPosition().y);
    const wxString tip = ToolTipFor(row);
    // An unchanged tip is left alone, as motion events come in quick succession and setting it
    // each time would disturb the one on display.
    if (tip.empty())
        UnsetToolTip();
    else if (GetToolTipText() != tip)
        SetToolTip(tip);
    event.Skip();
}

// The event's content is not read, so every visible row is checked instead of one particular
// entry.
void ImageListBox::OnProgress(wxCommandEvent&)
{
    // Only visible rows still showing the wait image can change; the toolkit
    // joins their repaints into its next one. A row whose item is done but
    // whose picture the image memory dropped again before this event is
    // repainted too: its paint asks for the thumbnail anew, where it would
    // otherwise wait for good.
    for (size_t n = GetVisibleRowsBegin(); n < GetVisibleRowsEnd(); ++n) {
        const ImageListImageEntry* entry = ImageEntry(n);
        // A row that is still queued and has no cached size is passed over, since a repaint would
        // only draw the wait icon again.
        if (entry && !entry->shownReady && (!entry->IsQueued() || IsThumbnailReady(*entry)))
            RefreshRow(n);
    }
}

// Tells what the last paint of the row showed, which can lag behind a thumbnail that has just
// become ready.
bool ImageListBox::IsThumbnailShown(int n) const
{
    const ImageListImageEntry* entry = n < 0 ? nullptr : ImageEntry(size_t(n));
    return entry && entry->shownReady;
}
