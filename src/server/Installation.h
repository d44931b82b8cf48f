#pragma once
// The installation identity the program sends with its requests: program
// name and version, the installation identifier, the user's name, e-mail and
// language.
#include "server/FieldReader.h"

#include <cstdint>
#include <string>

namespace zircon::server {

struct Installation {
    std::string appid;
    std::string appver;
    std::string hwdid;
    std::string name;
    std::string mail;
    std::int64_t lcid = 0;

    // The identity fields of a request; lcid defaults to 0 when absent.
    static Installation read(const FieldReader& fields);
    // Refuses a request that changes the catalogue without an installation
    // identifier: nothing could tie the change to its owner.
    void requireIdentifier() const;
};

}  // namespace zircon::server
