// A folder of one run of the program in the temporary folder, for files that
// must not outlive the run (private fonts, an order's export files, the
// copies of an update chain's programs, the updater's downloads): it is made
// 0700 and removed with everything in it when the object goes.
//
// Its name, "<prefix>" and sixteen letters or digits (MakeOwnFolderName),
// proves the folder the program's own: eight of the letters are computed
// from the others. While the run lives it holds a lock (flock) on the folder
// itself, which the kernel drops when the last process holding it ends,
// however it ends. So a folder whose run was ended by a signal or a crash
// is recognised by a later run and removed (RemoveLeftovers), and a removal
// cut short by a kill, which leaves the name to the last, is finished by the
// next one. Nothing judges by process ids.
//
// Use: Create; put files into GetPath(); let the object go. Call
// RemoveLeftovers with the same prefix at a later start. Any thread; one
// object is used by one thread at a time.
#pragma once

#include "foundation/platform/FileDescriptor.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class RunFolder {
public:
    // A new folder of this run; null when none could be made or claimed
    // (nothing is left behind then), with the errno of the refusal in
    // `*error` when given (EROFS: the temporary folder is read-only; 0 when
    // unknown).
    static std::unique_ptr<RunFolder> Create(const wxString& prefix, int* error = nullptr);
    // Removes the folder, unless it was handed over.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The folder, ending with '/'.
    const wxString& GetPath() const { return path_; }

    // Hands the folder to the programs that `start` starts (the update
    // chain): they inherit the folder's lock, so the folder counts as in use
    // until the last of them that holds it ends, and this object leaves the
    // folder in place. When `start` answers false, nothing is handed over
    // and the folder goes with the object as usual.
    bool HandOver(const std::function<bool()>& start);

    // Removes the folders of this user in the temporary folder that Create
    // made with `prefix` and whose run is gone: nobody holds their lock. A
    // folder whose run lives or that is still being made, one whose name the
    // program did not make (whatever it holds), a link, anything of another
    // user, and whatever another file system or a bind mount inside a
    // folder holds, stay.
    static void RemoveLeftovers(const wxString& prefix);

    // Closes the descriptors of `folder` that this process got from the
    // program that started it (HandOver), so that the folder's run ends with
    // the processes that still hold one. The update chain's setup launcher
    // calls it with its own folder before it starts the designer, whose
    // start then removes the folder.
    static void LetGoOfInherited(const wxString& folder);

private:
    RunFolder(const wxString& path, FileDescriptor folder);

    wxString path_;
    FileDescriptor folder_; // holds the lock
    bool handedOver_ = false;
};
