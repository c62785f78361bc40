// The cover spread of the bound products (hard cover, layflat), shared by
// their roots: front cover page on the right, back cover page on the left,
// a spine between them whose variant follows the page count.
#pragma once

class BookPage;
class BookRoot;
class Cover;
class FacingCoverPages;
class Spine;

namespace BoundCover {

// Front (kind 5) on the empty right side, else back (kind 6) on the empty
// left side; false when both are taken. The spread takes the page over only
// on true.
bool AddCoverPage(FacingCoverPages& spread, BookPage* page);
// 0 the front page, 1 the back page, else null.
BookPage* GetCoverPage(const FacingCoverPages& spread, unsigned index);
// False for a null spine, one of another root or a spread with a spine;
// otherwise the spread takes it over.
bool SetSpine(FacingCoverPages& spread, const BookRoot& root, Spine* spine);
// The spine's variant for pageCount pages, when the spread has a spine.
void TrackSpine(FacingCoverPages& spread, const Cover& cover, unsigned pageCount);

} // namespace BoundCover
