#include "cli/program_loading.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "files/text_file.h"

namespace tolescope::cli {

void ReadExtensionListQuietly(ProgramData& data, const std::filesystem::path& folder) {
    try {
        LoadExtensionList(data, folder);
    } catch (const IoError&) {
        data.ExtensionList.clear();
    }
}

void RequireProgramFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        throw IoError(DisplayName(file), std::strerror(ENOENT));
    if (ec) throw IoError(DisplayName(file), ec.message());
    if (status.type() == std::filesystem::file_type::directory)
        throw IoError(DisplayName(file), std::strerror(EISDIR));
}

void ReportIoError(std::ostream& err, std::string_view command, const IoError& error) {
    err << "tolescope-cli " << command << ": " << error.what() << "\n";
}

CliLoad LoadProgramForCli(ProgramData& data, MessageSink& messages, const std::filesystem::path& file,
                          std::string_view command, std::ostream& err) {
    CliLoad load;
    const ProgramPath path = SplitProgramPath(file);
    try {
        RequireProgramFile(file);
        ReadExtensionListQuietly(data, path.Folder);
        load.Loaded = LoadAndDecode(data, messages, path.Name, path.Folder, load.Choices);
        load.Read = true;
    } catch (const IoError& error) {
        ReportIoError(err, command, error);
    }
    return load;
}

}  // namespace tolescope::cli
