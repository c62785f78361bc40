// The new-product wizard of every product kind as data: one row per kind
// with its presets, the host's title, the template page's empty entry and
// the two page sequences (picture pages for the "Kestrevia" skin, form
// pages for every other). RunWizard assembles and runs a row; the work
// modes' RunNewProductWizard calls it with their kind's row.
//
// A kind whose sequence is still empty runs no wizard and answers null, as
// a cancelled one would. GUI thread only.
#pragma once

#include "foundation/RefPtr.h"

#include <wx/string.h>

#include <vector>

class Book;
class GuiStyle;
class MainDialog;
class MainDialogPlugin;
class ProductSettings;
struct ProductKind;
struct WizardRun;
class wxWindow;

// What a page maker gets: the run's row, its record, the skin and the host
// the page is made on.
struct WizardPageArgs {
    const WizardRun& run;
    ProductSettings& settings;
    GuiStyle* style;
    MainDialog* host;
};

// Makes one page on the host; the host takes it over when it is added.
using WizardPageMaker = MainDialogPlugin* (*)(const WizardPageArgs& args);

struct WizardRun {
    int productType;
    const ProductKind* kind;
    // Presets of the record before the first page: a cover key (empty for
    // none) and a page count.
    const wchar_t* coverPreset;
    int pageCountPreset;
    const wchar_t* title;
    const wchar_t* emptyLabel;
    const wchar_t* emptyImageKey;
    // The first form page's headline: the resource text of `headlineKey`,
    // or `headlineText` as it stands when there is no key.
    const wchar_t* headlineKey;
    const wchar_t* headlineText;
    // Whether the form pages sit in the skin's dialog frame.
    bool framedForm;
    std::vector<WizardPageMaker> picturePages;
    std::vector<WizardPageMaker> formPages;
};

// The row of a product type 0..6; null for any other.
const WizardRun* FindWizardRun(int productType);
// The row of a kind's record; null for a kind without a wizard.
const WizardRun* FindWizardRun(const ProductKind& kind);

// The first form page's headline, read anew at every call.
wxString GetWizardHeadline(const WizardRun& run);

// Runs the row's wizard with the skin's page sequence, modally over
// `parent`: the book the pages made or loaded, with one reference for the
// caller, or null when the user cancelled or no page made one.
RefPtr<Book> RunWizard(const WizardRun& run, GuiStyle* style, wxWindow* parent);
// As RunWizard, with the sequence given: the picture pages when `pictures`.
RefPtr<Book> RunWizard(const WizardRun& run, GuiStyle* style, wxWindow* parent, bool pictures);
