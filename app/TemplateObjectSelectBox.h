// The chooser of downloaded template backgrounds: at the top level the
// catalogue's packages that hold backgrounds, as folders; inside a package
// its backgrounds by their preview pictures, fetching missing previews first
// in the modal preview download dialog. Dragging a background carries the
// path of its file in the template folder. Lists nothing without a book;
// posts no folder event.
#pragma once

#include "app/ImageSelectBox.h"

class Book;

class TemplateObjectSelectBox : public ImageSelectBox {
public:
    TemplateObjectSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                            const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize,
                            const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Not owned; null empties the chooser but keeps the current package.
    void SetBook(Book* book);

    // 0 returns to the packages; other levels do nothing.
    void GoToLevel(int index) override;
    // Opens a package folder; nothing for a background.
    void ActivateEntry(int n) override;
    // A package holding backgrounds, or empty for the top level; any other
    // name leads to the top level.
    void SetFolder(const wxString& package) override;
    wxString GetFolder() const override { return currentPackage_; }

    // Refills the location choice and the list.
    virtual void Rebuild();

private:
    wxString currentPackage_;
    Book* book_ = nullptr;

    void ListPackageBackgrounds();

    wxDECLARE_CLASS(TemplateObjectSelectBox);
};
