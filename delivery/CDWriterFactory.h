// Where disc writers come from. The order wizard's ExportDialog offers
// delivery on CD/DVD when CanWriteCD answers true; CDStrategy gets its writer from
// MakeCDWriter, which tests point at a writer over a fake burning layer.
#pragma once

#include "delivery/CDWriter.h"

#include <functional>
#include <memory>

// True: discs can be written on this platform.
bool CanWriteCD();

// A new BurnCDWriter over libburn and libisofs; never null.
std::unique_ptr<CDWriter> CreateCDWriter();

using CDWriterFactory = std::function<std::unique_ptr<CDWriter>()>;

// Replaces the factory of MakeCDWriter; an empty one restores CreateCDWriter.
// GUI thread only.
void SetCDWriterFactory(CDWriterFactory factory);

// The writer of a new CDStrategy, from the installed factory.
std::unique_ptr<CDWriter> MakeCDWriter();
