// The levelcheck command (cli.h).
#include "tools/levelcheck/cli.h"

#include "levels/catalogue.h"
#include "tools/levelcheck/alternatives.h"
#include "tools/levelcheck/checks.h"
#include "tools/levelcheck/dump.h"
#include "tools/levelcheck/figures.h"

namespace levelcheck {

namespace {

// Adjacent literals join into one string with a line end in each, so run can print it as it
// stands: on out when help is asked for, on err after an unknown option.
constexpr const char* kUsage =
    "usage: levelcheck [--dump | --alternatives]\n"
    "  (no option)     read every level as equations, check its data, and print the figures of each tier\n"
    "  --dump          print every level's data as one JSON document\n"
    "  --alternatives  list every single-match move that makes a level's equation true, and whether it is accepted\n";

}  // namespace

// Prints in three stages, the levels, the figures of the tiers and those of the catalogue, and
// keeps two separate tallies: failed checks and differing figures. Status 0 needs both at zero, so
// levels that pass their checks can still end in 1 through a figure.
int checkAndSummarise(std::span<const board::LevelRecord> levels, std::ostream& out) {
    int failures = 0;
    int withContent = 0;
    int failing = 0;
    for (const LevelResult& result : checkAll(levels)) {
        out << levelLine(result) << '\n';
        for (const Failure& f : result.failures) out << "  " << f.line() << '\n';
        failures += static_cast<int>(result.failures.size());
        withContent += result.hasContent ? 1 : 0;
        failing += result.ok() ? 0 : 1;
    }
    out << '\n';
    // A tier whose levels all hold content must meet every figure it states; so must the
    // catalogue. A tier with an empty level has failed on that level already: its figures are
    // printed, not compared.
    int differing = 0;
    const auto countDiffering = [&](const std::vector<Figure>& figures) {
        for (const Figure& f : figures) differing += f.differs() ? 1 : 0;
    };
    for (board::Tier tier : {board::Tier::Easy, board::Tier::Medium, board::Tier::Hard}) {
        const TierSummary summary = summarise(tier, levels);
        printSummary(summary, out);
        if (summary.levelsWithContent == levels::kLevelsPerTier) {
            countDiffering(summary.figures);
            countDiffering(summary.levels);
        }
        out << '\n';
    }
    const int total = static_cast<int>(levels.size());
    const std::vector<Figure> catalogue = catalogueFigures(levels);
    out << "all tiers:\n";
    for (const Figure& f : catalogue) out << "  " << f.line() << '\n';
    // Catalogue figures span the tiers, so one empty level anywhere leaves them uncompared: with
    // 59 of 60 levels filled they are printed and add nothing to differing.
    if (withContent == total) countDiffering(catalogue);
    out << '\n';

    out << "levelcheck: ";
    out << total << " levels";
    if (withContent < total) out << ", " << total - withContent << " with no content";
    out << "; ";
    if (failures == 0 && differing == 0) {
        out << "all pass\n";
        return 0;
    }
    // When both tallies are above zero both parts are printed with a semicolon between them: "3
    // failures in 2 levels; 1 figure differs ...".
    if (failures > 0) out << failures << (failures == 1 ? " failure" : " failures") << " in " << failing << (failing == 1 ? " level" : " levels");
    if (failures > 0 && differing > 0) out << "; ";
    if (differing > 0) out << differing << (differing == 1 ? " figure differs" : " figures differ") << " from the stated one in a tier with content on every level";
    out << '\n';
    return 1;
}

// Options stand alone: two arguments, even two known ones, match none of the branches and fall
// through to the usage text with status 2. The two listing modes return 0 whatever the data holds,
// since their output is not a verdict.
int run(std::span<const std::string> args, std::span<const board::LevelRecord> levels, std::ostream& out, std::ostream& err) {
    if (args.empty()) return checkAndSummarise(levels, out);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--dump") {
        dump(levels, out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--alternatives") {
        printAlternatives(levels, out);
        return 0;
    }
    err << "levelcheck: unknown option";
    for (const std::string& a : args) err << ' ' << a;
    err << '\n' << kUsage;
    return 2;
}

}  // namespace levelcheck
