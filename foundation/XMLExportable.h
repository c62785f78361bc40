// Implemented by every object that writes itself into an XML document
// (pages, covers, page layouts, book options, prices, customer data, user
// preferences, update records). WriteXML writes the object's element(s) at
// the writer's current position and returns true on success.
#pragma once

class XMLWriter;

class XMLExportable {
public:
    virtual ~XMLExportable() = default;
    virtual bool WriteXML(XMLWriter& writer) const = 0;
};
