// Trace: the record of every drawing call and message of a run, in order.
//
// Tests of the operations assert on it (exact world values), the command-line tool prints it,
// the window uses it to find what lies under the mouse. Each record carries the Index of the
// block being executed (-1 outside a block). Only the calls made by the interpreter and the
// operations are recorded, never the calls the drawing functions make inside themselves.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/colour.h"

namespace tolescope {

enum class TraceOp : std::uint8_t { Sheet, Clamps, Round, Rect, Obround, Origin, Message };

// A million-line program leaves one or two records per line, so the kinds share storage: no
// kind uses more than five of the values, and each name below is read only for the kinds
// noted beside it. All shared members are doubles, so a slot holds the same bits whichever of
// its names wrote it.
struct TraceRecord {
    std::int32_t Block = -1;
    TraceOp Op = TraceOp::Sheet;
    Colour Fill = kWhite;    // hits: fill colour; clamps: their colour
    std::int32_t Text = -1;  // message: index into Trace::Texts
    union {
        double X = 0;   // hits and origin: absolute world centre, mm
        double Clamp1;  // sheet, clamps: mm
    };
    union {
        double Y = 0;
        double Clamp2;
    };
    union {
        double Length = 0;  // rect, obround, sheet
        double Diameter;    // round
    };
    double Width = 0;  // rect, obround, sheet
    double Angle = 0;  // rect, obround: degrees
};

struct Trace {
    bool Enabled = true;
    std::vector<TraceRecord> Records;
    // The distinct message texts, UTF-8, each kept once: a program that loops over a message
    // block repeats the same few texts millions of times within the run budget.
    std::vector<std::string> Texts;

    void Clear() {
        Records.clear();
        Texts.clear();
        textIndex_.clear();
    }
    void Add(const TraceRecord& record) {
        if (Enabled) Records.push_back(record);
    }
    void AddMessage(std::int32_t block, const std::string& text) {
        if (!Enabled) return;
        TraceRecord r;
        r.Block = block;
        r.Op = TraceOp::Message;
        r.Text = IndexOfText(text);
        Records.push_back(r);
    }
    const std::string& TextOf(const TraceRecord& r) const { return Texts.at(static_cast<std::size_t>(r.Text)); }

private:
    std::int32_t IndexOfText(const std::string& text) {
        if (!Texts.empty() && Texts.back() == text) return static_cast<std::int32_t>(Texts.size() - 1);
        const auto [entry, added] = textIndex_.try_emplace(text, static_cast<std::int32_t>(Texts.size()));
        if (added) Texts.push_back(text);
        return entry->second;
    }

    std::unordered_map<std::string, std::int32_t> textIndex_;
};

}  // namespace tolescope
