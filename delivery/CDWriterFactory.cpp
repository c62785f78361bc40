/*
 * Hands out disc writers, from an installed factory if there is one and otherwise over the shared
 * LibBurnLayer instance.
 */
#include "delivery/CDWriterFactory.h"

#include "delivery/BurnCDWriter.h"
#include "delivery/LibBurnLayer.h"

namespace {

// The local static is built on first use, so it exists whichever caller comes first.
CDWriterFactory& InstalledFactory()
{
    static CDWriterFactory factory;
    return factory;
}

} // namespace

bool CanWriteCD()
{
    return true;
}

std::unique_ptr<CDWriter> CreateCDWriter()
{
    return std::make_unique<BurnCDWriter>(LibBurnLayer::Instance());
}

void SetCDWriterFactory(CDWriterFactory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<CDWriter> MakeCDWriter()
{
    const CDWriterFactory& factory = InstalledFactory();
    // Tested before the call, because calling an empty std::function throws.
    return factory ? factory() : CreateCDWriter();
}
