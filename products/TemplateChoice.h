// What the two template pages that end every new-product wizard share:
// finding the entries to offer and applying a chosen book template to the
// run's record. GUI thread only; both may show modal dialogs.
#pragma once

#include "resources/TemplateLists.h"

class ProductSettings;
class TemplateBook;
class wxWindow;

// The entries for the record, in the catalogue's order: the book templates
// made for the page layout and cover of the record's book (none without a
// book), or with `packages` one background per design package made for a
// format of the record's size. Previews not on disk yet are fetched first,
// under a progress dialog without parent, after `page` was painted.
TemplateObjectList CollectTemplates(const ProductSettings& settings, bool packages,
                                    wxWindow* page);

// Replaces the record's book with the chosen template's, keeping the
// options chosen in the wizard (year, month, quantity, ...), naming the
// template's package and matching the page count chosen: fewer template
// pages get empty pages appended; more pages are kept or cut back as the
// user answers, asked before anything is downloaded. False keeps the page:
// the package download was declined or failed (nothing changed), or the
// book could not be read or there is none to work on (after the load
// message; the record keeps the book it held).
bool ApplyBookTemplate(wxWindow* page, ProductSettings& settings, TemplateBook& chosen);

// "Die Vorlage konnte nicht geladen werden." as a warning parented to `page`.
void ShowTemplateLoadFailure(wxWindow* page);
