// Helpers of the program-files tests: a message recorder and a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/message_sink.h"

namespace tolescope::testing {

struct RecordingSink : MessageSink {
    std::vector<std::string> Messages;
    void Show(const std::string& text) override { Messages.push_back(text); }
};

// A folder of its own under the system's temporary folder, removed at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tolescope-files-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes the bytes as they are.
    void WriteBytes(const std::string& name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Writes the lines, each followed by CR LF, as the system writes its files.
    void WriteLines(const std::string& name, std::initializer_list<std::string_view> lines) const {
        WriteBytes(name, CrLf(lines));
    }
    static std::string CrLf(std::initializer_list<std::string_view> lines) {
        std::string bytes;
        for (const std::string_view line : lines) bytes.append(line).append("\r\n");
        return bytes;
    }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path FilesFixtures() { return std::filesystem::path(TOLESCOPE_FIXTURES) / "files"; }

}  // namespace tolescope::testing
