// For the service tests of shell/ and app/: points the resource store at a client
// archive whose server addresses lead to this binary's loopback server
// (prices, templates, update list, vouchers below /files/ and the lab
// routes), with extra strings for the check-service settings. The staged
// demo installation comes back when the object goes.
#pragma once

#include "tests/support/ScopedTempDir.h"

#include <string>

class LabClient {
public:
    // `strings`: "<String .../>" elements added to the client's strings.
    explicit LabClient(const std::string& strings = "");
    ~LabClient();
    LabClient(const LabClient&) = delete;
    LabClient& operator=(const LabClient&) = delete;

    // The installation folder holding the archive ("resource.db").
    const ScopedTempDir& Folder() const { return folder_; }

    // The client id of the archive.
    static constexpr unsigned kId = 1002;

private:
    ScopedTempDir folder_;
};
