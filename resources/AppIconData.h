// The application icon as PNG bytes, drawn at build time and compiled in
// (resources/AppIcon.txt names its picture). ResourceStore::GetIcon makes the
// icon from it.
#pragma once

#include <cstddef>

extern const unsigned char kAppIconPng[];
extern const size_t kAppIconPngSize;
