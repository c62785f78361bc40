// A test base for image proxies: known budgets and threshold for each test,
// and a check afterwards that every proxy is gone and every counter is back
// at 0, so no test leaves products or references behind.
#pragma once

#include "render/ImageMemory.h"
#include "render/ImageProxy.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <atomic>

class ImageMemoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLargeImageThreshold(0);
        SetLargeImageBudget(50000000);
        SetSmallImageBudget(50000000);
        SetImageResizeQuality(wxIMAGE_QUALITY_BICUBIC);
    }

    void TearDown() override
    {
        UnloadAllLargeImages();
        ReleaseDroppedBitmaps();
        EXPECT_EQ(CountImageProxies(), 0u) << "a proxy outlived its test";
        EXPECT_EQ(GetLargeImageUse(), 0u);
        EXPECT_EQ(GetSmallImageUse(), 0u);
        SetLargeImageThreshold(0);
        SetLargeImageBudget(50000000);
        SetSmallImageBudget(50000000);
    }
};

// An image of four equal columns, red, green, blue and white from the left,
// so that a cut or a cover shows where it came from.
inline ImagePtr MakeColumnImage(const wxSize& size)
{
    static const unsigned char kColumns[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    if (size.x <= 0 || size.y <= 0)
        return MakeBlackImage(size);
    wxImage image(size.x, size.y, false);
    for (int x = 0; x < size.x; ++x) {
        const unsigned char* c = kColumns[std::min(3, x * 4 / size.x)];
        for (int y = 0; y < size.y; ++y)
            image.SetRGB(x, y, c[0], c[1], c[2]);
    }
    return MakeImageProduct(std::move(image));
}

// A proxy over a column picture of a given size that counts its CreateImage
// calls and tells when it is destroyed.
class FakeProxy : public ImageProxy {
public:
    explicit FakeProxy(const wxSize& size, std::atomic<int>* destroyed = nullptr,
                       const wxString& name = "fake", wxBitmapType type = wxBITMAP_TYPE_ANY)
        : size_(size), destroyed_(destroyed), name_(name), type_(type)
    {
    }
    ~FakeProxy() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    ImagePtr CreateImage(const wxSize& size) override
    {
        ++creates;
        return MakeColumnImage(size);
    }
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return name_; }
    wxSize GetSize() override { return size_; }
    int GetOrientation() override { return 1; }
    void Dump() override {}

    wxBitmapType GetType() const { return type_; }

    std::atomic<int> creates{0};

private:
    wxSize size_;
    std::atomic<int>* destroyed_;
    wxString name_;
    wxBitmapType type_;
};
