/*
 * Defines the wx run-time class information linking ImageEffect to ImageFilter.
 */
#include "render/ImageEffect.h"

wxIMPLEMENT_ABSTRACT_CLASS(ImageEffect, ImageFilter);
