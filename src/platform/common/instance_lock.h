// The single-instance check: one running copy per game folder. An advisory
// lock (flock) on a file in $XDG_RUNTIME_DIR (or /tmp) whose name comes from
// a hash of the folder's real path; the system drops it when the process
// ends, however it ends.
#pragma once

#include <string>

namespace vm {

class InstanceLock {
public:
    enum class Result {
        Acquired,
        HeldElsewhere,  // another process runs this game folder
        Unavailable     // the lock file cannot be opened: no check is possible
    };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { release(); }

    Result acquire(const std::string& gameDir);
    void release();
    bool held() const { return fd_ >= 0; }

    // The lock file used for `gameDir` (exposed for tests and diagnostics).
    static std::string lockFilePath(const std::string& gameDir);

private:
    int fd_ = -1;
};

}  // namespace vm
