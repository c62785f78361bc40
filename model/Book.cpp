/*
 * Keeps one product's data together and runs whole-book work over its page tree. Nearly every
 * check or repair follows one pattern: a short-lived visitor is built on the stack, root_->Accept
 * sends it through the tree, and the result is read from the visitor or from a list it was given.
 * Save uses the same walk to write the tree, between the folders and customer record before it and
 * the picture references settled after it. Picture paths go through ResolvePicturePath before they
 * reach the borrowed image factory.
 */
#include "model/Book.h"

#include "foundation/PlatformNames.h"
#include "foundation/UTF8.h"
#include "foundation/XMLNamespaces.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileStatusScope.h"
#include "foundation/platform/Paths.h"
#include "model/BookFontChecker.h"
#include "model/BookImageChecker.h"
#include "model/BookImageFinder.h"
#include "model/BookImageFitter.h"
#include "model/BookImageRefresher.h"
#include "model/BookNormalizer.h"
#include "model/BookPackager.h"
#include "model/BookPage.h"
#include "model/BookPathReplacer.h"
#include "model/BookSaver.h"
#include "model/StoredPictures.h"
#include "model/BookValidator.h"
#include "model/EmptyFacingPageFinder.h"
#include "model/EmptyPageFinder.h"
#include "model/Spine.h"
#include "render/ImageProxyFactory.h"
#include "resources/Cover.h"
#include "records/CustomerData.h"

#include <wx/filename.h>

#include <algorithm>
#include <ctime>

time_t Book::ReadSystemClock()
{
    return std::time(nullptr);
}

int32_t Book::ToLocalSeconds(time_t utc)
{
    // time() reports failure as -1, so that value is passed on rather than converted as the last
    // second of 1969.
    if (utc == static_cast<time_t>(-1))
        return -1;
    struct tm local {};
    if (localtime_r(&utc, &local) == nullptr)
        return -1;
    // The wall-clock reading counted as if it were UTC, which is what the
    // book file and the order position store.
    const time_t seconds = timegm(&local);
    // The book file holds 32 bits, so a reading outside that range counts as failed instead of
    // being cut off. With a clock two hours ahead of UTC, utc 0 reads 02:00 and gives 7200.
    if (seconds == static_cast<time_t>(-1) || seconds < INT32_MIN || seconds > INT32_MAX)
        return -1;
    return static_cast<int32_t>(seconds);
}

// The clock is called once, here, so it must not be null. The customer record exists from the
// start because GetCustomerData dereferences it without a check.
Book::Book(std::unique_ptr<BookRoot> root, ImageProxyFactory* imageFactory, const wxString& hash,
           Clock clock)
    : imageFactory_(imageFactory),
      customerData_(std::make_unique<CustomerData>()),
      root_(std::move(root)),
      hash_(hash),
      creationTime_(ToLocalSeconds(clock()))
{
}

Book::~Book()
{
    // The tree first, then the customer record.
    BookNode::TraceInstances();
    // Resetting by hand deletes the tree while the book's other members still exist; left to the
    // implicit destruction, the members declared after root_ would go before it.
    root_.reset();
    BookNode::TraceInstances();
    customerData_.reset();
}

void Book::SetCustomerData(const CustomerData& record)
{
    *customerData_ = record;
}

wxString Book::GetFolder(size_t n) const
{
    return n < folders_.size() ? folders_[n] : wxString();
}

void Book::SetFolder(size_t n, const wxString& path)
{
    if (n < folders_.size()) {
        folders_[n] = path;
        return;
    }
    // With two folders, setting folder 4 grows the list to four entries, and the push_back then
    // lands at index 4. When n equals the size, the resize changes nothing.
    folders_.resize(n);
    folders_.push_back(path);
}

wxString Book::ResolvePicturePath(const wxString& path) const
{
    // An explicit base folder wins over the book's own path. For "/data/trip.book" the flags keep
    // the final separator and give "/data/".
    wxString base = baseFolder_;
    if (base.empty() && !path_.empty())
        base = wxFileName(path_).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX);
    return wxString::FromUTF8(base.empty() ? NormalizePath(ToUTF8(path))
                                           : ResolvePath(ToUTF8(base), ToUTF8(path)));
}

RefPtr<ImageProxy> Book::CreateImageProxy(const wxString& path, const wxString& name,
                                          wxBitmapType type)
{
    return imageFactory_->GetProxy(ResolvePicturePath(path), name, type);
}

bool Book::Save(XMLWriter& writer, BookPackager& packager, StoredPictures* stored)
{
    // Each picture's file is looked at once, however often it is asked.
    FileStatusScope files;
    // Used only when the caller passes no list; the saver notes copied pictures in one list or the
    // other.
    StoredPictures own;
    BookSaver saver(writer, packager, stored ? *stored : own);
    const wxString ns = MakeXMLNamespace(L"/schema/vellora/book");
    const wxString platform = GetPlatformName(GetCurrentPlatform());
    // The pair of nulls marks the end of the attributes, so new ones belong before it.
    const XMLAttribute attributes[] = {
        {L"xmlns", ns.wc_str()},
        {L"version", L"2"},
        {L"hash", hash_.wc_str()},
        {L"creatorName", packager.GetCreatorName().wc_str()},
        {L"creatorVersion", packager.GetCreatorVersion().wc_str()},
        {L"creatorPlatform", platform.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"Book", attributes);
    writer.StartElement(L"Folders");
    for (const wxString& folder : folders_)
        writer.WriteTextElement(L"Folder", nullptr, folder);
    writer.EndElement(L"Folders");
    // The answer is kept until the end instead of returning early, so the tree is still written
    // and the Book element closed when the record fails.
    const bool written = customerData_->WriteXML(writer);
    root_->Accept(saver);
    writer.EndElement(L"Book");
    // With a caller's list, `own` is still empty here and has nothing to apply. Without one, the
    // boxes are switched to the copies now, whatever `written` says.
    own.Apply(imageFactory_);
    return written;
}

void Book::Normalize()
{
    BookNormalizer normalizer;
    root_->Accept(normalizer);
}

bool Book::Validate()
{
    BookValidator validator;
    root_->Accept(validator);
    return validator.IsComplete();
}

std::unique_ptr<std::vector<int>> Book::FindEmptyPages()
{
    auto pages = std::make_unique<std::vector<int>>();
    // Both finders fill the same list through a plain pointer, so the list has to exist before the
    // walk and outlive the finder.
    if (root_->HasFacingPages()) {
        EmptyFacingPageFinder finder(root_.get(), pages.get());
        root_->Accept(finder);
    } else {
        EmptyPageFinder finder(root_.get(), pages.get());
        root_->Accept(finder);
    }
    // An empty list becomes null, so callers test the pointer and not the size.
    if (pages->empty())
        pages.reset();
    return pages;
}

void Book::FindImages()
{
    // Names are gathered in walking order first and sorted in afterwards. Clearing images_
    // invalidates iterators and element references that callers took from GetImages().
    std::vector<wxString> found;
    BookImageFinder finder(&found);
    root_->Accept(finder);
    images_.clear();
    images_.reserve(found.size());
    // Each name at its sorted place, after the equal ones already there.
    for (const wxString& name : found)
        images_.insert(std::upper_bound(images_.begin(), images_.end(), name), name);
}

void Book::CheckImages(std::vector<wxString>* missing, std::vector<wxString>* changed)
{
    BookImageChecker checker(missing, changed);
    root_->Accept(checker);
}

void Book::FitImages()
{
    BookImageFitter fitter;
    root_->Accept(fitter);
}

void Book::ReplacePaths(const wxString& oldPrefix, const wxString& newPrefix)
{
    // This visitor is given the book itself, not just the tree, so it can use the book's own calls
    // while it walks.
    BookPathReplacer replacer(this, oldPrefix, newPrefix);
    root_->Accept(replacer);
}

void Book::RefreshImages()
{
    BookImageRefresher refresher;
    root_->Accept(refresher);
}

void Book::CheckFonts(std::vector<wxString>* faces)
{
    BookFontChecker checker(faces);
    root_->Accept(checker);
}

std::unique_ptr<BookPage> Book::CreatePage()
{
    return std::make_unique<BookPage>(root_.get());
}

std::unique_ptr<BookPage> Book::CreateCoverPage()
{
    // A cover page is built like any other; it becomes one by being handed to the root's
    // AddCoverPage instead of AddPage.
    return CreatePage();
}

std::unique_ptr<Spine> Book::CreateSpine()
{
    // Goes by the pages the root holds at this moment, so call it after pages were added or
    // removed. The variant may be null and is passed on as it is.
    const SpineVariant* variant = root_->GetCover()->FindSpineVariant(root_->GetPageCount());
    return std::make_unique<Spine>(root_.get(), variant);
}
