#include "storage/directory_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <string>

namespace tip {
namespace fs = std::filesystem;

namespace {

std::string reason(int err) {
    return std::strerror(err);
}

// A name in `parent` that nothing has, after `prefix`.
fs::path freeNameBeside(const fs::path& parent, const std::string& prefix) {
    for (int n = 1;; ++n) {
        fs::path candidate =
            parent / (prefix + std::to_string(::getpid()) + "-" + std::to_string(n));
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0 && errno == ENOENT) return candidate;
    }
}

// Exchanges two names in one step where the file system can; false when it cannot
// (an older kernel, a file system without the call), with errno set.
bool exchange(const fs::path& a, const fs::path& b) {
#if defined(SYS_renameat2)
    constexpr unsigned ExchangeFlag = 2;  // RENAME_EXCHANGE
    return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), ExchangeFlag) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

}  // namespace

DirectorySwap::DirectorySwap(fs::path target) : target_(std::move(target)) {
    fs::path parent = target_.parent_path();
    if (parent.empty()) parent = ".";
    std::string pattern = (parent / ("." + target_.filename().string() + ".new-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        made_.error = "No directory could be made beside '" + target_.string() +
                      "' to write into: " + reason(errno) + ".";
        return;
    }
    aside_ = pattern;
    // mkdtemp makes the directory for its owner alone; a site is for others to read.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(target_.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0777 & ~mask;
    }
    ::chmod(aside_.c_str(), mode);
}

DirectorySwap::~DirectorySwap() {
    if (committed_ || aside_.empty()) return;
    std::error_code ignored;
    fs::remove_all(aside_, ignored);
}

Outcome DirectorySwap::commit() {
    Outcome outcome;
    auto failed = [&](int err) {
        outcome.error = "The new content of '" + target_.string() +
                        "' could not take its place: " + reason(err) + ".";
        return outcome;
    };
    struct stat status {};
    if (::lstat(target_.c_str(), &status) != 0) {
        if (errno != ENOENT) return failed(errno);
        // No old directory: the new one takes the name, unless something took it meanwhile.
        if (::rename(aside_.c_str(), target_.c_str()) != 0) return failed(errno);
        committed_ = true;
        return outcome;
    }
    if (!S_ISDIR(status.st_mode)) return failed(ENOTDIR);
    fs::path old;
    if (exchange(aside_, target_)) {
        old = aside_;
    } else {
        old = freeNameBeside(target_.parent_path().empty() ? fs::path(".") : target_.parent_path(),
                             "." + target_.filename().string() + ".old-");
        if (::rename(target_.c_str(), old.c_str()) != 0) return failed(errno);
        if (::rename(aside_.c_str(), target_.c_str()) != 0) {
            int err = errno;
            ::rename(old.c_str(), target_.c_str());
            return failed(err);
        }
    }
    committed_ = true;
    std::error_code ignored;
    fs::remove_all(old, ignored);
    return outcome;
}

}  // namespace tip
