// The document of one printed product (photo book, calendar, card,
// flipchart, canvas): its tree under one BookRoot, the customer record that
// travels in the book file, the layout hash it was built from, the folders
// the user took pictures from, the picture names in use, the path under
// which the document layer knows it and its creation time.
//
// Books come only from the BookFactory (new products and the book reader).
// Holders share a book by reference count (IncRef / DecRef, or RefPtr); the
// last release deletes the tree first, then the customer record. A book is
// used by one thread at a time.
#pragma once

#include "foundation/RefCounter.h"
#include "foundation/RefPtr.h"
#include "model/BookRoot.h"
#include "render/ImageProxy.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

class BookPackager;
class StoredPictures;
class BookPage;
class CustomerData;
class ImageProxyFactory;
class Spine;
class XMLWriter;

class Book : public RefCounter {
public:
    // Reads the system clock; (time_t)-1 when it fails. Tests pass their own.
    using Clock = time_t (*)();
    static time_t ReadSystemClock();

    // Takes the root over (not null). The image factory is borrowed and must
    // outlive the book. The creation time is read from `clock`.
    Book(std::unique_ptr<BookRoot> root, ImageProxyFactory* imageFactory, const wxString& hash,
         Clock clock = &Book::ReadSystemClock);
    ~Book() override;
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    BookRoot* GetRoot() const { return root_.get(); }
    CustomerData& GetCustomerData() { return *customerData_; }
    const CustomerData& GetCustomerData() const { return *customerData_; }
    // The book's record takes a copy of every field of `record`.
    void SetCustomerData(const CustomerData& record);
    ImageProxyFactory* GetImageFactory() const { return imageFactory_; }
    const wxString& GetHash() const { return hash_; }

    // Picture names in use, sorted by plain comparison, duplicates kept; as
    // the last image search left them.
    const std::vector<wxString>& GetImages() const { return images_; }
    std::vector<wxString>& GetImages() { return images_; }

    // The file the document layer registered the book under; empty for a
    // new book.
    const wxString& GetPath() const { return path_; }
    void SetPath(const wxString& path) { path_ = path; }

    // Seconds since 1970 of the local clock read as if it were UTC; -1 when
    // the clock could not be read.
    int32_t GetCreationTime() const { return creationTime_; }
    void SetCreationTime(int32_t seconds) { creationTime_ = seconds; }
    // The local wall-clock time of `utc` counted as if it were UTC; -1 when
    // `utc` is -1 or cannot be converted.
    static int32_t ToLocalSeconds(time_t utc);

    // The picture folders by index; entries may be empty.
    size_t GetFolderCount() const { return folders_.size(); }
    // Folder n, or "" when n is beyond the list (which stays as it is).
    wxString GetFolder(size_t n) const;
    // Sets folder n, first appending empty entries up to n when the list is
    // shorter; the list never shrinks.
    void SetFolder(size_t n, const wxString& path);
    void ClearFolders() { folders_.clear(); }

    // The folder relative picture paths are resolved against. The book
    // reader sets it to the book file's folder while it loads; without it the
    // folder of GetPath() serves, and only without both the working folder.
    const wxString& GetBaseFolder() const { return baseFolder_; }
    void SetBaseFolder(const wxString& folder) { baseFolder_ = folder; }

    // The image factory's proxy for `path`, made absolute first (".", ".."
    // and "~" resolved, relative paths against the base folder above). The
    // caller holds the returned reference. Never null.
    RefPtr<ImageProxy> CreateImageProxy(const wxString& path, const wxString& name,
                                        wxBitmapType type = wxBITMAP_TYPE_ANY);
    // The absolute path CreateImageProxy asks the image factory for.
    wxString ResolvePicturePath(const wxString& path) const;

    // Writes the book file: the root element "Book" with the folders, the
    // customer record, the options and every page, handing each picture to
    // the packager (Finish is the caller's). The writer must not have
    // written anything yet. Answers whether the customer record could be
    // written; picture problems are in the packager's error list and stream
    // errors in the stream: a save counts as failed on any of the three.
    // Boxes whose picture the packager copied are to refer to the copy: with
    // `stored` they are listed there for the caller to apply once the save
    // has succeeded, and the book stays as it was; without, they refer to
    // the copy afterwards.
    bool Save(XMLWriter& writer, BookPackager& packager, StoredPictures* stored = nullptr);

    // ---- Whole-book checks and repairs (each walks the tree once)

    // Joins the boxes of every spread that is one surface onto its left
    // page; the book reader calls it once after loading.
    void Normalize();
    // True when every page, spine and picture is complete.
    bool Validate();
    // The printed numbers (0 for cover pages) of the empty pages in walking
    // order, or null when there is none. The caller owns the list.
    std::unique_ptr<std::vector<int>> FindEmptyPages();
    // Fills GetImages() anew with the names of the pictures in use, sorted,
    // one entry per use.
    void FindImages();
    // Appends the missing pictures and the changed ones (fitted again) to
    // the lists; either may be null.
    void CheckImages(std::vector<wxString>* missing, std::vector<wxString>* changed);
    // Resets every crop that reaches beyond its picture.
    void FitImages();
    // Points missing pictures under oldPrefix at the same files under
    // newPrefix where those exist.
    void ReplacePaths(const wxString& oldPrefix, const wxString& newPrefix);
    // Lets every picture take over its file's current modification time.
    void RefreshImages();
    // Appends the font faces text boxes miss, one entry per box.
    void CheckFonts(std::vector<wxString>* faces);

    // New parts of the book's root, not yet added to it: the caller owns
    // them until the root takes them.
    std::unique_ptr<BookPage> CreatePage();
    std::unique_ptr<BookPage> CreateCoverPage();
    // A spine with the cover's variant for the root's current page count
    // (none when no threshold is reached).
    std::unique_ptr<Spine> CreateSpine();

private:
    ImageProxyFactory* imageFactory_;
    std::unique_ptr<CustomerData> customerData_;
    std::unique_ptr<BookRoot> root_;
    wxString hash_;
    std::vector<wxString> folders_;
    std::vector<wxString> images_;
    wxString path_;
    wxString baseFolder_;
    int32_t creationTime_ = -1;
};
