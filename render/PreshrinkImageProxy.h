// The file proxy for the photos the user places. It asks the decoder for a
// reduced picture that still reaches a maximum size (JPEGs decode at a
// fraction of their size), fits it into that size and keeps this pre-shrunk
// copy; every request within the maximum size is served from it, and
// larger requests, or cut-outs it cannot serve sharply enough, from the
// file decoded at the smallest reduction that reaches them. The size and
// orientation come from the reduced decode, so placing a photo needs no
// full decode.
#pragma once

#include "render/FileImageProxy.h"

class PreshrinkImageProxy : public FileImageProxy {
public:
    // `maximum` with -1 on either side: nothing is pre-shrunk.
    PreshrinkImageProxy(const wxString& path, const wxString& name, const wxSize& maximum,
                        wxBitmapType type);
    // The same maximum size; no pre-shrunk picture yet.
    PreshrinkImageProxy(const PreshrinkImageProxy& other);

    // The pre-shrunk picture, kept by the proxy (black while the file cannot
    // be decoded).
    ImagePtr GetPreshrunkImage();
    // Its size; (0, 0) while there is none.
    virtual wxSize GetPreshrunkSize() const;
    const wxSize& GetMaximumSize() const { return maximum_; }

    // Within the maximum size from the pre-shrunk picture, beyond it from a
    // decode of the file at the smallest reduction that covers `size`.
    ImagePtr CreateImage(const wxSize& size) override;
    // From the pre-shrunk picture when it is sharp enough for `size`, else
    // from a decode at the smallest reduction whose cut covers `size`.
    // Clamped to the picture; black when nothing of the rectangle lies
    // inside or the file cannot be decoded.
    ImagePtr CreateSubImage(const wxRect& rect, const wxSize& size) override;
    // Learnt from the reduced decode when a maximum is set.
    wxSize GetSize() override;
    int GetOrientation() override;

private:
    bool HasMaximum() const { return maximum_.x != -1 && maximum_.y != -1; }
    // The cut `rect` of the stored picture at `size`, from a decode at the
    // smallest reduction that covers it.
    ImagePtr CutFromCoveringDecode(const wxRect& rect, const wxSize& size);

    const wxSize maximum_;
    ImageSlot preshrunk_;
};
