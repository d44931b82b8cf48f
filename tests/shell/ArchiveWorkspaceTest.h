#pragma once
// A test on a workspace over a data directory of its own that holds the real
// archive, loaded, and an empty stakes file, open.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace zircon::test {

inline TComb comb(std::array<uint8_t, 5> n)
{
    TComb c;
    c.n = n;
    return c;
}

class ArchiveWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.copyArchive();
        ws = std::make_unique<Workspace>(dir.path(), host);
        ASSERT_TRUE(ws->loadArchive());
        ASSERT_TRUE(ws->openStakesFile());
    }

    TempDir dir;
    FakeHost host;
    std::unique_ptr<Workspace> ws;
};

}  // namespace zircon::test
