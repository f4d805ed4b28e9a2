/*
 * Saves lists of lines into a scratch folder, then reads back the raw bytes and lists the folder,
 * so that a damaged target and a forgotten temporary both show. Failures are provoked in two ways:
 * through SaveSystemCalls, which puts fakes in place of write, fsync and rename, or through real
 * conditions such as a full tmpfs, a read-only path or a signal to a child process. The fakes take
 * their orders from globals that a test must set before it saves. The last field of
 * SaveSystemCalls chooses between an unnamed and a named temporary, and tests that depend on it
 * run both.
 */
#include "files/saving.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/io_error.h"
#include "files/save_temporary.h"
#include "files/signal_cleanup.h"

namespace tolescope {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct RecordedMessages : MessageSink {
    std::vector<std::string> Texts;
    void Show(const std::string& text) override { Texts.push_back(text); }
};

// A file that cannot be opened reads as an empty string, so an empty result alone does not prove
// that the file exists; the test of the empty file also lists the folder.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Hidden names are listed too, so a temporary left behind breaks the comparison. Sorting is needed
// because directory_iterator promises no order.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

class SavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and a random number keep test processes running at the same time out of
        // each other's folder.
        std::random_device entropy;
        folder_ = fs::temp_directory_path() / ("tolescope-saving-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(entropy()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner's rights on the top folder back first, since remove_all cannot empty a
        // folder it may not write. Both calls take an error code, so a failed clean-up does not
        // throw.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

TEST_F(SavingTest, WritesEveryLineFollowedByCrLfWithItsBytesAsHeld) {
    // An empty line, a Windows-1252 accent, a lone LF and a CR inside a line all stay as held.
    const std::vector<std::string> lines{"G92X2500.Y1250.", "", "\xe9paisseur", "A\nB", "G50"};
    WriteTextFile(folder_ / "P1", lines);
    EXPECT_EQ(ReadBytes(folder_ / "P1"), "G92X2500.Y1250.\r\n\r\n\xe9paisseur\r\nA\nB\r\nG50\r\n");

    // No lines at all must give a file of zero bytes, not one lone CR LF.
    WriteTextFile(folder_ / "EMPTY", LineList{});
    EXPECT_EQ(ReadBytes(folder_ / "EMPTY"), "");
    EXPECT_THAT(FolderEntries(folder_), ElementsAre("EMPTY", "P1"));
}

TEST_F(SavingTest, StreamsLinesLongerAndShorterThanItsBufferInOrder) {
    std::vector<std::string> lines;
    std::string expected;
    // The long lines fall at 17, 5017, 10017 and 15017 and are made of r, z, h and p, so two of
    // them swapped would show. At 150 000 bytes each is longer than two chunks of 65 536.
    for (int i = 0; i < 20000; ++i) {
        // Every so often a line far longer than the writer's 64 KiB chunk.
        std::string line = i % 5000 == 17 ? std::string(150'000, static_cast<char>('a' + i % 26))
                                          : "X" + std::to_string(i) + ".Y" + std::to_string(i * 7) + ".";
        // Must come before the move below, which leaves the line's contents unspecified.
        expected += line + "\r\n";
        lines.push_back(std::move(line));
    }
    WriteTextFile(folder_ / "BIG", lines);
    EXPECT_EQ(ReadBytes(folder_ / "BIG"), expected);
}

TEST_F(SavingTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path file = folder_ / "PIECE.NC";
    // The old text is longer than the five bytes that replace it, so a file overwritten without
    // being shortened would keep a visible tail.
    WriteBytes(file, "old contents, much longer than the new ones\r\n");
    ::chmod(file.c_str(), 0640);

    WriteTextFile(file, {"G50"});

    EXPECT_EQ(ReadBytes(file), "G50\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_THAT(FolderEntries(folder_), ElementsAre("PIECE.NC"));
}

TEST_F(SavingTest, ANameThatIsALinkReplacesTheFileItPointsToAndKeepsTheLink) {
    fs::create_directories(folder_ / "real");
    WriteBytes(folder_ / "real" / "P.NC", "old\r\n");
    // The target is relative to the folder of the link, so it must be resolved from there and not
    // from the current folder.
    fs::create_symlink("real/P.NC", folder_ / "LINK.NC");

    WriteTextFile(folder_ / "LINK.NC", {"new"});

    // A rename onto the link's own name would put a plain file in the link's place and leave the
    // target old.
    EXPECT_TRUE(fs::is_symlink(folder_ / "LINK.NC"));
    EXPECT_EQ(ReadBytes(folder_ / "real" / "P.NC"), "new\r\n");
    EXPECT_THAT(FolderEntries(folder_ / "real"), ElementsAre("P.NC"));
}

// Fakes of the system calls; each test sets what they do before saving.
struct FaultPlan {
    std::size_t BytesBeforeNoSpace = 0;  // the disk fills up after this many bytes
    // For this and RenameError, 0 lets the real call run; another value is the errno that the fake
    // reports.
    int FsyncError = 0;
    int RenameError = 0;
};
FaultPlan gPlan;
// Adds up over the calls of one save. Without a reset to 0 before the next save, that one would
// start with part of its room already used.
std::size_t gBytesWritten = 0;

// Lets bytes through up to the planned limit, then fails. With a limit of 70 000, two requests of
// 65 536 bytes get 65 536 and then 4 464, and a third gets ENOSPC; the writer therefore has to
// carry on after a short write to meet the error.
ssize_t FillingWrite(int fd, const void* bytes, std::size_t count) {
    if (gBytesWritten >= gPlan.BytesBeforeNoSpace) {
        errno = ENOSPC;
        return -1;
    }
    // The subtraction cannot wrap, as the test above has returned when nothing is left.
    const std::size_t room = std::min(count, gPlan.BytesBeforeNoSpace - gBytesWritten);
    const ssize_t written = ::write(fd, bytes, room);  // a short write, as a filling disk gives
    // A failed write returns -1, which would become a huge count if it were cast and added.
    if (written > 0) gBytesWritten += static_cast<std::size_t>(written);
    return written;
}
int FailingFsync(int fd) {
    if (gPlan.FsyncError == 0) return ::fsync(fd);
    errno = gPlan.FsyncError;
    return -1;
}
int FailingRename(const char* from, const char* to) {
    if (gPlan.RenameError == 0) return ::rename(from, to);
    errno = gPlan.RenameError;
    return -1;
}

TEST_F(SavingTest, AFailureAtAnyStepLeavesTheOldFileByteForByteAndNoNewFile) {
    struct Case {
        const char* name;
        FaultPlan plan;
        int error;
    };
    // Each case sets off one fault. The limit of 1u << 30 bytes is far above what is saved here,
    // so those cases get past writing to the flush or the rename.
    const Case cases[] = {
        {"disk full before the first byte", {0, 0, 0}, ENOSPC},
        {"disk full in the middle of the file", {70'000, 0, 0}, ENOSPC},
        {"flush refused", {1u << 30, EIO, 0}, EIO},
        {"rename refused", {1u << 30, 0, EXDEV}, EXDEV},
    };
    // Code 26 and an end without CR LF are bytes that a save by lines would not give back, so only
    // an untouched file compares equal.
    const std::string old = "G92X1000.Y1000.\r\nX10.Y10.\r\nG50\r\n\x1a trailing bytes";
    // Each line takes 14 characters and CR LF, 320 000 bytes in all, so the limit of 70 000 falls
    // well inside the file.
    const std::vector<std::string> lines(20'000, "X100.Y100.T101");
    for (const Case& c : cases) for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (unnamed ? ", unnamed temporary" : ", named temporary"));
        const fs::path file = folder_ / "PIECE.NC";
        WriteBytes(file, old);
        gPlan = c.plan;
        gBytesWritten = 0;
        const SaveSystemCalls calls{FillingWrite, FailingFsync, FailingRename, unnamed};
        try {
            WriteTextFile(file, lines, calls);
            // ADD_FAILURE records the miss and goes on, so the checks on the file below and the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const IoError& error) {
            EXPECT_EQ(error.File(), file.string());
            EXPECT_EQ(error.Reason(), Reason(c.error));
        }
        EXPECT_EQ(ReadBytes(file), old);
        EXPECT_THAT(FolderEntries(folder_), ElementsAre("PIECE.NC"));
    }
}

// A real file system that fills up: a 64 KiB tmpfs, when this process may mount one.
TEST_F(SavingTest, AFullFileSystemLeavesTheOldFileIntact) {
    const fs::path mountPoint = folder_ / "small";
    fs::create_directories(mountPoint);
    // Mounting needs a privilege that ordinary test runs lack; the test is then skipped, not
    // failed.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << Reason(errno);
    const fs::path file = mountPoint / "PIECE.NC";
    // The old file leaves about 25 000 of the 65 536 bytes free, and the new one would not fit
    // even on an empty tmpfs.
    const std::string old(40'000, 'X');
    WriteBytes(file, old);

    const std::vector<std::string> lines(4'000, "G92X2500.Y1250.");  // 68 000 bytes
    // From here on the checks are EXPECT, not ASSERT, so a mismatch still reaches the unmount
    // below, without which TearDown could not remove the mount point.
    EXPECT_THROW(WriteTextFile(file, lines), IoError);

    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_THAT(FolderEntries(mountPoint), ElementsAre("PIECE.NC"));
    ::umount2(mountPoint.c_str(), MNT_DETACH);
}

// Root ignores permission bits; the immutable flag stops it like anyone else.
bool MakeUnwritable(const fs::path& path) {
    // A folder keeps its execute bits so that the files inside can still be reached and only
    // writing is refused.
    if (::geteuid() != 0) return ::chmod(path.c_str(), fs::is_directory(path) ? 0555 : 0444) == 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // Reads the flags first so that the others are kept, and sets them only if that reading
    // worked. The result is false where the file system does not take these requests, and the
    // caller then skips.
    const bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    ::close(fd);
    return done;
}
// Undoes both ways of locking without asking which was used, and ignores failures. For root the
// chmod may be refused while the file is immutable, but the mode was not changed in that case;
// clearing the flag is what counts.
void MakeWritable(const fs::path& path) {
    ::chmod(path.c_str(), 0755);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

TEST_F(SavingTest, AReadOnlyFolderOrFileIsRefusedAndKeptIntact) {
    for (const bool folderReadOnly : {true, false}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        const fs::path sub = folder_ / (folderReadOnly ? "ro-folder" : "ro-file");
        fs::create_directories(sub);
        const fs::path file = sub / "PIECE.NC";
        WriteBytes(file, "old\r\n");
        // In the folder case PIECE.NC itself stays writable, so a refusal there comes from its
        // folder.
        const fs::path locked = folderReadOnly ? sub : file;
        if (!MakeUnwritable(locked)) GTEST_SKIP() << "cannot make " << locked << " read-only here";
        try {
            WriteTextFile(folderReadOnly ? sub / "NEW.NC" : file, {"new"});
            ADD_FAILURE() << "no error";
        } catch (const IoError& error) {
            // A folder that may not be written is named; a read-only file is the file's fault.
            const std::string named = "impossible d'écrire dans le dossier " + sub.string() + " (";
            // The reason must begin with the folder's message in the folder case and must not in
            // the file case, so one comparison checks both directions.
            EXPECT_EQ(error.Reason().find(named) == 0, folderReadOnly) << error.what();
        }
        EXPECT_THROW(WriteTextFile(file, {"new"}), IoError);
        // Unlocked before the checks, as TearDown restores rights on the top folder only and could
        // not empty a locked one below it.
        MakeWritable(locked);
        EXPECT_EQ(ReadBytes(file), "old\r\n");
        EXPECT_THAT(FolderEntries(sub), ElementsAre("PIECE.NC"));
    }
}

TEST_F(SavingTest, AVanishedFolderOrAFolderNameIsReportedWithTheSystemsReason) {
    try {
        WriteTextFile(folder_ / "gone" / "PIECE.NC", {"G50"});
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.File(), (folder_ / "gone" / "PIECE.NC").string());
        EXPECT_EQ(error.Reason(), Reason(ENOENT));
    }
    fs::create_directories(folder_ / "sub");
    // A folder under the target's name must be refused, not replaced, even when it is empty.
    EXPECT_THROW(WriteTextFile(folder_ / "sub", {"G50"}), IoError);
    EXPECT_TRUE(fs::is_directory(folder_ / "sub"));
}

TEST_F(SavingTest, TheSaveCommandRefusesAnEmptyNameAndNamesTheFileAsTyped) {
    RecordedMessages messages;
    // An empty name is answered with false and a message, while a failing system call further down
    // comes out as an IoError.
    EXPECT_FALSE(SaveProgramFile(folder_, "", {"G50"}, messages));
    EXPECT_THAT(messages.Texts, ElementsAre("Nom de fichier de sortie vide"));
    EXPECT_THAT(FolderEntries(folder_), IsEmpty());

    messages.Texts.clear();
    EXPECT_TRUE(SaveProgramFile(folder_, "P2.NC", {"G92X1.Y1.", "G50"}, messages));
    EXPECT_EQ(ReadBytes(folder_ / "P2.NC"), "G92X1.Y1.\r\nG50\r\n");
    EXPECT_THAT(messages.Texts, IsEmpty());

    try {
        SaveProgramFile(folder_, "nowhere/P3.NC", {"G50"}, messages);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        // The error carries the name as typed, without the folder it was joined to; WriteTextFile
        // called directly reports the full path.
        EXPECT_EQ(error.File(), "nowhere/P3.NC");
        EXPECT_EQ(std::string(error.what()), "nowhere/P3.NC : " + Reason(ENOENT));
    }
}

TEST_F(SavingTest, ANameOfUpToTheLongestTheSystemTakesIsSaved) {
    // 255 bytes is the usual Linux limit for one name, so a temporary named by adding to the saved
    // name would be too long.
    for (const std::size_t length : {235u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path file = folder_ / std::string(length, 'P');
        // The first pass creates the file and the second replaces it, so the named temporary is
        // also tried over an existing long name.
        for (const bool unnamed : {true, false}) {
            WriteTextFile(file, {"G92X1.Y1.", "G50"}, SaveSystemCalls{::write, ::fsync, ::rename, unnamed});
            EXPECT_EQ(ReadBytes(file), "G92X1.Y1.\r\nG50\r\n");
        }
        fs::remove(file);
    }
}

// A save blocked in the middle of its file, in a child process stopped by a signal there.
ssize_t BlockingWrite(int fd, const void* bytes, std::size_t count) {
    const ssize_t written = ::write(fd, bytes, count / 2);
    ::kill(::getppid(), SIGUSR1);  // the file is half written: the parent may stop us
    ::pause();
    // Reached only if a signal handler returns; the save would then go on and the child would exit
    // normally, which the test counts as a failure.
    return written;
}

TEST_F(SavingTest, ASaveStoppedBySignalLeavesNoTemporaryFile) {
    const std::string old = "G92X1000.Y1000.\r\nG50\r\n";
    const std::vector<std::string> lines(20'000, "X100.Y100.T101");
    sigset_t ready;
    sigemptyset(&ready);
    sigaddset(&ready, SIGUSR1);
    // Blocked before the fork so that a child quicker than its parent leaves the signal pending
    // for sigwait; unblocked, SIGUSR1 would by default end the test process.
    sigprocmask(SIG_BLOCK, &ready, nullptr);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(std::string(strsignal(signal)) + (unnamed ? ", unnamed temporary" : ", named temporary"));
        const fs::path file = folder_ / "PIECE.NC";
        WriteBytes(file, old);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must not return into the test framework, where its TearDown would delete
            // the folder the parent is using. Exceptions are swallowed for that reason, and _exit
            // also skips the exit handlers.
            try {
                WriteTextFile(file, lines, SaveSystemCalls{BlockingWrite, ::fsync, ::rename, unnamed});
            } catch (...) {
            }
            ::_exit(0);
        }
        int got = 0;
        sigwait(&ready, &got);
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child has to die of the very signal sent. A save that ran to its end would exit with
        // 0, and a handler that called exit would hide the signal from the parent.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(ReadBytes(file), old);
        EXPECT_THAT(FolderEntries(folder_), ElementsAre("PIECE.NC"));
    }
    sigprocmask(SIG_UNBLOCK, &ready, nullptr);
}

TEST(SaveTemporaryNames, AreToldFromOrdinaryNames) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // The refused names come close on purpose: one lacks the leading dot, one has nothing after
    // the dash, and one has an x among its digits.
    const Case cases[] = {
        {".tolescope-0123456789abcdef", true},
        {".PIECE.NC.tolescope-123456789", true},  // the longer form of former versions
        {"tolescope-0123456789abcdef", false},    // not hidden: a user's own file
        {".tolescope-", false},
        {".PIECE.NC.tolescope-12x", false},
        {"PIECE.NC", false},
        {".hidden", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSaveTemporaryName(c.name), c.temporary) << c.name;
}

}  // namespace
}  // namespace tolescope
