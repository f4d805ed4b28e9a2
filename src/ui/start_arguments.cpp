/*
 * Turns the command-line argument into a folder and an optional file name, or into a failure text
 * when the path cannot be reached.
 */
#include "ui/start_arguments.h"

#include <system_error>

#include "files/io_error.h"

namespace tolescope {

namespace fs = std::filesystem;

StartPlaceOutcome ResolveStartPlace(const std::string& argument) {
    StartPlaceOutcome outcome;
    std::error_code error;
    const fs::file_status status = fs::status(argument, error);
    // A missing path may come with an error code or only as a status; the fallback code below
    // gives the second case a message too.
    if (error || !fs::exists(status)) {
        const std::error_code missing = error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
        outcome.Failure = IoError(argument, missing.message()).what();
        return outcome;
    }
    const fs::path absolute = fs::absolute(argument, error);
    if (fs::is_directory(status)) {
        outcome.Place = StartPlace{absolute, {}};
    } else {
        // Started in /work, "parts/a.txt" gives the folder /work/parts and the name a.txt.
        outcome.Place = StartPlace{absolute.parent_path(), absolute.filename().string()};
    }
    return outcome;
}

}  // namespace tolescope
