// corpus_report --show ID...: runs those rows and prints what each shows.
// corpus_report [file]: runs every row of the corpus, prints how many pass
// per table and family, and writes the rows that fail in the format of
// known_failures.tsv (to `file`, or to standard output), each with the
// reason the list gives it now or, for a new failure, what the judge saw.
// Rows of the list that pass now are named. For the lead, after merging
// mends: the regenerated list replaces known_failures.tsv.
// corpus_report --dump FILE [file]: the same, and writes what every row
// shows to FILE, one row a line, to set a build's answers beside another's.
#include <QApplication>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "corpus/corpus.h"
#include "corpus/routes.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--show") {
        const std::set<std::string> ids(argv + 2, argv + argc);
        for (const std::string& file : corpus::Files())
            for (const corpus::Row& row : corpus::LoadTable(file).rows)
                if (ids.count(row["id"])) {
                    const corpus::Outcome o = corpus::RunRow(file, row);
                    std::cout << (o.verdict.pass ? "pass " : "FAIL ") << corpus::Describe(row, o) << "\n";
                }
        return 0;
    }
    std::ofstream dump;
    if (argc > 2 && std::string(argv[1]) == "--dump") {
        dump.open(argv[2]);
        argv += 2;
        argc -= 2;
    }
    const std::map<std::string, std::string> known = corpus::KnownFailures();
    std::string failing = "id\treason\n";
    int allRows = 0, allPass = 0;
    std::set<std::string> seen;
    for (const std::string& file : corpus::Files()) {
        const corpus::Table& table = corpus::LoadTable(file);
        std::map<std::string, std::pair<int, int>> families;  // rows, pass
        int pass = 0;
        for (const corpus::Row& row : table.rows) {
            const corpus::Outcome o = corpus::RunRow(file, row);
            seen.insert(o.id);
            if (dump.is_open()) {
                std::string shown = corpus::Describe(row, o);
                for (char& c : shown)
                    if (c == '\n') c = ' ';
                dump << shown << "\n";
            }
            auto& f = families[o.family];
            ++f.first;
            const auto listed = known.find(o.id);
            if (o.verdict.pass) {
                ++f.second;
                ++pass;
                if (listed != known.end()) std::cerr << "passes now: " << o.id << " (" << listed->second << ")\n";
                continue;
            }
            std::string reason = listed != known.end() ? listed->second : o.verdict.why;
            for (char& c : reason)
                if (c == '\t' || c == '\n') c = ' ';
            failing += o.id + "\t" + reason + "\n";
            if (listed == known.end()) std::cerr << "new failure: " << corpus::Describe(row, o) << "\n";
        }
        std::cout << "### " << file << ": " << pass << " of " << table.rows.size() << " rows pass\n";
        for (const auto& [family, n] : families)
            std::cout << "  " << family << "\t" << n.first << "\t" << n.second
                      << (n.second < n.first ? "\t(" + std::to_string(n.first - n.second) + " fail)" : "") << "\n";
        allRows += static_cast<int>(table.rows.size());
        allPass += pass;
    }
    for (const auto& [id, reason] : known)
        if (!seen.count(id)) std::cerr << "listed but in no table: " << id << " (" << reason << ")\n";
    std::cout << "all: " << allPass << " of " << allRows << " rows pass, " << allRows - allPass << " fail\n";
    if (argc > 1) {
        std::ofstream(argv[1]) << failing;
    } else {
        std::cout << failing;
    }
    return 0;
}
