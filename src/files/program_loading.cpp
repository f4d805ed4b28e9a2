#include <algorithm>
#include <cstdint>
#include <string>

#include "files/decoder.h"
#include "files/io_error.h"
#include "files/line_cleaning.h"
#include "files/loader.h"
#include "files/loading_threads.h"
#include "files/shared_line.h"
#include "files/text_buffer.h"
#include "files/text_file.h"
#include "files/tool_data_file.h"

namespace tolescope {

namespace {

constexpr std::size_t kProgramNameLength = 16;
constexpr std::size_t kRoomForHeaderAndTools = 7 + 6 * 100;
constexpr std::string_view kNoFileChosen = "*.*";

// Whether the line begins with the three characters of `code`, case included.
bool Begins(std::string_view line, const char (&code)[4]) {
    return line.size() >= 3 && line[0] == code[0] && line[1] == code[1] && line[2] == code[2];
}

void RefuseTooLong(ProgramData& data, MessageSink& messages, ViewChoices& choices) {
    messages.Show(kProgramTooLongMessage);
    data.FileLines.clear();
    data.ClearProgramLines();
    choices.Enabled = false;
    choices.Refusal = kProgramTooLongMessage;
}

// A plain program runs from the first line to the first line that is "G50" alone, or to the end.
void TakePlainProgram(ProgramData& data) {
    const auto end = std::find_if(data.FileLines.begin(), data.FileLines.end(),
                                  [](std::string_view line) { return line.size() == 3 && Begins(line, "G50"); });
    const std::size_t count = end == data.FileLines.end() ? data.FileLines.size() : end.Index() + 1;
    data.SetProgramRange(0, count);
}

}  // namespace

void CheckAndCleanInOrder(char* buffer, std::size_t textLength, LineList& lines, ProgramData& data,
                          MessageSink& messages, LineScan& scan) {
    std::int64_t g05Index = -1;  // none seen yet
    std::size_t written = 0;
    // The last tool-call tail views the cleaned text, which stays where it is written: only the
    // last one is kept, at the end (shared with the lines when long).
    std::string_view toolWord = data.LastToolWord;
    ForEachTextLine(std::string_view(buffer, textLength), [&](std::string_view raw) {
        const std::int64_t i = static_cast<std::int64_t>(lines.size());
        const bool badCharacter = CheckLineCharacters(raw, messages, i + 1, data.LoadingThreads);
        const std::size_t cleaned = DropSpacesAndZeroFractionsOnThreads(raw, buffer + written, data.LoadingThreads);
        const std::size_t length = KeepNewToolCall(std::string_view(buffer + written, cleaned), toolWord);
        const std::string_view line(buffer + written, length);
        lines.AddStoredLine(written, length);
        written += length;
        if (badCharacter && i > 0) {
            scan.Refused = true;
            scan.RefusedLine = static_cast<std::size_t>(i) + 1;
            return false;
        }
        if (Begins(line, "G92")) {
            scan.G92Seen = true;
            data.ProgramStart = static_cast<std::int32_t>(g05Index >= 0 ? std::min(i, g05Index) : i);
        }
        if (Begins(line, "G05")) g05Index = i;
        if (Begins(line, "G50")) scan.G50Seen = true;
        return true;
    });
    data.LastToolWord.KeepFrom(toolWord, lines);
}

void LoadProgramFile(ProgramData& data, MessageSink& messages, std::string_view selectedFileName,
                     const std::filesystem::path& folder, ViewChoices& choices) {
    choices.Enabled = false;
    choices.Refusal.clear();
    if (IsToolDataFileName(selectedFileName)) {
        choices.Refusal = "le fichier des outils n'est pas un programme";
        return;
    }

    // The lines loaded before stay the program's until a new program is taken.
    data.KeepProgramLinesApart();
    data.FileLines.clear();
    // The file's own buffer becomes the lines' storage: each line is checked on its raw bytes,
    // then cleaned in place, right after the line before (cleaning only shortens a line, and
    // the line end it loses makes room).
    TextBuffer bytes =
        ReadFileBuffer(folder / std::filesystem::path(std::string(selectedFileName)), data.LoadingThreads);
    const std::size_t textLength = TextPart(ViewOf(bytes)).size();
    // A long text is cut into parts for the threads, its lines counted on them.
    const std::vector<LinePart> parts = CutIntoParts(ViewOf(bytes).substr(0, textLength), data.LoadingThreads);
    const std::size_t lineCount = LineCount(parts);
    // Room for the lines, and for the header and tool lines that BuildDefaultHeader puts in front
    // of a plain program without moving it elsewhere.
    if (lineCount > kMostProgramLines + kRoomForHeaderAndTools) {
        RefuseTooLong(data, messages, choices);
        return;
    }
    LineList lines = LineList::OverBuffer(std::move(bytes));
    lines.ReservePlaces(lineCount + kRoomForHeaderAndTools);
    char* const buffer = lines.BufferData();
    LineScan scan;
    if (parts.size() > 1)
        CheckAndCleanParts(buffer, parts, lines, data, messages, scan);
    else
        CheckAndCleanInOrder(buffer, textLength, lines, data, messages, scan);
    lines.EndStoredLines();

    if (scan.Refused || !scan.G92Seen || !scan.G50Seen) {
        if (scan.Refused)
            choices.Refusal = "caractère inconnu à la ligne " + std::to_string(scan.RefusedLine);
        else
            choices.Refusal = !scan.G92Seen ? "aucune ligne G92 : le programme n'a pas de début"
                                            : "aucune ligne G50 : le programme n'a pas de fin";
        return;
    }
    data.FoundProgramStart = data.ProgramStart;
    data.FileLines = std::move(lines);
    if (data.ProgramStart == 0) {
        data.PlainFormat = true;
        TakePlainProgram(data);
    } else {
        data.PlainFormat = false;
        const std::string_view name = data.FileLines[kProgramNameLine];
        if (name.size() > kProgramNameLength) data.SetFileLine(kProgramNameLine, name.substr(0, kProgramNameLength));
    }
    choices.Enabled = true;
}

bool LoadAndDecode(ProgramData& data, MessageSink& messages, std::string_view selectedFileName,
                   const std::filesystem::path& folder, ViewChoices& choices) {
    data.ToolTable.clear();
    data.FileLines.clear();
    data.ProgramBlocks.clear();
    data.ClearProgramLines();
    data.DecodedProgram.clear();
    data.LastToolWord.clear();
    data.FoundProgramStart = -1;
    const bool listed = IsListedExtension(data, selectedFileName);

    choices.Enabled = false;
    if (selectedFileName == kNoFileChosen || listed) return false;

    LoadProgramFile(data, messages, selectedFileName, folder, choices);
    if (data.FileLines.empty()) return false;
    if (data.PlainFormat) {
        try {
            BuildDefaultHeader(data, folder);
        } catch (const IoError& error) {
            // A tool data file's name alone does not say which program needed it.
            throw IoError(DisplayName(folder / std::filesystem::path(std::string(selectedFileName))),
                          "fichier des outils " + error.File() + " : " + error.Reason());
        }
        ParseToolTable(data);
    } else {
        ParseToolTable(data);
        ExtractProgramLines(data);
    }
    if (data.ProgramLines().size() > kMostProgramLines) {
        RefuseTooLong(data, messages, choices);
        return false;
    }
    DecodeBlocks(data, messages);
    return true;
}

}  // namespace tolescope
