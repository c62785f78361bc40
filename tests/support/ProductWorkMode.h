// A work mode for the tests of the page browser, the navigators and the
// preview: it answers by product kind what the real work modes will (the
// navigator and its layout, whether the page count can change) and builds
// the arrangements of PreviewViews and EditorViews. Everything else keeps
// the plain answers of FakeWorkMode. Link vellora_test_views.
#pragma once

#include "tests/support/FakeWorkMode.h"
#include "tests/support/PreviewViews.h"

class ProductWorkMode : public FakeWorkMode {
public:
    explicit ProductWorkMode(PreviewKind kind) : kind_(kind) {}

    bool CanChangePageCount() const override { return kind_ == PreviewKind::PhotoBook; }
    BookView* CreatePreviewView(BookDocument* document) const override;
    // Null for the kinds without an editor arrangement in EditorViews.
    BookView* CreateEditorView(BookDocument* document) const override;
    int GetNavigatorLayout(BookDocument* document) const override;
    PageNavigator* CreateNavigator(wxWindow* parent) const override;
    PageNavigator* CreatePreviewNavigator(wxWindow* parent) const override;

private:
    PreviewKind kind_;
};

// Makes `mode` the application's current work mode for the life of the
// object, then puts the previous one back.
class ScopedWorkMode {
public:
    explicit ScopedWorkMode(WorkMode* mode);
    ~ScopedWorkMode();
    ScopedWorkMode(const ScopedWorkMode&) = delete;
    ScopedWorkMode& operator=(const ScopedWorkMode&) = delete;

private:
    WorkMode* previous_;
};
