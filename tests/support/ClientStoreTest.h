// The base of the shop tests that read the client configuration: each test
// gets a resource store over a fresh archive (the fixture builder's minimal
// client, id 7, origin "TEST", unless the test writes another) and a
// temporary folder for its own files, and leaves a fresh store behind.
#pragma once

#include "resources/ResourceStore.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

class ClientStoreTest : public testing::Test {
protected:
    void SetUp() override { UseArchive(fixtures::ResourceArchiveBuilder()); }
    void TearDown() override { ResourceStore::ResetForTesting(); }

    // Points a store that has not loaded yet at `archive`.
    void UseArchive(const fixtures::ResourceArchiveBuilder& archive)
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(install_.WxPath());
        ASSERT_TRUE(archive.Write(install_.File("resource.db")));
    }

    ScopedTempDir install_;
    ScopedTempDir dir_;
};
