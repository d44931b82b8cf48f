#pragma once
// The whole statistic registry with its default settings and no draws, built
// once per program: what the filter texts and their tests read against.
#include "core/Types.h"
#include "stats/TStatList.h"

namespace zircon::test {

inline const TStatList& defaultRegistry()
{
    struct Registry {
        TDrawsArray draws;
        TStatList list{&draws};
        Registry() { list.RegisterAll(); }
    };
    static const Registry registry;
    return registry.list;
}

}  // namespace zircon::test
