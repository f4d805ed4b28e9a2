// IoError: the one exception type for input/output failures.
//
// Thrown from the program-files layer with the file's name and the system's reason; caught at
// the edge of each window handler (shown in a message box) and in the command-line tool
// (reported on stderr, exit 2). what() gives the full text for the user, in UTF-8.
#pragma once

#include <stdexcept>
#include <string>

namespace tolescope {

class IoError : public std::runtime_error {
public:
    IoError(std::string file, std::string reason)
        : std::runtime_error(file + " : " + reason), file_(std::move(file)), reason_(std::move(reason)) {}
    const std::string& File() const { return file_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

}  // namespace tolescope
