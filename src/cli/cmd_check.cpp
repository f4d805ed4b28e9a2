// tolescope-cli check [--json] PATH...: load and draw each program as the window does and
// report what needs the user's eye.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/check_report.h"
#include "cli/commands.h"
#include "cli/output_buffer.h"
#include "cli/program_loading.h"
#include "interpreter/findings.h"
#include "files/loader.h"
#include "files/save_temporary.h"
#include "files/tool_data_file.h"

namespace tolescope::cli {

namespace {

// The comparison is exact, case included, so a file named "Extensions.txt" is not caught here.
bool IsFolderSideFile(const std::string& name) { return name == "extensions.txt"; }

// The files of a folder to check, in name order; false when the folder cannot be listed.
bool FolderFiles(const std::filesystem::path& folder, std::vector<std::string>& files) {
    // Serves only to hold the folder's extension list, read once before the walk and then asked
    // about each name.
    ProgramData listed;
    ReadExtensionListQuietly(listed, folder);
    std::error_code error;
    std::vector<std::filesystem::path> found;
    // The error_code forms do not throw: a failure to open or to advance lands in error and ends
    // the loop, and the test after the loop tells that from a normal end. Subfolders are not
    // entered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from error, so that an entry whose type cannot be read, such as a dangling
        // link, is passed over without failing the whole folder.
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        const std::string name = it->path().filename().string();
        if (IsToolDataFileName(name) || IsFolderSideFile(name) || IsSaveTemporaryName(name) ||
            IsListedExtension(listed, name))
            continue;
        found.push_back(it->path());
    }
    // Names found before the failure are dropped: files is filled only further down, so the caller
    // never gets half a folder.
    if (error) return false;
    // A directory walk has no set order, so sorting makes the report repeatable. The order is by
    // bytes: "B.NC" comes before "a.NC".
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& p : found) files.push_back(p.string());
    return true;
}

// Declare ties the options to the members and Run reads them, so the members' initial values are
// the defaults.
class CheckCommand : public Command {
public:
    void Declare(CommandLine& line) override {
        line.Flag("--json", json_,
                  "one JSON array instead: objects with path, [path_bytes], outcome, [reason],\n"
                  "[error], blocks, hits, outside and messages (block, line or null, text);\n"
                  "texts that are not UTF-8 hold U+FFFD for each such byte, and a path that is\n"
                  "not UTF-8 has its exact bytes in path_bytes (hexadecimal); findings (kind,\n"
                  "severity, block, line, x, y, tool, text; null where a finding has none)");
        line.Flag("--strict", strict_, "warnings count as problems too (exit 1)");
        line.Number("--clamp-margin", clampMargin_, "MM",
                    "how near a clamp a hit may come before it is an erreur (default 5)");
        line.Paths(paths_, "program files and folders");
    }

    int Run(const CommandIo& io) override {
        // Written as a negation so that NaN is refused too: NaN >= 0 is false, but so is NaN < 0.
        // It comes before any output, so bad usage leaves no opened JSON array.
        if (!(clampMargin_ >= 0)) throw UsageError{"--clamp-margin must be 0 or more"};
        const FindingOptions options{clampMargin_};
        // Two flags, kept over all paths, because an unreadable path and a problem in a program
        // give different exit codes.
        bool unreadable = false;
        bool problem = false;
        // Each file is written out as soon as it is checked, its findings as they are found.
        OutputBuffer out(io.Out);
        CheckJsonWriter json(out);
        // Begin and End stand outside the loop, so the array is closed even when no path gives a
        // file: the output is then "[]".
        if (json_) json.Begin();
        for (const std::string& path : paths_) {
            std::error_code error;
            std::vector<std::string> files;
            // A path that does not exist gives false here rather than an exception, and goes on as
            // a single file.
            if (std::filesystem::is_directory(path, error)) {
                if (!FolderFiles(path, files)) {
                    io.Err << io.Command << ": " << path << " : the folder cannot be read\n";
                    unreadable = true;
                    continue;
                }
                if (files.empty()) {
                    // Nothing checked is not a clean result: a script would take a wrong folder
                    // for a good one.
                    io.Err << io.Command << ": " << path << " : aucun programme à contrôler dans ce dossier\n";
                    problem = true;
                    continue;
                }
            } else {
                // A file named outright bypasses the filters of FolderFiles. With a listed
                // extension it still gets an entry, with the outcome skipped, whereas in a folder
                // it is left out.
                files.push_back(path);
            }
            for (const std::string& file : files) {
                // The constructor loads and draws the program. Declared inside the loop, it frees
                // one session before the next file is loaded.
                ProgramCheck check(file, options);
                // The file still goes through the writer below, so its error outcome is in the
                // report as well as on the error stream.
                if (check.Summary().Outcome == CheckOutcome::Error) {
                    io.Err << io.Command << ": " << check.Summary().Error << "\n";
                    unreadable = true;
                }
                if (json_) {
                    json.Write(check);
                } else {
                    WriteCheckText(check, out);
                }
                // Must follow the writing: the writers walk the findings, and that walk fills the
                // counts read here. A file with one warning has Findings 0 before it and 1 after,
                // which makes it a problem under --strict only. A second walk would count
                // everything twice.
                problem = problem || HasProblem(check.Summary(), strict_);
                out.Flush();  // a folder's files show one by one, as they are checked
            }
        }
        if (json_) json.End();
        // The end of the JSON array was added after the loop's last flush.
        out.Flush();
        if (unreadable) return 2;
        return problem ? 1 : 0;
    }

private:
    bool json_ = false;
    bool strict_ = false;
    // The help of --clamp-margin gives the default as plain text, so a change of the constant must
    // be repeated there.
    double clampMargin_ = static_cast<double>(kDefaultClampMargin);
    std::vector<std::string> paths_;
};

}  // namespace

CommandInfo CheckCommandInfo() {
    // The texts restate rules kept by FolderFiles, Run and WriteCheckText, and must change with
    // them. The factory makes a new command at each call, so no option values or paths carry over.
    return {"check", "checks files and folders; exit 1 on any erreur",
            "Loads and draws every program file as the window does. A PATH may be a file or a folder;\n"
            "a folder's regular files are checked in name order, skipping TOOLDT (TOOLDT. in any case),\n"
            "the extensions listed in its extensions.txt and the temporary files of a save under way.\n"
            "A folder with no file to check is said so on the error stream and counts as a problem.\n"
            "\n"
            "One line per finding, as editors and CI read them:\n"
            "  PATH:LINE: erreur: TEXT       (or avertissement; LINE the 1-based line of the file,\n"
            "                                 left out when a message of the load has none)\n"
            "Findings: a program start (G92 or G05) among the seven header lines of a file laid\n"
            "out with a header, every message of the load and the run, the line the decoder cannot\n"
            "read, T words without a tool, a run stopped by a budget and hits within the clamp\n"
            "margin of a clamp (60 mm wide centred on it, 15 mm high from the sheet's lower edge)\n"
            "are erreur; hits whose centre is off the sheet or outside the working limits (yellow)\n"
            "are avertissement. Then one line per file:\n"
            "  PATH: OUTCOME, B blocks, H hits, O outside\n"
            "then one line per message:\n"
            "  loading: TEXT                 (shown while the file was loaded)\n"
            "  block N [PROGRAM LINE]: TEXT  (shown while block N ran)\n"
            "OUTCOME is ok, refused (the file was not loaded), skipped (a listed extension) or\n"
            "error (the file could not be read; the reason follows). O counts the hits outside the\n"
            "working limits (filled yellow). A refused file has one more line:\n"
            "  reason: TEXT                  (why the load refused it)",
            "Exit 0 when every file is clean; 1 when a file was refused or has an erreur (with\n"
            "--strict, any finding); 2 on bad usage or when a path could not be read (reported on\n"
            "stderr; the other paths are still checked). 2 wins over 1.",
            [] { return std::unique_ptr<Command>(new CheckCommand); }};
}

}  // namespace tolescope::cli
