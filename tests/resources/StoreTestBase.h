// The base of every test that loads the process-wide resource store: each
// test gets a fresh installation folder and a store that has not loaded yet,
// and leaves a fresh store behind.
#pragma once

#include "resources/ResourceStore.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

class StoreTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
    }

    void TearDown() override { ResourceStore::ResetForTesting(); }

    // Writes the archive as the folder's "resource.db".
    void WriteArchive(const fixtures::ResourceArchiveBuilder& archive)
    {
        ASSERT_TRUE(archive.Write(dir_.File("resource.db")));
    }

    ScopedTempDir dir_;
};
