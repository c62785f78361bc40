#include "render/FileStatusScope.h"

#include <atomic>

namespace {

std::atomic<uint64_t> g_nextScope{1};
thread_local uint64_t t_scope = 0;
thread_local int t_depth = 0;

} // namespace

FileStatusScope::FileStatusScope()
{
    if (t_depth++ == 0)
        t_scope = g_nextScope.fetch_add(1, std::memory_order_relaxed);
}

FileStatusScope::~FileStatusScope()
{
    if (--t_depth == 0)
        t_scope = 0;
}

uint64_t FileStatusScope::Current()
{
    return t_scope;
}
