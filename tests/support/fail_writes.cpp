// A stand-in for a disk that fills up or fails, loaded into the real program with LD_PRELOAD.
// Writes to files whose path ends in KAMAR_FAIL_WRITES_TO (default "kamar.sqlite-wal") pass
// KAMAR_FAIL_WRITES_AFTER times (default 0), then the next KAMAR_FAIL_WRITES_COUNT ones (default:
// all) fail with errno KAMAR_FAIL_WRITES_ERRNO (default ENOSPC, the disk is full).
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

namespace {

long env_long(const char* name, long fallback) {
    const char* v = getenv(name);
    return v && *v ? strtol(v, nullptr, 10) : fallback;
}

// True when this write to `fd` is to fail.
bool refuse(int fd) {
    static const char* suffix = getenv("KAMAR_FAIL_WRITES_TO") ? getenv("KAMAR_FAIL_WRITES_TO") : "kamar.sqlite-wal";
    static long pass = env_long("KAMAR_FAIL_WRITES_AFTER", 0);
    static long fail = env_long("KAMAR_FAIL_WRITES_COUNT", -1);
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const size_t len = strlen(suffix);
    if (size_t(n) < len || strcmp(path + n - len, suffix) != 0) return false;
    if (pass > 0) {
        --pass;
        return false;
    }
    if (fail == 0) return false;
    if (fail > 0) --fail;
    errno = int(env_long("KAMAR_FAIL_WRITES_ERRNO", ENOSPC));
    return true;
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (refuse(fd)) return -1;
    return next(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (refuse(fd)) return -1;
    return next(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (refuse(fd)) return -1;
    return next(fd, buf, count, offset);
}

}  // extern "C"
