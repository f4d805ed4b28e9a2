// The whole pipeline of a file selection (load, clean, decode, full redraw with the trace on,
// as the window runs it) against the plain reading of the same file's lines, interleaved
// pass by pass so that their ratio holds on a noisy machine; and the same pipeline stage by
// stage, to show where the time goes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_context.h"
#include "files/decoder.h"
#include "files/loader.h"
#include "interpreter/interpreter.h"
#include "render/item_index.h"

namespace tolescope::bench {

namespace {

// The floor for "the file's lines in memory": one read of the whole file, then one string per
// line split at CR (the LF after it dropped), as any line reader must at least do.
std::vector<std::string> ReadLinesReference(const std::filesystem::path& file) {
    // The file is closed on every way out, the throws included. Binary mode keeps the CR bytes
    // that the splitting below looks for.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::fseek(in.get(), 0, SEEK_END);
    const long size = std::ftell(in.get());
    std::fseek(in.get(), 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "A\r\nB" gives "A" and "B". Two CRs in a row give an empty line, a CR at the very end adds
    // none, and an LF without a CR before it stays inside its line.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\r', start);
        // Without a further CR the last line runs to the end of the file. start then becomes size
        // + 1, which ends the loop, and the bounds test before the LF check keeps the index inside
        // the string.
        if (end == std::string::npos) end = bytes.size();
        lines.emplace_back(bytes, start, end - start);
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

// Counts the recorded hits of a run, so that PipelineVsRead can compare them with the number the
// generator expects. An empty list gives 0.
std::int64_t HitRecords(const DisplayList& trace) {
    std::int64_t hits = 0;
    for (const DisplayItem& item : trace.Items) hits += IsHitOp(item.Op);
    return hits;
}

// Counts the messages recorded in the trace. A generated program should produce none, and
// PipelineVsRead treats even one as a failure.
std::int64_t MessageRecords(const DisplayList& trace) {
    std::int64_t messages = 0;
    for (const DisplayItem& item : trace.Items) messages += item.Op == ItemOp::Message;
    return messages;
}

// Each pass times the plain reading first and the full load sequence second, so both medians come
// from the same stretch of machine load. Only the pipeline time goes to Google Benchmark; the
// reading appears as a counter and in the ratio.
void PipelineVsRead(benchmark::State& state, BenchContext& context, std::size_t lines) {
    const ProgramFile& file = context.Inputs.ProgramOfLines(lines);
    std::vector<double> pipeline;
    std::vector<double> reading;
    std::int64_t hits = 0;
    std::int64_t messages = 0;
    bool loaded = false;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The sample is taken before the block closes, so freeing the strings is not counted
            // as reading. The block also releases them before the pipeline starts.
            std::vector<std::string> text = ReadLinesReference(file.Folder / file.Name);
            benchmark::DoNotOptimize(text.data());
            reading.push_back(SecondsSince(start));
        }
        // A fresh session for each pass makes the sequence start from nothing. It is built before
        // the clock is restarted and destroyed after the time is recorded, so neither cost enters
        // the sample.
        auto session = std::make_unique<Session>();
        session->Drawing.Threads = WindowPaintingThreads();  // the window's painting
        session->Program.LoadingThreads = session->Drawing.Threads;  // and its reading and decoding
        LoadSequenceOutcome outcome;
        start = std::chrono::steady_clock::now();
        RunLoadSequence(*session, file.Name, file.Folder, outcome);
        benchmark::DoNotOptimize(session->Drawing.DrawingBitmap.Pixels().Data());
        const double seconds = SecondsSince(start);
        pipeline.push_back(seconds);
        state.SetIterationTime(seconds);
        // These are overwritten at each pass, so the checks after the loop judge the last one.
        // They are read after the time is taken and do not add to it.
        loaded = outcome.Loaded;
        hits = HitRecords(session->Drawing.List);
        messages = MessageRecords(session->Drawing.List);
    }
    const double pipelineSeconds = Median(pipeline);
    const double readSeconds = Median(reading);
    state.counters["read_ms"] = readSeconds * 1e3;
    // With medians of 0.3 s for the pipeline and 0.1 s for the reading the ratio is 3: the whole
    // selection costs three times the bare reading.
    state.counters["ratio"] = pipelineSeconds / readSeconds;
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines) / pipelineSeconds);
    if (!loaded) {
        context.Failed = true;
        state.SkipWithError("the generated program did not load");
    }
    // A fast time means nothing if the drawing is wrong, so the hit count must equal the
    // generator's exactly and no message may appear. A mismatch marks the whole run as failed and
    // leaves a note for the table.
    if (hits != file.HitCount || messages != 0) {
        // The generator counts hits by the machine's rules: the engine drew something else.
        context.Failed = true;
        context.Notes.push_back("FAILED: program of " + std::to_string(lines) + " lines drew " +
                                std::to_string(hits) + " hits (generator expects " +
                                std::to_string(file.HitCount) + ") and showed " +
                                std::to_string(messages) + " messages");
    }
    context.Notes.push_back("pipeline " + std::to_string(lines) + " lines (" + std::to_string(hits) +
                            " hits, " + std::to_string(file.ByteCount / 1024) + " KiB): " +
                            std::to_string(pipelineSeconds * 1e3) + " ms, reading " +
                            std::to_string(readSeconds * 1e3) + " ms");
    // Only the largest size fills the named figures, the smaller ones leave just a note. In a
    // smoke run the largest is 10,000 lines, whatever the figure's name says, and the description
    // gives the real count.
    if (lines == context.Options.LargestLines) {
        context.Figures["pipeline_1m_seconds"] = {pipelineSeconds, "s",
            "load+clean+decode+redraw, " + std::to_string(lines) + " lines, median"};
        context.Figures["pipeline_vs_read_ratio"] = {pipelineSeconds / readSeconds, "x",
            "pipeline / reading the lines, same passes"};
    }
}

// The load sequence cut into its steps, on the largest program.
void PipelineStages(benchmark::State& state, BenchContext& context) {
    // The steps are called here one by one in the order the data needs: the file is loaded, its
    // tools and program lines are taken out, the blocks are decoded, and then the drawing is
    // recorded and painted. The stage times are the counters; the benchmark's own time also
    // includes building the session.
    const ProgramFile& file = context.Inputs.ProgramOfLines(context.Options.LargestLines);
    std::vector<double> load, header, decode, run, redraw;
    for (auto _ : state) {
        auto session = std::make_unique<Session>();
        session->Drawing.Threads = WindowPaintingThreads();  // the window's painting
        session->Program.LoadingThreads = session->Drawing.Threads;  // and its reading and decoding
        ProgramData& data = session->Program;
        ViewChoices choices;
        auto start = std::chrono::steady_clock::now();
        LoadProgramFile(data, *session, file.Name, file.Folder, choices);
        load.push_back(SecondsSince(start));
        start = std::chrono::steady_clock::now();
        ParseToolTable(data);
        ExtractProgramLines(data);
        header.push_back(SecondsSince(start));
        start = std::chrono::steady_clock::now();
        DecodeBlocks(data, *session);
        decode.push_back(SecondsSince(start));
        // This start covers the new bitmap, the recording and the painting. The run is timed by
        // its own clock inside that span, so the two must not be added: a redraw of 50 ms with a
        // run of 30 ms leaves 20 ms for the bitmap and the painting.
        start = std::chrono::steady_clock::now();
        NewDrawingBitmap(session->Drawing.DrawingBitmap);
        // RedrawProgram in its two halves: the run recording the display list, then its painting.
        const auto runStart = std::chrono::steady_clock::now();
        RecordFullDrawing(*session);
        run.push_back(SecondsSince(runStart));
        ReplayDrawing(*session);
        redraw.push_back(SecondsSince(start));
        benchmark::DoNotOptimize(session->Drawing.DrawingBitmap.Pixels().Data());
    }
    state.counters["load_ms"] = Median(load) * 1e3;
    state.counters["tools_ms"] = Median(header) * 1e3;
    state.counters["decode_ms"] = Median(decode) * 1e3;
    state.counters["run_ms"] = Median(run) * 1e3;
    state.counters["redraw_ms"] = Median(redraw) * 1e3;
    context.Notes.push_back("stages of " + std::to_string(file.LineCount) + " lines: read+check+clean " +
                            std::to_string(Median(load) * 1e3) + " ms, tools+extract " +
                            std::to_string(Median(header) * 1e3) + " ms, decode " +
                            std::to_string(Median(decode) * 1e3) + " ms, redraw " +
                            std::to_string(Median(redraw) * 1e3) + " ms (of which the run " +
                            std::to_string(Median(run) * 1e3) + " ms)");
}

// The run (RecordFullDrawing: the display list recorded, nothing painted) and the item index's
// build over its items, on the largest program loaded and decoded afresh at each pass (untimed),
// so that the list lands in fresh memory as in the window's load.
void RunAndIndex(benchmark::State& state, BenchContext& context) {
    // Loading, decoding and the clearing away of the session happen with the timer paused. The
    // benchmark's own time therefore holds the run and both index builds, while the counters give
    // each of them apart.
    const ProgramFile& file = context.Inputs.ProgramOfLines(context.Options.LargestLines);
    std::vector<double> run, index, plainIndex;
    std::size_t items = 0;
    const std::size_t threads = WindowPaintingThreads();  // the window's painting threads
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        ViewChoices choices;
        if (!LoadAndDecode(session->Program, *session, file.Name, file.Folder, choices)) {
            context.Failed = true;
            state.SkipWithError("the generated program did not load");
            break;
        }
        NewDrawingBitmap(session->Drawing.DrawingBitmap);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        RecordFullDrawing(*session);
        run.push_back(SecondsSince(start));
        const DisplayList& list = session->Drawing.List;
        // Indexing starts at the last sheet when that position lies within this run's items,
        // otherwise at the start of the run. With RunStart 0, LastSheet 40 and 1000 items, 960
        // items are indexed; with RunStart 100 and LastSheet 40 it starts at 100.
        const std::size_t first = list.LastSheet >= list.RunStart && list.LastSheet < list.Items.size()
                                      ? list.LastSheet
                                      : list.RunStart;
        {
            // The same items are first indexed without a thread count, for the one-thread figure.
            // This index lives in its own block, so it is gone before the threaded build starts.
            ItemIndex plain;
            start = std::chrono::steady_clock::now();
            plain.Build(list, first, list.Items.size());
            plainIndex.push_back(SecondsSince(start));
        }
        start = std::chrono::steady_clock::now();
        session->Drawing.Index.Build(list, first, list.Items.size(), threads);
        index.push_back(SecondsSince(start));
        // The count must be taken before session.reset(), because list refers into the session and
        // is no longer valid after it.
        items = list.Items.size() - first;
        state.PauseTiming();
        // Freeing a large session takes time of its own, so it is done while the timer is paused
        // instead of at the end of the loop body.
        session.reset();
        state.ResumeTiming();
    }
    state.counters["run_ms"] = Median(run) * 1e3;
    state.counters["index_ms"] = Median(index) * 1e3;
    state.counters["index_1t_ms"] = Median(plainIndex) * 1e3;
    context.Notes.push_back("run and index of " + std::to_string(file.LineCount) + " lines: run " +
                            std::to_string(Median(run) * 1e3) + " ms, index build over " + std::to_string(items) +
                            " items " + std::to_string(Median(index) * 1e3) + " ms on " + std::to_string(threads) +
                            " threads, " + std::to_string(Median(plainIndex) * 1e3) + " ms on one (medians)");
}

// Load and decode without drawing: the part of a file selection before the first hit.
void LoadAndDecodeOnly(benchmark::State& state, BenchContext& context, std::size_t lines) {
    // The session is built before the clock starts and destroyed after the time is recorded, so
    // the figure is that of LoadAndDecode alone. A failed load marks the run as failed and stops
    // the passes.
    const ProgramFile& file = context.Inputs.ProgramOfLines(lines);
    for (auto _ : state) {
        auto session = std::make_unique<Session>();
        ViewChoices choices;
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = LoadAndDecode(session->Program, *session, file.Name, file.Folder, choices);
        state.SetIterationTime(SecondsSince(start));
        if (!loaded) {
            context.Failed = true;
            state.SkipWithError("the generated program did not load");
            break;
        }
    }
}

}  // namespace

void RegisterPipelineBenchmarks(BenchContext& context) {
    for (std::size_t lines : context.Options.PipelineLines) {
        // Smaller programs get three times the passes, and at least 3: with PipelineIterations 7
        // the largest runs 7 times and the others 21. A smoke run makes one pass whatever this
        // gives.
        const std::int64_t passes = lines == context.Options.LargestLines ? context.Options.PipelineIterations
                                                                          : std::max<std::int64_t>(3, context.Options.PipelineIterations * 3);
        benchmark::RegisterBenchmark(("pipeline_vs_read/" + std::to_string(lines)).c_str(),
                                     [&context, lines](benchmark::State& s) { PipelineVsRead(s, context, lines); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(context.Options.Smoke ? 1 : passes);
    }
    benchmark::RegisterBenchmark("load_and_decode", [&context](benchmark::State& s) {
        LoadAndDecodeOnly(s, context, context.Options.LargestLines);
    })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 5);
    // This one and pipeline_stages do not use manual time: neither calls SetIterationTime, and
    // they keep their separate clocks for the counters.
    benchmark::RegisterBenchmark("run_and_index", [&context](benchmark::State& s) { RunAndIndex(s, context); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 9);
    benchmark::RegisterBenchmark("pipeline_stages", [&context](benchmark::State& s) { PipelineStages(s, context); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 3);
}

}  // namespace tolescope::bench
