// The image proxy over a picture file. It decodes the file only when a
// product is first needed, learns the picture's size and Exif orientation
// from the file's header where that tells them (JPEG, PNG), else from the
// decoder, keeps the decoded full-size picture as one more counted
// product, remakes its products when the file changes on disk (compared in
// whole seconds), and stands a 32 x 32 black placeholder in for a file that
// cannot be decoded: IsOk() is then false, every product is black, and
// Unload with kUnloadBeneath lets the next request read the file again.
//
// The path is used exactly as given (case-sensitive). Within a
// FileStatusScope the file is looked at once. Thread-safe like every proxy:
// decoding happens under the proxy's work lock.
#pragma once

#include "render/ImageProxy.h"

#include <cstdint>
#include <string>

class FileImageProxy : public ImageProxy {
public:
    // Nothing is read from the disk yet.
    FileImageProxy(const wxString& path, const wxString& name, wxBitmapType type);
    // The same file, names, type, known size, orientation and times; no
    // products and no decoded picture.
    FileImageProxy(const FileImageProxy& other);

    // The whole picture at `size` (the decoded picture itself at its own
    // size); black while the file cannot be decoded.
    ImagePtr CreateImage(const wxSize& size) override;
    // False while the placeholder stands in, else whether the file exists.
    bool IsOk() const override;
    wxString GetFileName() const override;
    wxString GetName() const override;
    // The recorded modification time; recorded from the file on first call
    // when nothing is recorded yet; none (invalid) when the file is missing.
    wxDateTime GetModificationTime() override;
    // True when a time is recorded, the file exists and its modification
    // time differs from the recorded one in whole seconds.
    bool HasChanged() override;
    // Records `time` (the book model records its image records' "lastMod").
    void SetModificationTime(const wxDateTime& time) override;
    // When the file exists: CheckProductsTime with its modification time,
    // then records it.
    void UpdateModificationTime() override;
    // When the size is not known yet, reads it from the file's header, or
    // decodes where the header does not tell; (-1, -1) when the file cannot
    // be decoded.
    wxSize GetSize() override;
    int GetOrientation() override;
    // Whether the picture can be loaded: its size is known (learnt as by
    // FileImageProxy::GetSize, so a JPEG or PNG is not decoded for this),
    // no placeholder stands in and the file exists.
    bool IsLoadable();
    void Dump() override;

    // The decoded full picture (or the placeholder), kept by the proxy.
    ImagePtr LoadImage();
    // The picture decoded at a reduced scale that still reaches `minimum`
    // (JPEG only; other formats decode at full size). Learns the stored size
    // and orientation; keeps the result as the full picture when it has the
    // stored size. The caller has touched the proxy.
    ImagePtr LoadImageMinSize(const wxSize& minimum);
    // When the products were made from a file time that differs from
    // `fileTime` in whole seconds, unloads every product first.
    void CheckProductsTime(const wxDateTime& fileTime);
    bool HasKnownSize() const;
    wxBitmapType GetBitmapType() const { return type_; }

protected:
    // The placeholder stands in for a failed decode.
    bool IsDecodeFailed() const;

private:
    // Whether the file exists (and is no folder), with its modification time
    // in whole seconds; looked at once per FileStatusScope.
    bool LookAtFile(int64_t* seconds) const;
    bool FileExists() const;
    // The file's modification time, whole seconds; false when it is missing.
    bool FileTime(wxDateTime* time) const;
    // Learns size and orientation from the file's header; false when the
    // header does not tell them (or a failed decode's placeholder stands).
    bool LearnFromHeader();
    // Records what a successful decode learnt.
    void Learn(int width, int height, const wxImage& image);
    ImagePtr KeepPlaceholder();

    const wxString fileName_;
    const std::string pathUtf8_; // what the file system calls use
    const wxString name_;
    const wxBitmapType type_;
    ImageSlot full_;
    // Under the products lock:
    int32_t width_ = -1;
    int32_t height_ = -1;
    int orientation_ = 1;
    wxDateTime recordedTime_;
    wxDateTime productsTime_;
    // The last look at the file, made in the FileStatusScope numbered
    // lookScope_ (0: none).
    mutable uint64_t lookScope_ = 0;
    mutable bool lookExists_ = false;
    mutable int64_t lookSeconds_ = 0;
};
