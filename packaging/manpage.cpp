// Writes the manual page from its template and the command line's option table, so that the
// page lists exactly the options that matchfix takes, as --help does.
//
//     manpage TEMPLATE OUTPUT
//
// The template's line `.\" options: synopsis` becomes the synopsis, `.\" options: list` the
// player's options and `.\" options: testing` the testing ones, `.\" keys: list` the keys the
// window takes (keyTable); a template without any of the four is an error (exit 1).
#include "frontends/desktop/options.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// A name as roff sets it: a minus sign, not a hyphen.
std::string roff(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

std::string synopsis() {
    std::string alone;
    std::string out = ".B matchfix\n";
    bool anyTesting = false;
    for (const desktop::OptionSpec& o : desktop::optionTable()) {
        if (o.alone) {
            alone += (alone.empty() ? "" : " \" | \" ") + roff(o.name);
        } else if (o.testing) {
            anyTesting = true;
        } else if (o.value.empty()) {
            out += ".RB [ " + roff(o.name) + " ]\n";
        } else {
            out += ".RB [ " + roff(o.name) + "\n.IR " + std::string(o.value) + " ]\n";
        }
    }
    if (anyTesting) out += ".RI [ \"" + std::string(desktop::kTestingOptions) + "\" ...]\n";
    if (!alone.empty()) out += ".br\n.B matchfix\n.BR " + alone + "\n";
    return out;
}

// The entries of the player's options, or of the testing ones.
std::string list(bool testing) {
    std::string out;
    for (const desktop::OptionSpec& o : desktop::optionTable()) {
        if (o.testing != testing) continue;
        out += ".TP\n";
        if (!o.value.empty())
            out += ".BI " + roff(o.name) + " \" " + std::string(o.value) + "\"\n";
        else if (!o.alias.empty())
            out += ".BR " + roff(o.name) + " \", \" " + roff(o.alias) + "\n";
        else
            out += ".B " + roff(o.name) + "\n";
        out += std::string(o.manual) + "\n";
    }
    return out;
}

std::string keyList() {
    std::string out;
    for (const desktop::KeySpec& k : desktop::keyTable()) out += ".TP\n.B " + std::string(k.keys) + "\n" + std::string(k.does) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manpage TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "manpage: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream page;
    bool wroteSynopsis = false, wroteList = false, wroteTesting = false, wroteKeys = false;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" options: synopsis") {
            page << synopsis();
            wroteSynopsis = true;
        } else if (line == ".\\\" options: list") {
            page << list(false);
            wroteList = true;
        } else if (line == ".\\\" options: testing") {
            page << list(true);
            wroteTesting = true;
        } else if (line == ".\\\" keys: list") {
            page << keyList();
            wroteKeys = true;
        } else {
            page << line << "\n";
        }
    }
    if (!wroteKeys) {
        std::cerr << "manpage: " << argv[1] << " lacks the line .\\\" keys: list\n";
        return 1;
    }
    if (!wroteSynopsis || !wroteList || !wroteTesting) {
        std::cerr << "manpage: " << argv[1] << " lacks the line .\\\" options: "
                  << (!wroteSynopsis ? "synopsis" : !wroteList ? "list" : "testing") << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
