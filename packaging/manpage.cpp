// Writes the manual page from its template and the command line's option table, so that the
// page lists exactly the options that matchfix takes, as --help does.
//
//     manpage TEMPLATE OUTPUT
//
// The template's line `.\" options: synopsis` becomes the synopsis, `.\" options: list` the
// OPTIONS entries, `.\" keys: list` the entries of the keys the window takes (keyTable); a
// template without any of them is an error (exit 1).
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
    for (const desktop::OptionSpec& o : desktop::optionTable()) {
        if (o.alone) {
            alone += (alone.empty() ? "" : " \" | \" ") + roff(o.name);
        } else if (o.value.empty()) {
            out += ".RB [ " + roff(o.name) + " ]\n";
        } else {
            out += ".RB [ " + roff(o.name) + "\n.IR " + std::string(o.value) + " ]\n";
        }
    }
    if (!alone.empty()) out += ".br\n.B matchfix\n.BR " + alone + "\n";
    return out;
}

std::string list() {
    std::string out;
    for (const desktop::OptionSpec& o : desktop::optionTable()) {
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
    bool wroteSynopsis = false, wroteList = false, wroteKeys = false;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" options: synopsis") {
            page << synopsis();
            wroteSynopsis = true;
        } else if (line == ".\\\" options: list") {
            page << list();
            wroteList = true;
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
    if (!wroteSynopsis || !wroteList) {
        std::cerr << "manpage: " << argv[1] << " lacks the line .\\\" options: " << (wroteSynopsis ? "list" : "synopsis") << "\n";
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
