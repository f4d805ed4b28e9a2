// Small helpers the commands share for reading their arguments.
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolescope::cli {

// A whole decimal number filling the whole text, within 32 bits.
inline std::optional<std::int32_t> ParseInt32(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// One FILE and options that each take a value, in any order: "--help"/"-h", "--" ending the
// options, "-o" standing for "--output".
struct FileAndOptions {
    std::string File;
    std::map<std::string, std::string> Values;  // by long name, e.g. "--output"
    bool Help = false;
};

// Fills `parsed`; returns the problem with the arguments, if any (not checked after --help).
inline std::optional<std::string> ParseFileAndOptions(const std::vector<std::string>& args,
                                                      std::initializer_list<const char*> valueOptions,
                                                      FileAndOptions& parsed) {
    bool optionsEnded = false;
    int files = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string name = arg == "-o" ? "--output" : arg;
        bool takesValue = false;
        for (const char* option : valueOptions) takesValue = takesValue || name == option;
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            parsed.Help = true;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && takesValue) {
            if (i + 1 >= args.size()) return arg + " needs a value";
            parsed.Values[name] = args[++i];
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else {
            parsed.File = arg;
            ++files;
        }
    }
    if (!parsed.Help && files != 1) return "one FILE is needed";
    return std::nullopt;
}

}  // namespace tolescope::cli
