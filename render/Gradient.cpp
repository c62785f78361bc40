/*
 * Defines the wx run-time class information that Gradient's header declares.
 */
#include "render/Gradient.h"

wxIMPLEMENT_CLASS(Gradient, NamedObject);
