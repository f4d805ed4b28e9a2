// tolescope-cli decode FILE: the loaded and decoded program as one JSON object, before any
// drawing.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/program_loading.h"
#include "files/cp1252.h"
#include "files/decoder.h"

namespace tolescope::cli {

namespace {

// Keeps the shown texts in order instead of displaying them. DecodeProgramAsWindow fills the list
// first, so DecodedStateJson can put the texts at the end of the object.
struct MessageList : MessageSink {
    std::vector<std::string> Texts;
    void Show(const std::string& text) override { Texts.push_back(text); }
};

// Writes one member holding an array of strings, with no comma or line break after it; the caller
// adds those between members. The key goes in unescaped, so it has to be a plain literal. With no
// lines the result stays on one row, as in "file_lines": [].
void AppendLines(std::string& json, const char* key, LineSpan lines) {
    json += "  \"";
    json += key;
    json += "\": [";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before each element, because JSON allows no comma after the last one.
        json += i == 0 ? "\n    " : ",\n    ";
        // Lines are held as Windows-1252 bytes, while JSON text is UTF-8, so the conversion comes
        // before the quoting.
        json += JsonString(Cp1252ToUtf8(lines[i]));
    }
    json += lines.empty() ? "]" : "\n  ]";
}

// One object per record, in table order, so a tool's place in the array is its index in ToolTable.
// The two texts are converted to UTF-8 and the four measures are written as bare numbers.
void AppendTools(std::string& json, const std::vector<ToolRecord>& tools) {
    json += "  \"tools\": [";
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const ToolRecord& t = tools[i];
        json += i == 0 ? "\n    " : ",\n    ";
        json += "{\"shape\": " + JsonString(Cp1252ToUtf8(t.Shape));
        json += ", \"length\": " + JsonNumber(t.Length);
        json += ", \"width\": " + JsonNumber(t.Width);
        json += ", \"angle\": " + JsonNumber(t.Angle);
        json += ", \"fourth\": " + JsonNumber(t.Fourth);
        json += ", \"used\": " + JsonString(Cp1252ToUtf8(t.Used)) + "}";
    }
    json += tools.empty() ? "]" : "\n  ]";
}

// Adds one letter of a block, or nothing when the field is empty, so a reader must take an absent
// key as "not given on this line". The text begins with a comma and therefore has to follow a
// member already written; AppendBlocks puts index, code and mode first for that.
template <std::size_t N>
void AppendField(std::string& json, const char* letter, const FixedText<N>& field) {
    if (field.Empty()) return;
    json += ", \"";
    json += letter;
    json += "\": ";
    json += JsonString(Cp1252ToUtf8(field.View()));
}

// The records with their texts, read again from their lines as the decoder read them.
void AppendBlocks(std::string& json, const ProgramData& data) {
    // The loop reads the records and the lines with the same i, so the shorter list sets the
    // bound: 10 records against 12 lines give 10 blocks.
    const std::size_t count = std::min(data.DecodedProgram.size(), data.ProgramLines().size());
    json += "  \"blocks\": [";
    for (std::size_t i = 0; i < count; ++i) {
        const DecodedBlockTexts b = DecodeLineTexts(data.ProgramLines()[i]);
        json += i == 0 ? "\n    " : ",\n    ";
        // The index comes from the stored record and not from i, while the texts come from the
        // line. Code and mode are written even when empty, unlike the letters below.
        json += "{\"index\": " + std::to_string(data.DecodedProgram[i].Index());
        json += ", \"code\": " + JsonString(Cp1252ToUtf8(b.Code.View()));
        json += ", \"mode\": " + JsonString(Cp1252ToUtf8(b.Mode.View()));
        AppendField(json, "X", b.X), AppendField(json, "Y", b.Y);
        AppendField(json, "I", b.I), AppendField(json, "J", b.J);
        AppendField(json, "P", b.P), AppendField(json, "Q", b.Q);
        AppendField(json, "K", b.K), AppendField(json, "T", b.T);
        AppendField(json, "C", b.C), AppendField(json, "D", b.D);
        AppendField(json, "U", b.U), AppendField(json, "V", b.V);
        AppendField(json, "W", b.W), AppendField(json, "M", b.M);
        AppendField(json, "A", b.A), AppendField(json, "B", b.B);
        json += "}";
    }
    json += count == 0 ? "]" : "\n  ]";
}

// Message texts skip the Windows-1252 conversion that the other lists go through; converting them
// again would garble accented letters.
void AppendMessages(std::string& json, const std::vector<std::string>& messages) {
    json += "  \"messages\": [";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        json += i == 0 ? "" : ", ";
        json += JsonString(messages[i]);  // already UTF-8
    }
    json += "]";
}

// Builds the whole object in memory. Each Append function leaves out the comma after its member,
// so a member added here needs its own ",\n" between its neighbours.
std::string DecodedStateJson(const ProgramData& data, bool loaded, const std::vector<std::string>& messages) {
    std::string json;
    // A size guess that only spares reallocations; the string still grows when it is too low. With
    // 100 file lines, 80 program lines and 80 records it is 256 + 48 x 180 + 96 x 80 = 16576
    // bytes.
    json.reserve(256 + 48 * (data.FileLines.size() + data.ProgramLines().size()) + 96 * data.DecodedProgram.size());
    json += "{\n  \"loaded\": ";
    json += loaded ? "true" : "false";
    json += ",\n  \"layout\": ";
    // A refused file gets null whatever PlainFormat holds, so the layout is given only along with
    // "loaded": true.
    json += !loaded ? "null" : data.PlainFormat ? "\"plain\"" : "\"dialog\"";
    json += ",\n  \"program_start\": " + std::to_string(data.ProgramStart) + ",\n";
    AppendLines(json, "file_lines", data.FileLines);
    json += ",\n";
    AppendLines(json, "program_lines", data.ProgramLines());
    json += ",\n";
    AppendTools(json, data.ToolTable);
    json += ",\n";
    AppendBlocks(json, data);
    json += ",\n";
    AppendMessages(json, messages);
    json += "\n}\n";
    return json;
}

// Works on a bare ProgramData with no Session, so nothing is drawn and the output is the state
// right after decoding.
class DecodeCommand : public Command {
public:
    void Declare(CommandLine& line) override { line.File(file_, "the program file"); }

    // A refusal is told by "loaded": false and the messages inside the object, not by the exit
    // code, which is 0 either way.
    int Run(const CommandIo& io) override {
        ProgramData data;
        MessageList messages;
        const bool loaded = DecodeProgramAsWindow(data, messages, file_);
        const std::string json = DecodedStateJson(data, loaded, messages.Texts);
        // Written by byte count in one call, after the object is complete, so a failure while
        // building it prints no partial JSON.
        io.Out.write(json.data(), static_cast<std::streamsize>(json.size()));
        return 0;
    }

private:
    std::string file_;
};

}  // namespace

CommandInfo DecodeCommandInfo() {
    return {"decode", "the decoded program as one JSON object",
            "Loads FILE as the window does (its folder standing for the current folder: extensions.txt,\n"
            "TOOLDT) and prints the state after decoding as one JSON object: loaded, layout, program_start,\n"
            "file_lines, program_lines, tools, blocks, messages.",
            "Exit 0 when the file was read (even if it was refused), 2 on bad usage or a file that cannot\n"
            "be read.",
            [] { return std::unique_ptr<Command>(new DecodeCommand); }};
}

}  // namespace tolescope::cli
