#pragma once
// The smart ball tables the game ships: the files of game/smartball/tables, built into the game.
// Table N is the file "tableN.txt"; a seventh table is a seventh file.
#include <string>
#include <string_view>
#include <vector>

#include "game/smartball/table_file.hpp"

namespace game::smartball {

struct TableSource {
    std::string_view name;  // the file's stem, "table1"
    std::string_view text;
};

// In the order of their names.
const std::vector<TableSource>& EmbeddedTableSources();

// How many tables there are; tables are numbered from 1.
int TableCount();
// Table `number`, read from its file; throws TableFileError when there is no such table or its
// file is faulty.
SmartBallTable LoadTable(int number);

}  // namespace game::smartball
