// A client configuration for the upload tests: an archive whose upload
// method (export type "ftp") has the given parameters, written to a fresh
// folder, with the resource store pointed at it for the life of the object.
#pragma once

#include "tests/support/ScopedTempDir.h"

#include <string>
#include <utility>
#include <vector>

using UploadParameters = std::vector<std::pair<std::string, std::string>>;

// The "ExportOptions" section with one upload method of these parameters.
std::string UploadExportOptions(const UploadParameters& parameters);

class ScopedUploadConfiguration {
public:
    explicit ScopedUploadConfiguration(const UploadParameters& parameters);
    // Forgets the configuration again.
    ~ScopedUploadConfiguration();
    ScopedUploadConfiguration(const ScopedUploadConfiguration&) = delete;
    ScopedUploadConfiguration& operator=(const ScopedUploadConfiguration&) = delete;

    // The folder holding "resource.db".
    const std::string& Folder() const { return dir.Path(); }

private:
    ScopedTempDir dir;
};
