#pragma once
// Each table of the corpus run through the function its panel calls, with
// the panel's settings (3 decimals unless the row asks for others, the angle
// unit the row names), giving the text the student would see, judged.
#include <map>
#include <string>
#include <vector>

#include "corpus/corpus.h"

namespace corpus {

// The tables, in the order they are reported.
const std::vector<std::string>& Files();

struct Outcome {
    std::string id, family;
    Shown shown;
    std::string expect;  // the row's exact values as written
    std::map<std::string, Exact> exact;
    Rules rules;  // the route's, with the places the values were rounded to
    Verdict verdict;
};

// Runs one row of `file` (one of Files()) through its route and judges it.
Outcome RunRow(const std::string& file, const Row& row);

// What a failing row prints: id, family, input, the text shown and the
// exact value.
std::string Describe(const Row& row, const Outcome& o);

}  // namespace corpus
