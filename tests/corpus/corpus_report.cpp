// corpus_report --show ID...: runs those rows and prints what each shows.
// corpus_report [file]: runs every row of the corpus, prints how many pass
// per table and family, and writes the rows that fail in the format of
// known_failures.tsv (to `file`, or to standard output), each with the
// reason the list gives it now or, for a new failure, what the judge saw.
// Rows of the list that pass now are named. For the lead, after merging
// mends: the regenerated list replaces known_failures.tsv.
// corpus_report --dump FILE [file]: the same, and writes to FILE what every
// row shows, one line a row: id, a tab, "box: " for a box, and the text with
// its line breaks and tabs written \r, \n and \t. Two dumps compare a
// change that must change no answer.
// corpus_report --ratchet [file]: the same, and rewrites each table's record
// (data/<table>.ratchet.tsv) from what the program shows now, printing every
// entry that changes: new rows, and entries raised or LOWERED. A lowered
// entry fails the test until the record is rewritten; it goes in the same
// commit as the change, with the reason the recorded digit did not hold.
#include <QApplication>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "corpus/corpus.h"
#include "corpus/relations.h"
#include "corpus/routes.h"

namespace {

// --images [file [table.tsv... relation...]]: every image of every row
// (relations.h), or of the tables and relations named, run and judged;
// per table and relation the images, how many pass and the CPU time, the
// rows each relation skipped and why, and the failing images in the format
// of known_failures.tsv.
int Images(int argc, char** argv) {
    const std::map<std::string, std::string> known = corpus::KnownFailures();
    std::string failing = "id\treason\n";
    std::set<std::string> tables, relations;
    for (int i = 1; i < argc; ++i) (std::string(argv[i]).ends_with(".tsv") ? tables : relations).insert(argv[i]);
    for (const std::string& file : corpus::Files()) {
        if (!tables.empty() && !tables.count(file)) continue;
        corpus::Images images = corpus::ImagesOf(file);
        if (!relations.empty())
            std::erase_if(images.images, [&](const corpus::Image& image) {
                return !relations.count(image.id.substr(image.id.find('~') + 1));
            });
        std::map<std::string, std::pair<int, int>> relations;  // images, pass
        std::map<std::string, double> seconds;
        for (const corpus::Image& image : images.images) {
            const std::string relation = image.id.substr(image.id.find('~') + 1);
            const std::clock_t start = std::clock();
            const corpus::Outcome o = corpus::RunRow(file, image.row);
            seconds[relation] += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            auto& r = relations[relation];
            ++r.first;
            const auto listed = known.find(image.id);
            if (o.verdict.pass) {
                ++r.second;
                if (listed != known.end()) std::cerr << "passes now: " << image.id << "\n";
                continue;
            }
            std::string reason = listed != known.end() ? listed->second : o.verdict.why;
            for (char& c : reason)
                if (c == '\t' || c == '\n') c = ' ';
            failing += image.id + "\t" + reason + "\n";
            if (listed == known.end())
                std::cerr << "new failure: " << image.id << " " << corpus::Describe(image.row, o) << "\n";
        }
        std::cout << "### " << file << ": " << images.images.size() << " images\n";
        for (const auto& [relation, n] : relations)
            std::cout << "  " << relation << "\t" << n.first << "\t" << n.second << " pass\t" << seconds[relation]
                      << " s\n";
        for (const auto& [why, n] : images.skipped) std::cout << "  skipped " << why << "\t" << n << "\n";
    }
    if (argc > 0)
        std::ofstream(argv[0]) << failing;
    else
        std::cout << failing;
    return 0;
}

}  // namespace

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
    if (argc > 1 && std::string(argv[1]) == "--images") return Images(argc - 2, argv + 2);
    std::ofstream dump;
    if (argc > 2 && std::string(argv[1]) == "--dump") {
        dump.open(argv[2], std::ios::binary);
        argv += 2;
        argc -= 2;
    }
    const bool ratchet = argc > 1 && std::string(argv[1]) == "--ratchet";
    if (ratchet) {
        ++argv;
        --argc;
    }
    int lowered = 0, raised = 0, added = 0;
    const std::map<std::string, std::string> known = corpus::KnownFailures();
    std::string failing = "id\treason\n";
    int allRows = 0, allPass = 0;
    std::set<std::string> seen;
    for (const std::string& file : corpus::Files()) {
        const corpus::Table& table = corpus::LoadTable(file);
        std::map<std::string, std::pair<int, int>> families;  // rows, pass
        int pass = 0;
        const std::map<std::string, corpus::Record> before = corpus::LoadRecords(file);
        std::vector<std::pair<std::string, corpus::Record>> records;
        for (const corpus::Row& row : table.rows) {
            const corpus::Outcome o = corpus::RunRow(file, row);
            seen.insert(o.id);
            if (ratchet) {
                const auto old = before.find(o.id);
                records.emplace_back(
                    o.id, corpus::RecordOf(o.shown, o.exact, o.rules, old == before.end() ? nullptr : &old->second));
                if (old == before.end()) {
                    ++added;
                    std::cout << "new      " << o.id << "\t"
                              << (records.back().second.answered ? "answered" : "refused") << "\t"
                              << corpus::PlacesText(records.back().second) << "\n";
                } else {
                    for (const std::string& change : corpus::RecordChanges(old->second, records.back().second)) {
                        const bool down = change.starts_with("LOWERED");
                        (down ? lowered : raised) += 1;
                        std::cout << change.substr(0, change.find(' '))
                                  << std::string(9 - std::min<size_t>(8, change.find(' ')), ' ') << o.id << "\t"
                                  << change.substr(change.find(' ') + 1) << "\n";
                    }
                }
            }
            if (dump.is_open()) {
                dump << o.id << '\t' << (o.shown.box ? "box: " : "");
                for (const char c : o.shown.text)
                    dump << (c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c));
                dump << '\n';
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
        if (ratchet) corpus::WriteRecords(file, records);
        allRows += static_cast<int>(table.rows.size());
        allPass += pass;
    }
    for (const auto& [id, reason] : known)
        if (!seen.count(id)) std::cerr << "listed but in no table: " << id << " (" << reason << ")\n";
    if (ratchet)
        std::cout << "records: " << added << " new rows, " << raised << " entries raised, " << lowered << " LOWERED\n";
    std::cout << "all: " << allPass << " of " << allRows << " rows pass, " << allRows - allPass << " fail\n";
    if (argc > 1) {
        std::ofstream(argv[1]) << failing;
    } else {
        std::cout << failing;
    }
    return 0;
}
