// The book's cell array against an ordered map: after any run of additions, removals of one key
// or of a key range, copies and clearing, both hold the same cells in the same order and every
// search finds what the map finds.
#include "platform/workbook/SortedCells.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>

using velumo::SortedCells;

namespace {

struct Key
{
    int col;
    int row;
    auto operator<=>(const Key &other) const = default;
};

using Cells = SortedCells<Key, int>;
using Map = std::map<Key, int>;

void expectSame(const Cells &cells, const Map &map)
{
    ASSERT_EQ(std::distance(cells.begin(), cells.end()), std::ptrdiff_t(map.size()));
    auto it = cells.begin();
    for (const auto &[key, value] : map) {
        EXPECT_TRUE(it->first == key);
        EXPECT_EQ(it->second, value);
        ++it;
    }
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 12; ++row) {
            const auto found = cells.find({col, row});
            const auto expected = map.find({col, row});
            ASSERT_EQ(found == cells.end(), expected == map.end()) << col << "," << row;
            if (found != cells.end()) {
                EXPECT_EQ(found->second, expected->second);
            }
            EXPECT_EQ(cells.lower_bound({col, row}) - cells.begin(),
                      std::distance(map.begin(), map.lower_bound({col, row})));
        }
    }
}

TEST(SortedCells, KeepsTheCellsOfAnOrderedMapThroughEveryChange)
{
    std::mt19937 random(7);
    Cells cells;
    Map map;
    for (int step = 0; step < 600; ++step) {
        const Key key{int(random() % 4), int(random() % 12)};
        switch (random() % 8) {
        case 0:
            cells.erase(key);
            map.erase(key);
            break;
        case 1: {
            // A range of rows of one column, as a cleared area.
            const Key last{key.col, key.row + int(random() % 4)};
            cells.erase(cells.lower_bound(key), cells.upper_bound(last));
            map.erase(map.lower_bound(key), map.upper_bound(last));
            break;
        }
        case 2:
            if (step % 50 == 0) {
                cells.clear();
                map.clear();
            }
            break;
        case 3: {
            // A copy lives on by itself.
            Cells copy = cells;
            copy[key] = -1;
            cells = copy;
            map[key] = -1;
            break;
        }
        default:
            cells[key] = step;
            map[key] = step;
            break;
        }
        ASSERT_NO_FATAL_FAILURE(expectSame(cells, map)) << "step " << step;
    }
}

} // namespace
