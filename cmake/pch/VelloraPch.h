// The precompiled header shared by every target: the wx headers that nearly
// every translation unit includes, plus the standard library's common ones.
#pragma once

#include <wx/wx.h>
#include <wx/image.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/mstream.h>
#include <wx/filename.h>
#include <wx/thread.h>
#include <wx/datetime.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
