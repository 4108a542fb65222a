/*
 * Finds a table's embedded text by its number and has ParseTable read it.
 */
#include "game/smartball/table_library.hpp"

namespace game::smartball {

namespace {

std::string FileName(int number) { return "table" + std::to_string(number); }

const TableSource* Find(int number) {
    const std::string name = FileName(number);
    for (const TableSource& s : EmbeddedTableSources())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

int TableCount() {
    // Counting stops at the first missing number: with table1, table2 and table4 the count is 2.
    int n = 0;
    while (Find(n + 1)) ++n;
    return n;
}

SmartBallTable LoadTable(int number) {
    const TableSource* source = Find(number);
    if (!source) throw TableFileError("there is no smart ball table " + std::to_string(number));
    // The suffix makes parse errors name the file the designer edits.
    return ParseTable(std::string(source->text), std::string(source->name) + ".txt");
}

}  // namespace game::smartball
