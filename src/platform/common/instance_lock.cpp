#include "platform/common/instance_lock.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/common/file_info.h"

namespace vm {

namespace {

bool isDirectory(const char* path) {
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string InstanceLock::lockFilePath(const std::string& gameDir) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime && isDirectory(runtime) ? runtime : "/tmp";
    // The user id keeps two users of a shared /tmp from blocking each other.
    char name[64];
    std::snprintf(name, sizeof name, "/velmora-%u-%016llx.lock", static_cast<unsigned>(::getuid()),
                  static_cast<unsigned long long>(stablePathHash(realPath(gameDir))));
    return folder + name;
}

InstanceLock::Result InstanceLock::acquire(const std::string& gameDir) {
    release();
    std::string path = lockFilePath(gameDir);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::release() {
    // The file stays: unlinking it would let a newcomer lock a fresh inode
    // while a waiting process still holds the old one.
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vm
