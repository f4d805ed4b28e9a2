// Every file the command-line tool writes, onto a file system that fills up: exit 2 with the
// output's name, the file that was there before byte for byte, nothing left beside it.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/commands.h"

namespace tolescope::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string Example(const char* name) { return std::string(TOLESCOPE_EXAMPLES) + "/" + name; }

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A 64 KiB tmpfs, when this process may mount one (root in a sandbox, a CI container).
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device entropy;
        mount_ = fs::temp_directory_path() / ("tolescope-full-" + std::to_string(entropy()));
        fs::create_directories(mount_);
        if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            const std::string reason = std::strerror(errno);
            fs::remove(mount_);
            mount_.clear();
            GTEST_SKIP() << "cannot mount a small tmpfs here: " << reason;
        }
    }
    void TearDown() override {
        if (mount_.empty()) return;
        ::umount2(mount_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(mount_, ec);
    }
    // An old output of a few kilobytes, then a filler taking every byte left.
    void FillAround(const fs::path& old, const std::string& bytes) {
        std::ofstream(old, std::ios::binary) << bytes;
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(4096, 'F');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    fs::path mount_;
};

using Command = int (*)(const Args&, std::ostream&, std::ostream&);

TEST_F(FullDisk, EveryWriterFailsWithTheOutputsNameAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        Command command;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"render", Render, {}},
        {"sheet", Sheet, {}},
        {"convert", Convert, {"--layout", "dialog"}},
    };
    const std::string old = "the picture, sheet or program written before\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path output = mount_ / (std::string("out-") + c.name);
        FillAround(output, old);
        Args args{Example("CAPOT.NC"), "-o", output.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream out, err;
        EXPECT_EQ(c.command(args, out, err), 2);
        EXPECT_THAT(err.str(), HasSubstr(output.string() + " : " + std::strerror(ENOSPC))) << err.str();
        EXPECT_EQ(ReadBytes(output), old);
        EXPECT_THAT(FolderEntries(mount_), ElementsAre("filler", output.filename().string()));
        fs::remove(mount_ / "filler");
        fs::remove(output);
    }
}

}  // namespace
}  // namespace tolescope::cli
