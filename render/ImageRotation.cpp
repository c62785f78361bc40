/*
 * Defines the wx run-time class information of ImageRotation, without dynamic creation.
 */
#include "render/ImageRotation.h"

wxIMPLEMENT_ABSTRACT_CLASS(ImageRotation, ImageFilter);
