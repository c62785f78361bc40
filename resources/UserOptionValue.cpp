/*
 * Defines the wxWidgets run-time class information, with NamedObject as base.
 */
#include "resources/UserOptionValue.h"

wxIMPLEMENT_CLASS(UserOptionValue, NamedObject);
