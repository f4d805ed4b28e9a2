#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/line_list.h"
#include "files/loader.h"
#include "files/program_data.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

using Lines = std::vector<std::string>;

// Whether `piece` lies within `line`'s bytes: a view of it, not a copy.
bool Within(std::string_view piece, std::string_view line) {
    return piece.data() >= line.data() && piece.data() + piece.size() <= line.data() + line.size();
}

struct ListChange {
    const char* name;
    std::function<void(LineList&, Lines&)> apply;
};

// A piece of a list's text, held apart, reads as it did whatever the list does next, and the
// list reads as the same changes made on plain strings.
TEST(LineList, ASharedPieceStaysAsItWasThroughEveryChangeOfTheList) {
    const std::string huge(3 << 20, 'X');
    const std::vector<ListChange> changes = {
        {"a shorter text over the shared line", [](LineList& l, Lines& m) { l.Set(0, "G0"), m[0] = "G0"; }},
        {"a longer text over it", [&](LineList& l, Lines& m) { l.Set(0, huge), m[0] = huge; }},
        {"a line added within the room", [](LineList& l, Lines& m) { l.push_back("G50"), m.push_back("G50"); }},
        {"a line added past the room", [&](LineList& l, Lines& m) { l.push_back(huge), m.push_back(huge); }},
        {"lines put in front", [](LineList& l, Lines& m) { l.Prepend(LineList{"A", "B"}), m.insert(m.begin(), {"A", "B"}); }},
        {"emptied", [](LineList& l, Lines& m) { l.clear(), m.clear(); }},
        {"emptied then refilled", [](LineList& l, Lines& m) { l.clear(), l.push_back("G0"), m = {"G0"}; }},
        {"cut short, its bytes gathered", [](LineList& l, Lines& m) { l.resize(0), l.push_back("G0"), m = {"G0"}; }},
        {"replaced whole", [](LineList& l, Lines& m) { l = LineList{"Z"}, m = {"Z"}; }},
        {"more room asked", [](LineList& l, Lines&) { l.reserve(10, 64 << 20); }},
    };
    for (const ListChange& change : changes) {
        std::string tail = "T1";
        while (tail.size() < (2 << 20)) tail += "X1.Y1.";
        Lines model = {tail, "G92X1.Y1."};
        const std::string text = model[0] + model[1];
        TextBuffer bytes;
        bytes.reserve(text.size() + 4096);
        bytes.assign(text.begin(), text.end());
        LineList list = LineList::OverBuffer(std::move(bytes));
        list.AddStoredLine(0, model[0].size());
        list.AddStoredLine(model[0].size(), model[1].size());
        list.EndStoredLines();
        SharedText shared = list.Share(list[0]);
        ASSERT_TRUE(shared.Owner) << change.name;

        change.apply(list, model);
        EXPECT_EQ(shared.Text, tail) << change.name;
        EXPECT_EQ(list.ToStrings(), model) << change.name;
        const LineList copy = list;  // a copy has its own bytes
        shared = {};
        EXPECT_EQ(list.ToStrings(), model) << change.name;
        EXPECT_EQ(copy.ToStrings(), model) << change.name;
    }
}

TEST(LineList, SharesOnlyItsOwnBytesAndAddsWithinItsRoomWithoutMovingThem) {
    LineList list = {"G92X1.Y1.", "T1X1."};
    const std::string elsewhere = "T1X1.";
    EXPECT_FALSE(list.Share(elsewhere).Owner);
    EXPECT_FALSE(LineList().Share("").Owner);

    const SharedText shared = list.Share(list[1]);
    list.reserve(10, 4096);
    const char* before = list[1].data();
    list.push_back("G50");
    // No copy of the text: a plain program's header goes in front of a gigabyte line so.
    EXPECT_EQ(list[1].data(), before);
    EXPECT_EQ(shared.Text, "T1X1.");
}

// A plain program whose line is one tool call's tail of megabytes: the load keeps that tail
// as its state in the line's own bytes, on one thread and on four, through the header and tool
// lines put in front of it, and a short tail as a text of its own.
TEST(LoadAndDecode, KeepsALongLastToolCallTailInTheLinesAndAShortOneApart) {
    std::string longLine = "T1";
    while (longLine.size() < kSharedToolTailBytes * 3) longLine += "X1.Y1.";
    testing::ScratchFolder folder;
    folder.WriteLines("TOOLDT", {"RO", "10.00", "0", "0", "0", "U"});
    folder.WriteBytes("LONG.NC", testing::ScratchFolder::CrLf({"G92X600.Y600.", "X2.", longLine, "X3.", "G50"}));
    folder.WriteLines("SHORT.NC", {"G92X600.Y600.", "X2.T1", "X3.", "G50"});
    for (const std::size_t threads : {1u, 4u}) {
        ProgramData data;
        data.LoadingThreads = threads;
        testing::RecordingSink sink;
        ViewChoices choices;
        ASSERT_TRUE(LoadAndDecode(data, sink, "LONG.NC", folder.Path(), choices)) << choices.Refusal;
        const std::size_t line = static_cast<std::size_t>(data.ProgramStart) + 2;
        ASSERT_EQ(data.FileLines[line], longLine) << threads;
        EXPECT_EQ(data.LastToolWord.View(), longLine) << threads;
        EXPECT_TRUE(Within(data.LastToolWord.View(), data.FileLines[line])) << threads;

        // The lines go; the tail stays.
        data.FileLines = LineList{"G92X1.Y1.", "G50"};
        EXPECT_EQ(data.LastToolWord.View(), longLine) << threads;

        ASSERT_TRUE(LoadAndDecode(data, sink, "SHORT.NC", folder.Path(), choices)) << choices.Refusal;
        EXPECT_EQ(data.LastToolWord.View(), "T1") << threads;
        EXPECT_FALSE(Within(data.LastToolWord.View(), data.FileLines[data.ProgramStart + 1])) << threads;
    }
}

}  // namespace
}  // namespace tolescope
