// The boxes whose pictures a save stored under another name (copied into
// the book's picture folder), remembered while the book is written and
// pointed at the stored files only once the save has taken its place: a
// save that fails, whatever step fails, leaves every box showing the
// picture it showed, so that the next save, to any place, finds them all.
//
// Use: the writer Adds while it writes; the caller Applies after a save
// that succeeded, or lets the object go after one that failed. The boxes
// must not change in between (the saver thread alone touches the book).
#pragma once

#include <wx/string.h>

#include <vector>

class ImageProxyFactory;
class ImageReference;

class StoredPictures {
public:
    // The box of `reference` is to show the file `storedPath`, under the
    // picture's `displayName`.
    void Add(ImageReference& reference, const wxString& storedPath, const wxString& displayName);
    // Points each box at its stored file, keeping rotation, mirroring,
    // effects, shape and crop. The new pictures come from `factory` and start
    // unloaded. Nothing without a factory.
    void Apply(ImageProxyFactory* factory);

    bool IsEmpty() const { return entries_.empty(); }

private:
    struct Entry {
        ImageReference* reference;
        wxString path;
        wxString name;
    };
    std::vector<Entry> entries_;
};
