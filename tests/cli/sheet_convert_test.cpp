// tolescope-cli sheet and convert, run in-process; the PDF is read back with poppler's tools.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include <algorithm>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/program_loading.h"
#include "interpreter/session.h"
#include "print/printout.h"

namespace tolescope::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kFixtures = fs::path(TOLESCOPE_FIXTURES) / "sheets";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
}

std::string Crlf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Standard output of a shell command built by the test from its own paths.
std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

bool HavePoppler() { return std::system("pdftotext -v >/dev/null 2>&1 && pdftoppm -v >/dev/null 2>&1") == 0; }

struct Outcome {
    int Code = -1;
    std::string Out;
    std::string Err;
};

template <typename Command>
Outcome RunCommand(Command command, const Args& args) {
    std::ostringstream out, err;
    Outcome outcome;
    outcome.Code = command(args, out, err);
    outcome.Out = out.str();
    outcome.Err = err.str();
    return outcome;
}

class SheetConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device entropy;
        folder_ = fs::temp_directory_path() /
                  ("tolescope-sheets-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

// ---- convert -------------------------------------------------------------------------------

// The cleaned lines of DIALOG.NC: spaces gone, zero fractions cut, the name cut to 16, the
// blank "used" mark of the third tool now empty, the line after G50 kept.
const std::vector<std::string> kDialogCleaned{
    "PLATINESUPPORTGA", "S235", "2", "100000", "50000", "5000", "45000",
    "RO", "20.", "20.", "0", "3", "X",
    "*0",
    "RE", "30.", "10.", "0", "0", "X",
    "OB", "40.", "15.", "90.", "0", "",
    "G92X1000.Y500.", "G90X100.Y100.T1", "X300.Y100.", "X100.Y400.T2", "X600.Y250.T3", "G50",
    "%"};
const std::vector<std::string> kDialogProgram(kDialogCleaned.begin() + 26, kDialogCleaned.end() - 1);

TEST_F(SheetConvertTest, ConvertWritesTheBytesTheSaveCommandsWrite) {
    struct Case {
        const char* name;
        fs::path source;
        const char* layout;
        std::string expected;
    };
    const Case cases[] = {
        {"dialog file, dialog layout", kFixtures / "DIALOG.NC", "dialog", Crlf(kDialogCleaned)},
        {"dialog file, plain layout", kFixtures / "DIALOG.NC", "plain", Crlf(kDialogProgram)},
        // The built header carries the sheet size that the G92 block set while drawing.
        {"plain file, dialog layout", kFixtures / "plain" / "PLAIN.NC", "dialog",
         Crlf({"Non Connu", "S235", "2", " 80000", " 40000", "5000", "45000",
               "RO", "10.", "10.", "0", "0", "X", "SQ", "25.", "25.", "45.", "0", "X",
               "G92X800.Y400.", "G90X100.Y100.T1", "X200.Y300.T2", "G50"})},
        {"plain file, plain layout", kFixtures / "plain" / "PLAIN.NC", "plain",
         Crlf({"G92X800.Y400.", "G90X100.Y100.T1", "X200.Y300.T2", "G50"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = folder_ / "OUT.NC";
        const Outcome outcome = RunCommand(Convert, {c.source.string(), "--layout", c.layout, "-o", out.string()});
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        EXPECT_EQ(ReadBytes(out), c.expected);
    }
}

TEST_F(SheetConvertTest, AConvertedFileLoadsAgainToTheSameDrawing) {
    for (const fs::path& source : {kFixtures / "DIALOG.NC", kFixtures / "plain" / "PLAIN.NC"}) {
        for (const char* layout : {"dialog", "plain"}) {
            SCOPED_TRACE(source.string() + " as " + layout);
            Session original, copy;
            ASSERT_TRUE(LoadProgramAsWindow(original, source).Loaded);
            // A bare program takes its tools from the TOOLDT beside it: give it the original's.
            const fs::path out = folder_ / layout / "COPY.NC";
            fs::create_directories(out.parent_path());
            const auto& lines = original.Program.FileLines;
            WriteLines(out.parent_path() / "TOOLDT",
                       std::vector<std::string>(lines.begin() + 7, lines.begin() + original.Program.ProgramStart));
            ASSERT_EQ(RunCommand(Convert, {source.string(), "--layout", layout, "-o", out.string()}).Code, 0);

            ASSERT_TRUE(LoadProgramAsWindow(copy, out).Loaded);
            EXPECT_EQ(copy.Program.PlainFormat, std::string(layout) == "plain");
            EXPECT_EQ(copy.Program.ProgramLines(), original.Program.ProgramLines());
            EXPECT_TRUE(copy.Drawing.DrawingBitmap.Pixels() == original.Drawing.DrawingBitmap.Pixels());
        }
    }
}

TEST_F(SheetConvertTest, ConvertReportsBadUsageUnreadableRefusedAndUnwritableFiles) {
    const fs::path out = folder_ / "OUT.NC";
    const std::string source = (kFixtures / "DIALOG.NC").string();

    for (const Args& args : {Args{source, "-o", out.string()}, Args{source, "--layout", "travex", "-o", out.string()},
                             Args{source, "--layout", "plain"}, Args{"--layout", "plain", "-o", out.string()},
                             Args{source, "--layout", "plain", "-o", ""}, Args{source, "--frobnicate"}}) {
        EXPECT_EQ(RunCommand(Convert, args).Code, 2);
    }
    EXPECT_THAT(RunCommand(Convert, {source, "--layout", "plain", "-o", ""}).Err,
                HasSubstr("Nom de fichier de sortie vide"));
    const Outcome help = RunCommand(Convert, {"--help"});
    EXPECT_EQ(help.Code, 0);
    EXPECT_THAT(help.Out, HasSubstr("--layout dialog|plain"));

    const Outcome missing = RunCommand(Convert, {(folder_ / "NONE.NC").string(), "--layout", "plain", "-o", out.string()});
    EXPECT_EQ(missing.Code, 2);
    EXPECT_THAT(missing.Err, HasSubstr((folder_ / "NONE.NC").string() + " : No such file or directory"));

    // A refused file writes nothing, and says why.
    WriteLines(folder_ / "REFUSED.NC", {"G92X100.Y100.", "X10.=Y10.", "G50"});
    const Outcome refused = RunCommand(Convert, {(folder_ / "REFUSED.NC").string(), "--layout", "dialog", "-o", out.string()});
    EXPECT_EQ(refused.Code, 1);
    EXPECT_THAT(refused.Err, HasSubstr("Caractère inconnu :="));
    EXPECT_FALSE(fs::exists(out));

    const fs::path vanished = folder_ / "gone" / "OUT.NC";
    const Outcome unwritable = RunCommand(Convert, {source, "--layout", "plain", "-o", vanished.string()});
    EXPECT_EQ(unwritable.Code, 2);
    EXPECT_THAT(unwritable.Err, HasSubstr(vanished.string() + " : No such file or directory"));

    // Converting a file onto itself replaces it with its cleaned lines.
    const fs::path self = folder_ / "SELF.NC";
    fs::copy_file(kFixtures / "DIALOG.NC", self);
    EXPECT_EQ(RunCommand(Convert, {self.string(), "--layout", "dialog", "-o", self.string()}).Code, 0);
    EXPECT_EQ(ReadBytes(self), Crlf(kDialogCleaned));
}

// ---- sheet ---------------------------------------------------------------------------------

// Words of the PDF with their boxes, in points from the top-left corner of the page.
struct PdfWord {
    double XMin, YMin, XMax, YMax;
    std::string Text;
};

std::vector<PdfWord> PdfWords(const fs::path& pdf) {
    const std::string html = CommandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return words;
}

constexpr double kPointsPerMm = 72.0 / 25.4;

// The first word equal to `text`, or a word at (-1, -1).
PdfWord FindWord(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& w : words)
        if (w.Text == text) return w;
    return {-1, -1, -1, -1, text};
}

// Whether a word begins at (xMm, yMm): its left edge within 0.2 mm, the top of its line within
// 0.5 mm (the font's ascent is placed at the given top).
void ExpectWordAt(const std::vector<PdfWord>& words, const std::string& text, double xMm, double yMm) {
    const PdfWord w = FindWord(words, text);
    EXPECT_NEAR(w.XMin / kPointsPerMm, xMm, 0.2) << text;
    EXPECT_NEAR(w.YMin / kPointsPerMm, yMm, 0.5) << text;
}

// A dialog-layout program of `tools` round tools and `lines` program lines.
void WriteLongProgram(const fs::path& file, int tools, int lines) {
    std::vector<std::string> content{"LONGUE", "S235", "1.5", "100000", "100000", "5000", "45000"};
    for (int t = 1; t <= tools; ++t) {
        for (const std::string& line : {std::string("RO"), std::to_string(t) + ".", std::to_string(t) + ".",
                                        std::string("0"), std::string("0"), std::string("X")})
            content.push_back(line);
    }
    content.push_back("G92X1000.Y1000.");
    for (int i = 2; i < lines; ++i) content.push_back("X" + std::to_string(10 * i) + ".Y50." + (i == 2 ? "T1" : ""));
    content.push_back("G50");
    WriteLines(file, content);
}

TEST_F(SheetConvertTest, TheSheetIsOneA4PageWithEveryTextAtItsPlace) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    const fs::path pdf = folder_ / "SHEET.pdf";
    const Outcome outcome = RunCommand(Sheet, {(kFixtures / "DIALOG.NC").string(), "-o", pdf.string()});
    ASSERT_EQ(outcome.Code, 0) << outcome.Err;

    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    EXPECT_THAT(info, HasSubstr("Pages:           1"));
    EXPECT_THAT(info, HasSubstr("595 x 842 pts (A4)"));

    const std::string text = CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* expected :
         {"DONNEES GENERALES", "OUTILS INSTALLES", "Matière", "S235", "Epaisseur", "Longueur tôle", "1000.0",
          "Largeur tôle", "500.0", "Position pince 1", "50.0", "Position pince 2", "450.0", "RO   20.0    20.0    0.00",
          "RE   30.0    10.0    0.00", "OB   40.0    15.0   90.00", "G92X1000.Y500.", "X600.Y250.T3",
          "Rep : PLATINESUPPORTGA", "Nom du Fichier :   DIALOG.NC"}) {
        EXPECT_THAT(text, HasSubstr(expected));
    }

    const std::vector<PdfWord> words = PdfWords(pdf);
    ExpectWordAt(words, "DONNEES", 120, 13);
    ExpectWordAt(words, "Matière", 120, 19);
    ExpectWordAt(words, "S235", 145, 19);
    ExpectWordAt(words, "OUTILS", 120, 46);
    ExpectWordAt(words, "RO", 128, 52);
    ExpectWordAt(words, "RE", 128, 55);
    ExpectWordAt(words, "G92X1000.Y500.", 23, 118);
    ExpectWordAt(words, "G90X100.Y100.T1", 23, 121);
    ExpectWordAt(words, "Nom", 77, 274);
    // The two reference lines, in 5 and 12 points: the same text, one far taller.
    std::vector<PdfWord> references;
    for (const PdfWord& w : words)
        if (w.Text == "PLATINESUPPORTGA") references.push_back(w);
    ASSERT_EQ(references.size(), 2u);
    EXPECT_NEAR((references[1].YMax - references[1].YMin) / (references[0].YMax - references[0].YMin), 12.0 / 5.0, 0.05);
    EXPECT_NEAR(references[0].YMin / kPointsPerMm, 111, 0.5);
    EXPECT_NEAR(references[1].YMin / kPointsPerMm, 268, 0.5);
}

// Each data label, colon included, ends before its value at x = 145 mm: the longest of them,
// "Position pince 1  : ", must not run under the clamp positions.
TEST_F(SheetConvertTest, DataLabelsEndBeforeTheirValues) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    const fs::path pdf = folder_ / "SHEET.pdf";
    ASSERT_EQ(RunCommand(Sheet, {(kFixtures / "DIALOG.NC").string(), "-o", pdf.string()}).Code, 0);
    const std::vector<PdfWord> words = PdfWords(pdf);
    int colons = 0;
    for (const PdfWord& w : words) {
        const double top = w.YMin / kPointsPerMm;
        if (w.Text != ":" || top < 18.5 || top > 35.5) continue;
        ++colons;
        EXPECT_LE(w.XMax / kPointsPerMm, 145.0) << "the colon of the label at y = " << top << " mm";
    }
    EXPECT_EQ(colons, 6);
}

TEST_F(SheetConvertTest, ListingAndToolsMoveToTheNextColumnAfter49LinesAnd19Tools) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    WriteLongProgram(folder_ / "LONG.NC", 20, 50);
    const fs::path pdf = folder_ / "LONG.pdf";
    ASSERT_EQ(RunCommand(Sheet, {(folder_ / "LONG.NC").string(), "-o", pdf.string()}).Code, 0);

    const std::vector<PdfWord> words = PdfWords(pdf);
    ExpectWordAt(words, "X20.Y50.T1", 23, 118 + 3 * 1);    // line 2
    ExpectWordAt(words, "X490.Y50.", 23, 118 + 3 * 48);  // line 49, the last of column 1
    ExpectWordAt(words, "G50", 63, 118);                   // line 50, top of column 2
    const PdfWord number50 = FindWord(words, "50");
    EXPECT_GT(number50.XMin / kPointsPerMm, 55);           // right-aligned in 4 from x = 55
    EXPECT_LT(number50.XMax / kPointsPerMm, 63);
    EXPECT_NEAR(number50.YMin / kPointsPerMm, 118, 0.5);

    std::vector<PdfWord> shapes;
    for (const PdfWord& w : words)
        if (w.Text == "RO") shapes.push_back(w);
    std::sort(shapes.begin(), shapes.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::pair(std::round(a.XMin), a.YMin) < std::pair(std::round(b.XMin), b.YMin);
    });
    ASSERT_EQ(shapes.size(), 20u);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE("tool " + std::to_string(i + 1));
        const double x = i < 19 ? 128 : 168;
        const double y = 52 + 3.0 * static_cast<double>(i % 19);
        EXPECT_NEAR(shapes[i].XMin / kPointsPerMm, x, 0.2);
        EXPECT_NEAR(shapes[i].YMin / kPointsPerMm, y, 0.5);
    }
}

// The picture: the 610 x 610 pixels embedded as they are (no JPEG), 100 mm square at
// (15, 10) mm, the right way up. Rendered at 254 dpi, one page pixel is 0.1 mm.
TEST_F(SheetConvertTest, ThePictureIsTheDrawingLosslessIn100MmAt15And10) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    WriteLongProgram(folder_ / "LONG.NC", 3, 30);
    const fs::path pdf = folder_ / "LONG.pdf";
    ASSERT_EQ(RunCommand(Sheet, {(folder_ / "LONG.NC").string(), "-o", pdf.string()}).Code, 0);

    const std::string images = CommandOutput("pdfimages -list '" + pdf.string() + "'");
    EXPECT_TRUE(std::regex_search(images, std::regex(R"(\n\s*1\s+0\s+image\s+610\s+610\s+rgb\s+3\s+8\s+image\s)")))
        << images;
    EXPECT_THAT(images, ::testing::Not(HasSubstr("jpeg")));

    Session session;
    ASSERT_TRUE(LoadProgramAsWindow(session, folder_ / "LONG.NC").Loaded);
    const Bitmap& drawing = session.Drawing.DrawingBitmap.Pixels();
    // The sheet covers the whole view, so the picture's edges are not white.
    ASSERT_NE(drawing.Pixel(0, 0), kWhite);
    ASSERT_NE(drawing.Pixel(609, 609), kWhite);

    ASSERT_EQ(std::system(("pdftoppm -r 254 -png -singlefile '" + pdf.string() + "' '" + (folder_ / "page").string() + "'").c_str()), 0);
    const QImage page(QString::fromStdString((folder_ / "page.png").string()));
    ASSERT_EQ(page.width(), 2100);
    ASSERT_NEAR(page.height(), 2970, 1);

    // Box of the dark pixels left of the data (x < 120 mm) and above the reference (y < 110.5 mm).
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < 1105; ++y) {
        for (int x = 0; x < 1190; ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) < 224 || qGreen(p) < 224 || qBlue(p) < 224) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_NEAR(left, 150, 1);
    EXPECT_NEAR(top, 100, 1);
    EXPECT_NEAR(right, 1149, 1);
    EXPECT_NEAR(bottom, 1099, 1);

    // Where the drawing is uniform around a pixel, the page shows exactly its colour.
    const double x0 = 708.0 / 1200 * 254, y0 = 472.0 / 1200 * 254;  // PrinterDots(15), (10) at 1200 dpi
    const double scaleX = (5433.0 - 708.0) / 1200 * 254 / 610, scaleY = (5196.0 - 472.0) / 1200 * 254 / 610;
    int compared = 0;
    for (int by = 3; by < 607; by += 7) {
        for (int bx = 3; bx < 607; bx += 7) {
            const Colour c = drawing.Pixel(bx, by);
            bool uniform = true;
            for (int dy = -2; dy <= 2 && uniform; ++dy)
                for (int dx = -2; dx <= 2 && uniform; ++dx) uniform = drawing.Pixel(bx + dx, by + dy) == c;
            if (!uniform) continue;
            const QRgb p = page.pixel(static_cast<int>(x0 + (bx + 0.5) * scaleX), static_cast<int>(y0 + (by + 0.5) * scaleY));
            EXPECT_EQ(p & 0xFFFFFFu, c) << "bitmap pixel " << bx << ", " << by;
            ++compared;
        }
    }
    EXPECT_GT(compared, 5000);
}

// A listed line is cut to what can start on the paper before it is laid out: a line of a
// megabyte took 0.65 s, one of 100 MB 43 s and 4.2 GB.
TEST(SheetListing, CutsEachLineToWhatItsColumnCanShow) {
    ProgramData data;
    data.SetOwnProgramLines({std::string(1'000'000, 'X'), "G92X100.Y100.", std::string(300, '\xe9')});
    const SheetTexts sheet = LayOutSheetTexts(data, "OUT");
    std::vector<std::string> listed;
    for (const SheetText& text : sheet.Texts)
        if (text.Text.find_first_of("XG\xc3") == 0) listed.push_back(text.Text);
    ASSERT_EQ(listed.size(), 3u);
    // The first column's text starts 23 mm from the paper's left edge, 187 mm from its right.
    EXPECT_EQ(listed[0], std::string(188, 'X'));
    EXPECT_EQ(listed[1], "G92X100.Y100.");
    std::string accents;
    for (int k = 0; k < 188; ++k) accents += "\xc3\xa9";
    EXPECT_EQ(listed[2], accents);
}

}  // namespace
}  // namespace tolescope::cli
