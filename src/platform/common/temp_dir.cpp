/*
 * Makes the run's private folder lazily with mkdtemp, trying $TMPDIR first and then /tmp, and
 * deletes it with all its contents when the owner is destroyed. path() keeps a success, so later
 * calls return the same folder.
 */
#include "platform/common/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vm {

PrivateTempDir::~PrivateTempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

namespace {

std::string makeTempDirBelow(std::string base) {
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string pattern = base + "/velmora-XXXXXX";
    // mkdtemp rewrites the XXXXXX inside pattern's own buffer, which is why pattern itself is
    // returned.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

const std::string& PrivateTempDir::path() {
    if (!path_.empty()) return path_;
    // An unusable $TMPDIR should not leave the run without a folder.
    const char* base = std::getenv("TMPDIR");
    if (base && *base) path_ = makeTempDirBelow(base);
    if (path_.empty()) path_ = makeTempDirBelow("/tmp");
    return path_;
}

}  // namespace vm
