// The JSON dump of the level data (dump.h). One level per block of lines, laid out as in the
// design notes:
//
//     {"label": "matche1", "tier": "easy", "number": 1, "operator": "+",
//      "pieces": [{"instanceName": "matche1_1", "orientation": "horizontal", "home": [250, 140],
//                  "role": "fixed", "releaseResets": "self"}, ...],
//      ...
#include "tools/levelcheck/dump.h"

#include <cstdio>

namespace levelcheck {

// Goes through the bytes one by one: those with a short JSON escape get it, other control bytes
// become a six-character escape, and the rest are copied. UTF-8 text therefore passes through
// unchanged, and an empty view gives a pair of quotes.
std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // char may be signed, and then a UTF-8 byte such as 0xC3 is negative and would
                // pass for a control byte. The cast keeps it at 195, above 0x20, so it is copied.
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

namespace {

std::string position(board::Position p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// The text holds its own indentation, so a change to the layout in dumpLevel has to be matched
// here and in dumpRule.
void dumpPiece(const board::PieceRecord& p, std::ostream& out) {
    out << "{\"instanceName\": " << jsonString(p.instanceName) << ", \"orientation\": " << jsonString(board::orientationName(p.orientation))
        << ", \"home\": " << position(p.home) << ",\n             \"role\": " << jsonString(board::roleName(p.role))
        << ", \"releaseResets\": " << jsonString(board::releaseResetsName(p.releaseResets)) << "}";
}

void dumpRule(const board::CaptureRule& r, std::ostream& out) {
    out << "{\"piece\": " << jsonString(r.piece) << ", \"xLow\": " << r.xLow << ", \"xHigh\": " << r.xHigh << ", \"yLow\": " << r.yLow
        << ", \"yHigh\": " << r.yHigh << ",\n                   \"snap\": " << position(r.snap)
        << ", \"successLabel\": " << jsonString(r.successLabel) << "}";
}

void dumpLevel(const board::LevelRecord& l, std::ostream& out) {
    // op is a single character and is made into a one-character string first, because jsonString
    // takes text.
    out << "{\"label\": " << jsonString(l.label) << ", \"tier\": " << jsonString(board::tierName(l.tier)) << ", \"number\": " << l.number
        << ", \"operator\": " << jsonString(std::string(1, l.op)) << ",\n \"pieces\": [";
    // The separator goes before an element and is left out for the first, so an empty list gives
    // [] and no comma trails, which JSON forbids.
    for (std::size_t i = 0; i < l.pieces.size(); ++i) {
        if (i > 0) out << ",\n            ";
        dumpPiece(l.pieces[i], out);
    }
    out << "],\n \"captureRules\": [";
    for (std::size_t i = 0; i < l.captureRules.size(); ++i) {
        if (i > 0) out << ",\n                  ";
        dumpRule(l.captureRules[i], out);
    }
    out << "],\n \"pollChained\": " << (l.pollChained ? "true" : "false") << ",\n \"buttons\": [";
    for (std::size_t i = 0; i < l.buttons.size(); ++i)
        out << (i > 0 ? ", " : "") << "[" << jsonString(l.buttons[i].instanceName) << ", " << jsonString(l.buttons[i].target) << "]";
    out << "],\n \"setupFrame\": " << l.setupFrame << ", \"loopBackFrame\": " << l.loopBackFrame << ", \"successSequences\": [";
    for (std::size_t i = 0; i < l.successSequences.size(); ++i)
        out << (i > 0 ? ", " : "") << "[" << jsonString(l.successSequences[i].label) << ", " << l.successSequences[i].stopFrame << "]";
    out << "],\n \"shown\": " << jsonString(l.shown) << "}";
}

}  // namespace

void dump(std::span<const board::LevelRecord> levels, std::ostream& out) {
    out << "{\"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        dumpLevel(levels[i], out);
        // Here the separator follows the level, so the last one has to be found. Adding 1 to i
        // avoids size() - 1, which would wrap around for an empty catalogue.
        out << (i + 1 < levels.size() ? ",\n" : "\n");
    }
    out << "]}\n";
}

}  // namespace levelcheck
