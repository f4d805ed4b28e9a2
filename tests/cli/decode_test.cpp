/*
 * Runs the decode command in-process and checks the JSON it prints against known programs. Each
 * test passes arguments to the local wrapper, which captures both streams and parses the output
 * into an object whose fields the test reads. The programs are examples, a fixture or files
 * written byte by byte into a Scratch folder. A file that is read but refused still exits with 0
 * and says loaded false; 2 with an empty output is for unreadable files and bad usage.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/commands.h"

namespace tolescope::cli {
namespace {

struct DecodeRun {
    int code = -1;
    std::string out;
    std::string err;
    QJsonObject json;
};

DecodeRun Decode(const Args& args) {
    std::ostringstream out, err;
    DecodeRun run;
    // The qualified name is needed: inside this unnamed namespace the wrapper hides the command of
    // the same name.
    run.code = tolescope::cli::Decode(args, out, err);
    run.out = out.str();
    run.err = err.str();
    // Output that is no JSON object gives an empty object, whose fields read as false, 0 or empty;
    // a test for such values must check the exit code too.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out));
    run.json = doc.object();
    return run;
}

std::string Fixture(const char* name) { return std::string(TOLESCOPE_FIXTURES) + "/files/" + name; }
std::string Example(const char* name) { return std::string(TOLESCOPE_EXAMPLES) + "/" + name; }

QStringList Strings(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& v : array.toArray()) list << v.toString();
    return list;
}

// A folder of its own for files a test writes.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::random_device random;
        // A random name per object, so parallel runs and several folders within a test keep apart.
        path = std::filesystem::temp_directory_path() / ("tolescope-decode-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the path is returned; binary mode keeps CR LF as given.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

TEST(DecodeCommand, PrintsTheDecodedDialogExample) {
    const DecodeRun run = Decode({Example("CAPOT.NC")});
    ASSERT_EQ(run.code, 0) << run.err;
    const QJsonObject& j = run.json;
    EXPECT_TRUE(j["loaded"].toBool());
    EXPECT_EQ(j["layout"].toString(), "dialog");
    EXPECT_EQ(j["program_start"].toInt(), 42);  // 7 header lines, 5 tools of 6 lines, 5 "*0" lines
    EXPECT_EQ(Strings(j["file_lines"]).first(), "CAPOT-ARRIERE-V2");
    const QJsonArray tools = j["tools"].toArray();
    ASSERT_EQ(tools.size(), 5);
    const QJsonObject obround = tools[3].toObject();
    EXPECT_EQ(obround["shape"].toString(), "OB");
    EXPECT_EQ(obround["length"].toDouble(), 20.0);
    EXPECT_EQ(obround["width"].toDouble(), 8.0);
    EXPECT_EQ(obround["angle"].toDouble(), 90.0);
    EXPECT_EQ(obround["fourth"].toDouble(), 0.0);
    EXPECT_EQ(obround["used"].toString(), "X");

    const QJsonArray blocks = j["blocks"].toArray();
    // One block per program line, so a block's index is also its line's place in the program.
    EXPECT_EQ(blocks.size(), j["program_lines"].toArray().size());
    const QJsonObject first = blocks[1].toObject();  // G90X50.Y550.T1
    // keys() comes sorted, capitals first, and is compared whole: an address missing from the line
    // must have no key at all.
    EXPECT_EQ(first.keys(), (QStringList{"T", "X", "Y", "code", "index", "mode"}));
    EXPECT_EQ(first["index"].toInt(), 1);
    EXPECT_EQ(first["code"].toString(), "ST");
    EXPECT_EQ(first["mode"].toString(), "A");
    // Text, not a number: the value stays as written, trailing point included.
    EXPECT_EQ(first["X"].toString(), "50.");
    EXPECT_EQ(first["T"].toString(), "1");
    EXPECT_TRUE(j["messages"].toArray().isEmpty());
}

TEST(DecodeCommand, EveryExampleLoadsWithoutAMessage) {
    for (const char* name : {"CAPOT.NC", "PLATINE.NC", "EQUERRE.NC", "BRIDE.NC", "PATTERNS.NC"}) {
        const DecodeRun run = Decode({Example(name)});
        ASSERT_EQ(run.code, 0) << name << run.err;
        EXPECT_TRUE(run.json["loaded"].toBool()) << name;
        EXPECT_FALSE(run.json["blocks"].toArray().isEmpty()) << name;
        EXPECT_TRUE(run.json["messages"].toArray().isEmpty()) << name;
    }
}

TEST(DecodeCommand, APlainProgramTakesTheToolsOfItsOwnFolder) {
    const DecodeRun run = Decode({Example("EQUERRE.NC")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.json["layout"].toString(), "plain");
    EXPECT_EQ(run.json["tools"].toArray().size(), 5);
    // The program has no header of its own, yet seven header values come first, lengths in
    // hundredths of a millimetre: 60000 is 600 mm.
    EXPECT_EQ(Strings(run.json["file_lines"]).mid(0, 7),
              (QStringList{"Non Connu", "S235", "2", "60000", "60000", "5000", "45000"}));
}

TEST(DecodeCommand, ARefusedFileIsReadButNotLoaded) {
    const DecodeRun run = Decode({Fixture("REFUSED.NC")});
    ASSERT_EQ(run.code, 0);
    EXPECT_FALSE(run.json["loaded"].toBool());
    // A missing key would read as undefined through the const object, so the key must be present
    // and hold null.
    EXPECT_TRUE(run.json["layout"].isNull());
    EXPECT_TRUE(run.json["file_lines"].toArray().isEmpty());
    EXPECT_EQ(Strings(run.json["messages"]), QStringList{"Caractère inconnu :="});
}

TEST(DecodeCommand, ConvertsWindows1252ToUtf8) {
    Scratch scratch;
    // The literal is split after \xc8 because C and E are hex digits and would be read as part of
    // the escape; the l after \xf4 is not one.
    const std::string file = scratch.Write("ACCENT.NC", "PI\xc8" "CE\r\nt\xf4le\r\n1\r\n0\r\n0\r\n0\r\n0\r\nG92X1.Y1.\r\nG50\r\n");
    const DecodeRun run = Decode({file});
    ASSERT_EQ(run.code, 0) << run.err;
    // È is refused on the first line, which still loads; ô on the second rejects the file.
    EXPECT_EQ(Strings(run.json["messages"]), (QStringList{"Caractère inconnu :È", "Caractère inconnu :ô"}));
    EXPECT_FALSE(run.json["loaded"].toBool());

    const std::string accepted = scratch.Write("OK.NC", "PI\xc8" "CE\r\nt\xe9le\r\n1\r\n0\r\n0\r\n0\r\n0\r\nG92X1.Y1.\r\nG50\r\n");
    const DecodeRun ok = Decode({accepted});
    EXPECT_EQ(Strings(ok.json["file_lines"]).mid(0, 2), (QStringList{"PIÈCE", "téle"}));
    EXPECT_EQ(Strings(ok.json["messages"]), QStringList{"Caractère inconnu :È"});
}

TEST(DecodeCommand, FilesThatCannotBeReadExitWithTwoAndSayWhy) {
    Scratch scratch;
    const std::string bare = scratch.Write("BARE.NC", "G92X600.Y600.\r\nG50\r\n");  // no TOOLDT beside it
    const struct {
        std::string file;
        std::string named;
    } cases[] = {
        {(scratch.path / "ABSENT.NC").string(), "ABSENT.NC : No such file or directory"},
        {scratch.path.string(), "Is a directory"},
        // The program that needed the tool data file, and the full path looked for.
        {bare, bare + " : fichier des outils " + (scratch.path / "TOOLDT.").string() + " : No such file or directory"},
    };
    for (const auto& c : cases) {
        const DecodeRun run = Decode({c.file});
        EXPECT_EQ(run.code, 2) << c.file;
        EXPECT_TRUE(run.out.empty()) << c.file;
        EXPECT_NE(run.err.find("tolescope-cli decode: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

TEST(DecodeCommand, AListedExtensionIsNotOpened) {
    Scratch scratch;
    // "bak" must match .BAK whatever the case. Without a TOOLDT beside it an opened program like
    // this one exits with 2, as BARE.NC does, so the 0 below shows that the file was left alone.
    scratch.Write("extensions.txt", "bak\r\n");
    const std::string file = scratch.Write("OLD.BAK", "G92X600.Y600.\r\nG50\r\n");
    const DecodeRun run = Decode({file});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(run.json["loaded"].toBool());
    EXPECT_TRUE(run.json["file_lines"].toArray().isEmpty());
}

TEST(DecodeCommand, Usage) {
    const DecodeRun help = Decode({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: tolescope-cli decode FILE"), std::string::npos);
    for (const Args& bad : {Args{}, Args{"A.NC", "B.NC"}, Args{"--zoom", "A.NC"}}) {
        const DecodeRun run = Decode(bad);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace tolescope::cli
