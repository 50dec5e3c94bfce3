// One writer at a time: a data set held by another live program is refused with a
// message naming it, a holder that ended is taken over and named, and the lock file's
// text reads back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "storage/data_set_lock.h"
#include "support/test_support.h"

namespace tip {
namespace {

namespace fs = std::filesystem;

// A second program that holds the data set until it is told to stop or is killed.
class OtherWriter {
  public:
    explicit OtherWriter(const Environment& environment) {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            LockAttempt held = lockDataSet(environment);
            char byte = held.ok() ? 'y' : 'n';
            (void)!::write(ready_[1], &byte, 1);
            (void)!::read(release_[0], &byte, 1);
            held.lock.reset();  // lets go as a program that ends normally does
            ::_exit(0);
        }
        char byte = 0;
        holds_ = ::read(ready_[0], &byte, 1) == 1 && byte == 'y';
    }
    ~OtherWriter() {
        release();
        for (int fd : {ready_[0], ready_[1], release_[0], release_[1]})
            ::close(fd);
    }
    bool holds() const { return holds_; }
    long pid() const { return pid_; }
    void release() {
        if (pid_ <= 0) return;
        char byte = 'x';
        (void)!::write(release_[1], &byte, 1);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

  private:
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holds_ = false;
};

class DataSetLockTest : public testing::Test {
  protected:
    DataSetLockTest() {
        fs::create_directories(tmp / "data");
        env = test::environmentFor(tmp / "data", tmp / "program");
        env.clock = [] { return DateTime{2026, 12, 15, 9, 5}; };
    }
    std::string holderText(long pid) const {
        LockHolder me = thisProgram(env);
        return me.user + " on " + me.host + " (process " + std::to_string(pid) +
               ") since 2026-12-15 09:05";
    }

    test::TempDir tmp;
    Environment env;
};

TEST_F(DataSetLockTest, ASecondWriterIsRefusedWithTheHolderNamed) {
    OtherWriter other(env);
    ASSERT_TRUE(other.holds());
    LockAttempt second = lockDataSet(env);
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.refusal, "The data set in '" + (tmp / "data").string() +
                                  "' is being changed by " + holderText(other.pid()) +
                                  ".  Only one program may change a data set at a time.");
    other.release();
    LockAttempt after = lockDataSet(env);
    EXPECT_TRUE(after.ok());
    EXPECT_EQ(after.takenOver, "");  // the first writer let go properly
}

TEST_F(DataSetLockTest, AHolderThatWasKilledIsTakenOverAndNamed) {
    OtherWriter other(env);
    ASSERT_TRUE(other.holds());
    long pid = other.pid();
    other.kill();
    LockAttempt taken = lockDataSet(env);
    ASSERT_TRUE(taken.ok()) << taken.refusal;
    EXPECT_EQ(taken.takenOver, "The data set in '" + (tmp / "data").string() + "' was held by " +
                                   holderText(pid) +
                                   ", a program that ended without releasing it.  This program "
                                   "holds it now.");
}

TEST_F(DataSetLockTest, TwoHoldsInOneProgramExcludeEachOtherAndReleaseEmptiesTheFile) {
    {
        LockAttempt first = lockDataSet(env);
        ASSERT_TRUE(first.ok());
        EXPECT_FALSE(lockDataSet(env).ok());
        auto holder = parseLockFile(test::readFile(tmp / "data" / DataSetLockFileName));
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->process, static_cast<long>(::getpid()));
    }
    EXPECT_EQ(test::readFile(tmp / "data" / DataSetLockFileName), "");
    EXPECT_TRUE(lockDataSet(env).ok());
}

// The lock file is in a directory anyone may have written: a link, a second name of
// another file or a special file under its name is refused and left as it is, and a
// reader's load does not wait on it.
TEST_F(DataSetLockTest, ALockFileThatIsNoPlainFileOfItsOwnIsRefusedAndLeftAlone) {
    fs::path lockFile = tmp / "data" / DataSetLockFileName;
    test::writeFile(tmp / "precious.txt", "precious");
    auto linked = [&] { fs::create_symlink(tmp / "precious.txt", lockFile); };
    auto dangling = [&] { fs::create_symlink(tmp / "nowhere.txt", lockFile); };
    auto hardLinked = [&] { fs::create_hard_link(tmp / "precious.txt", lockFile); };
    auto pipe = [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0); };
    auto directory = [&] { fs::create_directory(lockFile); };
    for (const std::function<void()>& plant :
         std::vector<std::function<void()>>{linked, dangling, hardLinked, pipe, directory}) {
        fs::remove(lockFile);
        plant();
        LockAttempt attempt = lockDataSet(env);
        EXPECT_FALSE(attempt.ok());
        EXPECT_EQ(attempt.refusal,
                  "The lock file '" + lockFile.string() +
                      "' is not a plain file of its own (it is a link, a directory, a device or "
                      "a second name of another file).  The data set cannot be changed until it "
                      "is removed.");
        { CommitLock reading(tmp / "data", CommitLock::Mode::Shared); }  // returns at once
        EXPECT_EQ(test::readFile(tmp / "precious.txt"), "precious");
        EXPECT_FALSE(fs::exists(tmp / "nowhere.txt"));
    }
}

TEST_F(DataSetLockTest, LockFileTextReadsBack) {
    LockHolder holder{"ann", "planning-7", 4242, DateTime{2027, 1, 2, 3, 4}};
    std::string bytes = lockFileBytes(holder);
    EXPECT_EQ(bytes, test::crlf({"user: ann", "host: planning-7", "process: 4242",
                                 "since: 2027-01-02 03:04"}));
    auto back = parseLockFile(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(describeHolder(*back), "ann on planning-7 (process 4242) since 2027-01-02 03:04");
    EXPECT_FALSE(parseLockFile("").has_value());
}

TEST_F(DataSetLockTest, ADirectoryWithoutRoomForTheLockFileRefuses) {
    LockAttempt attempt = lockDataSet(test::environmentFor(tmp / "missing", tmp / "program"));
    EXPECT_FALSE(attempt.ok());
    EXPECT_NE(attempt.refusal.find("could not be made"), std::string::npos) << attempt.refusal;
}

}  // namespace
}  // namespace tip
