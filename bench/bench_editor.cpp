// Opening the editor view on a program of many lines: the numbered lines put into the editor
// and the widget laid out and painted once (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QString>

#include <memory>

#include "bench_context.h"
#include "interpreter/interpreter.h"

#if TOLESCOPE_BENCH_WINDOW
#include "ui/perfoview.h"
#include "ui/program_lines_view.h"
#endif

namespace tolescope::bench {

namespace {

// The editor's numbered line: the number, spaces to five characters, the line.
QString NumberedLines(LineSpan lines) {
    QString text;
    // Twenty characters a line is only a growth hint. Longer lines still fit, at the price of
    // reallocations inside the timed pass.
    text.reserve(static_cast<qsizetype>(lines.size() * 20));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        QString number = QString::number(k + 1);
        text += number;
        for (qsizetype pad = number.size(); pad < 5; ++pad) text += QLatin1Char(' ');
        text += QString::fromLatin1(lines[k].data(), static_cast<qsizetype>(lines[k].size()));
        // The line break goes between lines only, since a final one would give the editor an extra
        // empty line.
        if (k + 1 < lines.size()) text += QLatin1Char('\n');
    }
    return text;
}

#if TOLESCOPE_BENCH_WINDOW
// The window's own handler: rb_edClick on a window whose session holds the program, then the
// events that lay out and paint the editor.
void EditorOpen(benchmark::State& state, BenchContext& context, std::size_t programLines, const std::string& figure) {
    // The generator is asked for the lines ahead of the program as well, so that about
    // programLines of them remain as program lines once the file is loaded.
    const ProgramFile& file = context.Inputs.ProgramOfLines(programLines + kLinesBeforeProgram);
    Tperfoview window([](const QString&) {});
    LoadSequenceOutcome outcome;
    RunLoadSequence(window.session, file.Name, file.Folder, outcome);
    // A failed load leaves before the timing loop, so no figure is stored under this name, and
    // context.Failed carries the failure to the closing table.
    if (!outcome.Loaded) {
        context.Failed = true;
        state.SkipWithError("the generated program did not load");
        return;
    }
    // The window is shown and its pending events handled before the clock starts, which keeps the
    // first showing out of the samples.
    window.show();
    QApplication::processEvents();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.rb_edClick();
        // repaint() paints at once instead of queueing a paint event, and processEvents() then
        // handles what the click posted. Both must stay before SecondsSince, or the sample would
        // miss that work.
        window.editeur->repaint();
        QApplication::processEvents();
        const double seconds = SecondsSince(start);
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double ms = Median(samples) * 1e3;
    // The count comes from the loaded session, not from the request, so the table reports what was
    // really opened. The same count decides whether the text mentions the read-only view.
    const std::size_t lines = window.session.Program.ProgramLines().size();
    state.counters["lines"] = static_cast<double>(lines);
    context.Figures[figure] = {ms, "ms",
        "Tperfoview::rb_edClick with " + std::to_string(lines) + " program lines, laid out and painted, median" +
            (lines > kLargestEditedProgram ? " (read-only view)" : "")};
}
#else
void EditorOpen(benchmark::State& state, BenchContext& context) {
    // A program of exactly EditorLines program lines.
    const ProgramFile& file = context.Inputs.ProgramOfLines(context.Options.EditorLines + kLinesBeforeProgram);
    auto session = std::make_unique<Session>();
    LoadSequenceOutcome outcome;
    RunLoadSequence(*session, file.Name, file.Folder, outcome);
    // The lines are taken once, outside the timed loop, from the session, which is kept alive
    // until the function ends.
    const LineSpan lines = session->Program.ProgramLines();

    QPlainTextEdit editor;
    QFont font("Arial", 13);
    font.setBold(true);
    editor.setFont(font);
    editor.resize(500, 610);
    editor.show();
    QApplication::processEvents();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Clearing is part of the timed pass: from the second pass on it includes dropping the
        // text of the pass before.
        editor.clear();
        editor.setPlainText(NumberedLines(lines));
        editor.repaint();
        QApplication::processEvents();
        const double seconds = SecondsSince(start);
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double ms = Median(samples) * 1e3;
    state.counters["lines"] = static_cast<double>(lines.size());
    // The name is the one the window build uses, so the closing table finds the figure in either
    // build. The description tells which of the two was measured.
    context.Figures["editor_open_100k_ms"] = {ms, "ms",
        "QPlainTextEdit filled with " + std::to_string(lines.size()) +
            " numbered lines and painted (the window is not built), median"};
}
#endif

}  // namespace

// The lambdas hold context by reference and run only later, from RunSpecifiedBenchmarks, so
// context must outlive that call. The reported time is what EditorOpen passes to SetIterationTime.
void RegisterEditorBenchmarks(BenchContext& context) {
#if TOLESCOPE_BENCH_WINDOW
    benchmark::RegisterBenchmark("editor_open", [&context](benchmark::State& s) {
        EditorOpen(s, context, context.Options.EditorLines, "editor_open_100k_ms");
    })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 7);
    // A program past the editor's bound: the read-only view of the lines in sight.
    benchmark::RegisterBenchmark("editor_open_large", [&context](benchmark::State& s) {
        EditorOpen(s, context, context.Options.LargeEditorLines, "editor_open_1m_ms");
    })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 7);
#else
    benchmark::RegisterBenchmark("editor_open", [&context](benchmark::State& s) { EditorOpen(s, context); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 7);
#endif
}

}  // namespace tolescope::bench
