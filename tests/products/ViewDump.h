// A one-line structural dump of a view tree for comparing with the expected
// arrangement: view classes, whether composites own their children, each
// child's navigation, caption band with its legend (and whether an editor's
// stack remembers it), selection frames and calendar decorator with its
// preview mode, e.g.
//   "MetaEditorView owns [ReadonlyView CoverNavigation
//    HorizontalLegendDecorator(FacingCoverLegend) | ...]".
#pragma once

#include <string>

class BookView;

std::string Dump(BookView* view);
