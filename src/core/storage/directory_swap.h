// A directory replaced whole: its new content is written into a directory made beside
// it, which then takes its place in one step, so that a reader (a web server, a
// colleague browsing the share) sees the old content or the new, never a mixture,
// and a failure part way leaves the old content as it was.
#pragma once

#include <filesystem>

#include "storage/outcome.h"

namespace tip {

class DirectorySwap {
  public:
    // Makes a new, empty directory beside `target` (".NAME.new-XXXXXX" in its parent),
    // with the permissions a new directory gets, or `target`'s own when it exists;
    // `error` says why when it cannot be made. REQUIRES: `target` has a file name and
    // is no symbolic link.
    explicit DirectorySwap(std::filesystem::path target);
    // Removes the new directory and everything in it unless commit() put it in place.
    ~DirectorySwap();
    DirectorySwap(const DirectorySwap&) = delete;
    DirectorySwap& operator=(const DirectorySwap&) = delete;

    const Outcome& made() const { return made_; }
    // Where the new content is written.
    const std::filesystem::path& aside() const { return aside_; }

    // Puts the new directory in the place of `target` and removes the old one (the
    // whole tree, without following a symbolic link in it). A target that appeared
    // meanwhile as something other than a directory is refused and left as it is.
    Outcome commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path aside_;
    Outcome made_;
    bool committed_ = false;
};

}  // namespace tip
