// Checking and cleaning on threads against the loader's own loop: the same lines, messages,
// program start, last tool call and refusal, wherever the text is cut.
#include "files/loading_threads.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/loader.h"
#include "files/text_file.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

// Messages with the file line they name.
struct LineSink : MessageSink {
    std::vector<std::string> Messages;
    void Show(const std::string& text) override { Messages.push_back(text); }
    void ShowForFileLine(const std::string& text, std::int64_t fileLine) override {
        Messages.push_back(std::to_string(fileLine) + ": " + text);
    }
};

struct Outcome {
    std::vector<std::string> Lines;
    std::vector<std::string> Messages;
    bool Refused = false;
    std::size_t RefusedLine = 0;
    bool G92Seen = false;
    bool G50Seen = false;
    std::int32_t ProgramStart = 0;
    std::string LastToolWord;
    bool operator==(const Outcome&) const = default;
};

// Raw lines the cleaning changes (spaces, zeros-only fractions, tool calls repeated or not) and
// lines that start or end the program.
const std::vector<std::string> kRawLines = {
    "", "X100.0Y50.00", "X 1.50 Y2.0T1", "X2.T1", "X3.T1", "T2", "T 2", "X1.T2C90.0", "G92X3000.Y1500.",
    "G05", "G50", "G50X1.", "(COMMENT)", "G28I12.0J0K3T1", "M00", "  ", "X.0", "Y1.000Z", "G92", "T1",
};

// `count` lines ending in CR LF or CR alone; the lines of `refused` hold a refused character.
// With `fewTools`, only one line in 150 may call a tool, so that whole parts call none.
std::string RandomText(std::size_t count, unsigned seed, const std::vector<std::size_t>& refused = {},
                       bool fewTools = false) {
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        std::string line = kRawLines[random() % kRawLines.size()];
        while (fewTools && k % 150 != 0 && line.find('T') != std::string::npos)
            line = kRawLines[random() % kRawLines.size()];
        for (const std::size_t bad : refused)
            if (bad == k) line = "X1#" + line;
        text += line + (random() % 4 == 0 ? "\r" : "\r\n");
    }
    if (seed % 2 == 1) text += "X9.T1";  // a last line without a line end
    return text;
}

Outcome Finish(LineList& lines, const ProgramData& data, const LineSink& sink, const LineScan& scan) {
    lines.EndStoredLines();
    return {lines.ToStrings(), sink.Messages, scan.Refused, scan.RefusedLine, scan.G92Seen, scan.G50Seen,
            data.ProgramStart, std::string(data.LastToolWord.View())};
}

Outcome InOrder(const std::string& text, const std::string& lastToolWord) {
    ProgramData data;
    data.ProgramStart = -7;
    data.LastToolWord = lastToolWord;
    LineSink sink;
    LineScan scan;
    LineList lines = LineList::OverBuffer(text);
    CheckAndCleanInOrder(lines.BufferData(), TextPart(text).size(), lines, data, sink, scan);
    return Finish(lines, data, sink, scan);
}

Outcome OnParts(const std::string& text, const std::string& lastToolWord, std::size_t threads,
                std::size_t leastBytes) {
    ProgramData data;
    data.ProgramStart = -7;
    data.LastToolWord = lastToolWord;
    LineSink sink;
    LineScan scan;
    const std::vector<LinePart> parts = CutIntoParts(TextPart(text), threads, leastBytes);
    LineList lines = LineList::OverBuffer(text);
    lines.ReservePlaces(LineCount(parts));
    CheckAndCleanParts(lines.BufferData(), parts, lines, data, sink, scan);
    return Finish(lines, data, sink, scan);
}

std::size_t ReferenceLineCount(std::string_view text) {
    std::size_t count = 0;
    ForEachTextLine(text, [&](std::string_view) { ++count; });
    return count;
}

TEST(LoadingThreads, CutsCountTheLinesOfTheTextWhereverTheyFall) {
    std::vector<std::string> texts = {"", "\r", "\r\n", "A", "A\r", "A\r\n", "A\r\r\n\nB", "\n\n", "\r\r\r",
                                      "A\rB\r\nC", "AB\r\n\r\nCD\r\n", std::string(100, '\r'), "\r\n\r\n\n"};
    for (unsigned seed = 0; seed < 6; ++seed) texts.push_back(RandomText(300, seed));
    for (const std::string& text : texts)
        for (const std::size_t threads : {1u, 2u, 5u, 64u})
            for (const std::size_t leastBytes : {1u, 2u, 7u, 100u}) {
                const std::vector<LinePart> parts = CutIntoParts(text, threads, leastBytes);
                ASSERT_EQ(LineCount(parts), ReferenceLineCount(text)) << threads << " " << leastBytes;
                for (std::size_t p = 1; p < parts.size(); ++p) ASSERT_EQ(parts[p].Begin, parts[p - 1].End);
            }
}

TEST(LoadingThreads, CleanAsTheLoopWhereverTheTextIsCut) {
    for (unsigned seed = 0; seed < 8; ++seed) {
        const std::string text = RandomText(400, seed, {}, seed >= 4);
        for (const char* lastToolWord : {"", "T1", "T2"})
            for (const std::size_t threads : {2u, 3u, 16u})
                for (const std::size_t leastBytes : {1u, 40u, 1000u}) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + ", threads " + std::to_string(threads) +
                                 ", least bytes " + std::to_string(leastBytes) + ", tool " + lastToolWord);
                    ASSERT_EQ(OnParts(text, lastToolWord, threads, leastBytes), InOrder(text, lastToolWord));
                }
    }
}

TEST(LoadingThreads, StopAtTheFirstRefusedLineAfterTheFirstAsTheLoop) {
    // Refused characters on the first line only (shown, not refusing), in a part, on several
    // lines of different parts, on the last line.
    const std::vector<std::vector<std::size_t>> cases = {{0}, {0, 37}, {150}, {299, 120}, {399}, {1, 2, 3}};
    for (const std::vector<std::size_t>& refused : cases) {
        const std::string text = RandomText(400, 5, refused);
        SCOPED_TRACE("refused line " + std::to_string(refused.front()));
        const Outcome expected = InOrder(text, "");
        EXPECT_EQ(expected.Refused, refused != std::vector<std::size_t>{0});
        for (const std::size_t leastBytes : {1u, 50u, 700u}) ASSERT_EQ(OnParts(text, "", 4, leastBytes), expected);
    }
}

// The whole load of a file long enough for the threads, on one thread and on four.
TEST(LoadingThreads, LoadProgramFileUsesThemOnLongFilesWithTheSameLines) {
    std::string text = "LONG\r\nS235\r\n2\r\n300000\r\n150000\r\n5000\r\n45000\r\nRO\r\n10.\r\n10.\r\n0\r\n0\r\n1\r\n";
    text += RandomText(3 * kLeastBytesPerLoadingThread / 8, 3) + "\r\nG50\r\n";
    testing::ScratchFolder folder;
    folder.WriteBytes("LONG.NC", text);
    ASSERT_GT(CutIntoParts(text, 4).size(), 1u);
    Outcome outcomes[2];
    std::string refusals[2];
    for (const std::size_t threads : {1u, 4u}) {
        ProgramData data;
        data.LoadingThreads = threads;
        LineSink sink;
        ViewChoices choices;
        LoadProgramFile(data, sink, "LONG.NC", folder.Path(), choices);
        outcomes[threads == 4] = {data.FileLines.ToStrings(), sink.Messages, false, 0, choices.Enabled, false,
                                  data.ProgramStart, std::string(data.LastToolWord.View())};
        refusals[threads == 4] = choices.Refusal;
    }
    EXPECT_GT(outcomes[0].Lines.size(), 100000u);
    EXPECT_TRUE(outcomes[0] == outcomes[1]);
    EXPECT_EQ(refusals[0], refusals[1]);
}

}  // namespace
}  // namespace tolescope
