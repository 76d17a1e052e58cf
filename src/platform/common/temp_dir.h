// The run's private temporary folder: made on first use under $TMPDIR (or
// /tmp) as "velmora-XXXXXX", removed with everything in it when this object
// goes away.
#pragma once

#include <string>

namespace vm {

class PrivateTempDir {
public:
    PrivateTempDir() = default;
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;
    ~PrivateTempDir();

    // The folder's path without a trailing '/'; empty when it cannot be made
    // (a later call tries again).
    const std::string& path();

private:
    std::string path_;
};

}  // namespace vm
