/*
 * Stores the one face name that every variant getter returns.
 */
#include "render/SystemFontInfo.h"

SystemFontInfo::SystemFontInfo(const wxString& faceName) : faceName_(faceName) {}
