// tolescope_bench_generate LINES OUT: writes the benchmarks' generated program of LINES lines
// to the file OUT (CR LF line ends), and prints the hits its full drawing makes.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "program_generator.h"

int main(int argc, char** argv) {
    std::size_t lines = 0;
    const std::string_view count = argc == 3 ? argv[1] : "";
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), lines);
    if (argc != 3 || parsed.ec != std::errc() || parsed.ptr != count.data() + count.size()) {
        std::fprintf(stderr, "usage: tolescope_bench_generate LINES OUT\n");
        return 2;
    }
    try {
        const auto program = tolescope::bench::GenerateProgram(lines);
        const std::filesystem::path out = argv[2];
        tolescope::bench::WriteFile(out.parent_path().empty() ? "." : out.parent_path(), out.filename().string(),
                                    program.Bytes);
        std::printf("%zu lines, %lld hits\n", program.LineCount, static_cast<long long>(program.HitCount));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolescope_bench_generate: %s\n", e.what());
        return 2;
    }
}
