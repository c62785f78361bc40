/*
 * Supplies wxWidgets' run-time type record, without support for creating instances by name.
 */
#include "render/ImageMirror.h"

wxIMPLEMENT_ABSTRACT_CLASS(ImageMirror, ImageFilter);
