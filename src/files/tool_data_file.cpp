/*
 * Probes the two exact spellings first and lists the folder only when neither is found; the listed
 * names are then filtered and ranked, so the choice does not depend on listing order.
 */
#include "files/tool_data_file.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "files/io_error.h"
#include "files/text_file.h"

namespace tolescope {

namespace {

int Preference(const std::string& name) {
    if (name == "TOOLDT.") return 0;
    if (name == "TOOLDT") return 1;
    return 2;
}

}  // namespace

bool IsToolDataFileName(std::string_view name) {
    if (name.size() != 6 && name.size() != 7) return false;
    if (name.size() == 7 && name[6] != '.') return false;
    static constexpr char kUpper[] = "TOOLDT";
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = name[i];
        // Folds ASCII letters only, whatever the locale: 't' is 116 - 97 + 65 = 84, 'T'.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper != kUpper[i]) return false;
    }
    return true;
}

std::optional<std::filesystem::path> FindToolDataFile(const std::filesystem::path& folder) {
    // The exact names first: no listing needed, and a folder that cannot be listed but can be
    // entered still gives its file.
    for (const char* exact : {"TOOLDT.", "TOOLDT"}) {
        std::error_code ec;
        const std::filesystem::path candidate = folder / exact;
        // A probe that fails counts as not found, and the search goes on to the listing, which
        // reports its own errors.
        if (std::filesystem::exists(candidate, ec) && !std::filesystem::is_directory(candidate, ec))
            return candidate;
    }

    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec);
    if (ec) throw IoError(DisplayName(folder), ec.message());
    std::vector<std::string> names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) throw IoError(DisplayName(folder), ec.message());
        const std::string name = it->path().filename().string();
        // Kept apart from `ec`, so an entry whose type cannot be read does not end the listing;
        // its name is kept.
        std::error_code typeError;
        if (IsToolDataFileName(name) && !it->is_directory(typeError)) names.push_back(name);
    }
    // A failed increment makes `it` the end iterator, so the loop leaves before its own check;
    // without this one a broken listing would pass as complete.
    if (ec) throw IoError(DisplayName(folder), ec.message());
    if (names.empty()) return std::nullopt;
    // "Tooldt." and "tooldt" both rank 2, and "Tooldt." wins because 'T' sorts before 't'.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return Preference(a) != Preference(b) ? Preference(a) < Preference(b) : a < b;
    });
    return folder / names.front();
}

}  // namespace tolescope
