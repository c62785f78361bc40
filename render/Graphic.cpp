/*
 * Defines Graphic's wx run-time class information, without creation by class name.
 */
#include "render/Graphic.h"

wxIMPLEMENT_ABSTRACT_CLASS(Graphic, NamedObject);
