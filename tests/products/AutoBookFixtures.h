// Pieces the automatic photo book's tests share: a picture proxy of a chosen
// size and Exif orientation that reads no file, a format with content
// layouts for one to four picture boxes, and draws that repeat one value.
#pragma once

#include "foundation/RefPtr.h"
#include "render/ImageProxy.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PageLayoutMap;

// A picture known only by its size; decoding gives black pixels.
class SizedProxy : public ImageProxy {
public:
    SizedProxy(const wxSize& size, int orientation = 1, const wxString& name = "bild.jpg")
        : size_(size), orientation_(orientation), name_(name)
    {
    }
    ImagePtr CreateImage(const wxSize& size) override;
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return name_; }
    wxSize GetSize() override { return size_; }
    int GetOrientation() override { return orientation_; }
    void Dump() override {}
    wxDateTime GetModificationTime() override { return time; }

    wxDateTime time;

private:
    wxSize size_;
    int orientation_;
    wxString name_;
};

// Pictures by orientation letters: 'L' a 300 x 200 landscape, 'P' a
// 200 x 300 portrait picture.
std::vector<RefPtr<ImageProxy>> MakePictures(const std::string& orientations);
std::vector<ImageProxy*> Borrow(const std::vector<RefPtr<ImageProxy>>& pictures);

// A photo-book format "Auto" (1000 x 800 pages, the cover "Heft") whose ungrouped content
// layouts are, in this order: "LL" (two landscape boxes), "P" (one
// portrait), "L" and "L2" (one landscape each), "LP", "LLPP" (four), a grouped "Titelseite"
// with one box, and the text-only "Nur Text" and "Titel".
std::unique_ptr<PageLayoutMap> MakeAutoFormat();

// A draw that always answers `value`.
std::function<int32_t()> ConstantDraw(int32_t value);

// The price-list body of "A4 hoch" in "Hardcover" with `count` priced page
// counts from 24 on in steps of 2, and `unpriced` (price -1) among them.
std::string HardcoverPrices(int count, int unpriced = 0);
