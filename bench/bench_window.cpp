// The drawing area as a user meets it: a wheel step sent to the window's paint box on a program
// of 10^5 hits, until the box has painted the new picture; and a pick (the hit under a point)
// in a program of 10^6 hits, through the index the window picks with.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QWheelEvent>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_context.h"
#include "interpreter/interpreter.h"

#if TOLESCOPE_BENCH_WINDOW
#include <QRadioButton>

#include "ui/perfoview.h"
#include "ui/pick_index.h"
#include "ui/up_down.h"
#endif

namespace tolescope::bench {

namespace {

#if TOLESCOPE_BENCH_WINDOW
void SendWheel(QWidget* widget, QPointF at, int notches) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The window opened on a generated program from the program's folder, as a user starts it
// there (it reads the extensions its file list leaves out from its start folder); the
// current folder is given back when it goes.
class WindowOnProgram {
public:
    explicit WindowOnProgram(const ProgramFile& file) : before_(QDir::currentPath()) {
        WriteFile(file.Folder, "extensions.txt", "txt\r\nbak\r\n");
        QDir::setCurrent(QString::fromStdString(file.Folder.string()));
        window_ = std::make_unique<Tperfoview>([this](const QString& text) { messages_ << text; });
        window_->show();
        QApplication::processEvents();
        opened_ = window_->ChooseFile(QString::fromStdString(file.Name)) && messages_.isEmpty();
    }
    ~WindowOnProgram() {
        window_.reset();
        QDir::setCurrent(before_);
    }
    WindowOnProgram(const WindowOnProgram&) = delete;
    WindowOnProgram& operator=(const WindowOnProgram&) = delete;

    bool OpenedCleanly() const { return opened_; }
    QString Messages() const { return messages_.join(" / "); }
    Tperfoview& Window() { return *window_; }

private:
    QString before_;
    QStringList messages_;
    std::unique_ptr<Tperfoview> window_;
    bool opened_ = false;
};

std::size_t HitsOf(const DisplayList& list) {
    std::size_t hits = 0;
    for (const DisplayItem& item : list.Items) hits += IsHitOp(item.Op);
    return hits;
}

// One notch in, one out, in turn, at points over the program's parts: each step a new zoom and
// origin. Timed from the wheel event to the box's repaint with the new picture.
void WheelStep(benchmark::State& state, BenchContext& context) {
    const ProgramFile& file = context.Inputs.ProgramOfLines(LinesForHits(context.Options.RedrawHits));
    WindowOnProgram opened(file);
    if (!opened.OpenedCleanly()) {
        context.Failed = true;
        state.SkipWithError(("the generated program did not open cleanly in the window: " + opened.Messages().toStdString()).c_str());
        return;
    }
    Tperfoview& window = opened.Window();
    QApplication::processEvents();
    PaintBox* box = window.PaintBox1;
    const std::vector<QPointF> points{{150, 450}, {300, 300}, {450, 150}, {200, 250}};
    std::vector<double> samples;
    std::size_t step = 0;
    for (auto _ : state) {
        const QPointF at = points[(step / 2) % points.size()];
        const int notches = step % 2 == 0 ? 1 : -1;
        ++step;
        const long double scale = window.session.Drawing.View.ViewScale;
        const auto start = std::chrono::steady_clock::now();
        SendWheel(box, at, notches);
        box->repaint();
        const double seconds = SecondsSince(start);
        if (window.session.Drawing.View.ViewScale == scale) {
            context.Failed = true;
            state.SkipWithError("the wheel step did not change the zoom");
            break;
        }
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const std::size_t hits = HitsOf(window.session.Drawing.List);
    state.counters["hits"] = static_cast<double>(hits);
    context.Figures["wheel_step_100k_ms"] = {Median(samples) * 1e3, "ms",
        "a wheel notch sent to the window's paint box, zoom 10 <-> 12 about four points, until the box repainted, " +
            std::to_string(hits) + " hits, median"};
}

// Step mode: a step to the middle block (not timed), then a wheel notch, timed as WheelStep;
// `rerun` drops the full drawing set aside by the step first, so that the window runs the
// program again, as it did before it kept the drawing.
void WheelAfterStep(benchmark::State& state, BenchContext& context, bool rerun) {
    const ProgramFile& file = context.Inputs.ProgramOfLines(LinesForHits(context.Options.RedrawHits));
    WindowOnProgram opened(file);
    if (!opened.OpenedCleanly()) {
        context.Failed = true;
        state.SkipWithError(("the generated program did not open cleanly in the window: " + opened.Messages().toStdString()).c_str());
        return;
    }
    Tperfoview& window = opened.Window();
    window.rb_ed->click();
    QApplication::processEvents();
    const auto middle = static_cast<int>(window.session.Program.DecodedProgram.size() / 2);
    PaintBox* box = window.PaintBox1;
    std::vector<double> samples;
    std::size_t step = 0;
    for (auto _ : state) {
        window.UpDown3->SetPosition(middle + static_cast<int>(step % 2));
        window.UpDown3Click();
        if (rerun) DropSetAsideDrawing(window.session);
        QApplication::processEvents();
        const int notches = step % 2 == 0 ? 1 : -1;
        ++step;
        const std::uint64_t runs = window.session.RunsRecorded;
        const auto start = std::chrono::steady_clock::now();
        SendWheel(box, QPointF(300, 300), notches);
        box->repaint();
        const double seconds = SecondsSince(start);
        if ((window.session.RunsRecorded != runs) != rerun) {
            context.Failed = true;
            state.SkipWithError("the view change after the step did not do what was measured");
            break;
        }
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const std::string name = rerun ? "wheel_after_step_rerun_100k_ms" : "wheel_after_step_100k_ms";
    context.Figures[name] = {Median(samples) * 1e3, "ms",
        rerun ? "the same with the program run again (the window's step mode before it kept the full drawing), median"
              : "a step to the middle block (not timed), then a wheel notch sent to the paint box, until it repainted: "
                "the full drawing put back and painted, median"};
}

// Points spread over the drawing's box by a fixed sequence: about half fall on a hit.
std::vector<QPointF> PickPoints(const PickBox& box, std::size_t count) {
    std::vector<QPointF> points;
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (std::size_t k = 0; k < count; ++k)
        points.emplace_back(box.MinX + (box.MaxX - box.MinX) * next(), box.MinY + (box.MaxY - box.MinY) * next());
    return points;
}

void Pick(benchmark::State& state, BenchContext& context) {
    const ProgramFile& file = context.Inputs.ProgramOfLines(LinesForHits(context.Options.PickHits));
    auto session = std::make_unique<Session>();
    LoadSequenceOutcome outcome;
    RunLoadSequence(*session, file.Name, file.Folder, outcome);
    if (!outcome.Loaded) {
        context.Failed = true;
        state.SkipWithError("the generated program did not load");
        return;
    }
    PickIndex index;
    const auto built = std::chrono::steady_clock::now();
    index.Build(session->Drawing.List);
    const double buildSeconds = SecondsSince(built);
    const std::vector<QPointF> points = PickPoints(index.Bounds(), 4096);
    // The window's reach for an origin marker's arm at zoom 10: 2 pixels.
    constexpr double kArmReach = 2;
    std::vector<double> samples;
    std::size_t next = 0;
    std::size_t onHit = 0;
    double slowest = 0;
    for (auto _ : state) {
        const QPointF at = points[next++ % points.size()];
        const auto start = std::chrono::steady_clock::now();
        const std::int32_t picked = index.Pick(at.x(), at.y(), kArmReach);
        const double seconds = SecondsSince(start);
        benchmark::DoNotOptimize(picked);
        onHit += picked >= 0;
        samples.push_back(seconds);
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    const std::size_t hits = HitsOf(session->Drawing.List);
    state.counters["hits"] = static_cast<double>(hits);
    context.Figures["pick_1m_us"] = {Median(samples) * 1e6, "us",
        "PickIndex::Pick at points over the drawing, " + std::to_string(hits) + " hits, " +
            std::to_string(onHit * 100 / std::max<std::size_t>(samples.size(), 1)) + " % on a hit, median"};
    char note[160];
    std::snprintf(note, sizeof note, "pick at %zu hits: slowest of %zu picks %.1f us; PickIndex::Build %.1f ms (once per run)",
                  hits, samples.size(), slowest * 1e6, buildSeconds * 1e3);
    context.Notes.push_back(note);
}
#endif

}  // namespace

void RegisterWindowBenchmarks(BenchContext& context) {
#if TOLESCOPE_BENCH_WINDOW
    benchmark::RegisterBenchmark("wheel_step", [&context](benchmark::State& s) { WheelStep(s, context); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 2 : 40);
    for (const bool rerun : {false, true}) {
        benchmark::RegisterBenchmark(rerun ? "wheel_after_step_rerun" : "wheel_after_step",
                                     [&context, rerun](benchmark::State& s) { WheelAfterStep(s, context, rerun); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(context.Options.Smoke ? 2 : 30);
    }
    benchmark::RegisterBenchmark("pick", [&context](benchmark::State& s) { Pick(s, context); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(context.Options.Smoke ? 16 : 4096);
#else
    (void)context;
#endif
}

}  // namespace tolescope::bench
