// The place of one page on the sheet of a format, in layout pixels.
#pragma once

#include "foundation/XMLExportable.h"

#include <cstdint>

class Page : public XMLExportable {
public:
    Page(uint32_t positionX, uint32_t positionY) : positionX_(positionX), positionY_(positionY) {}

    uint32_t GetPositionX() const { return positionX_; }
    uint32_t GetPositionY() const { return positionY_; }

    // <Page positionX=".." positionY=".."/>
    bool WriteXML(XMLWriter& writer) const override;

private:
    uint32_t positionX_;
    uint32_t positionY_;
};
