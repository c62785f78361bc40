// How much physical memory the system can still hand out without swapping,
// which start-up checks and turns into the image memory budget. On Linux
// that is "MemAvailable" of /proc/meminfo (kernels before 3.14 lack it:
// then sysinfo's free and buffer memory). Tests inject the figure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The "MemAvailable" line of a /proc/meminfo text in bytes; 0 when the line
// is missing or carries no number.
uint64_t ParseMemAvailable(const std::string& meminfo);

// The available memory in bytes, from the injected reader when one is set.
uint64_t ReadAvailableMemory();

// Replaces the system's figure; an empty function brings it back.
using AvailableMemoryReader = std::function<uint64_t()>;
void SetAvailableMemoryReaderForTesting(AvailableMemoryReader reader);
