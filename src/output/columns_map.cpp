/*
 * Fills the map from the edges of each sheet and looks letters up in it, starting again at A for
 * every sheet.
 */
#include "output/columns_map.hpp"

VyrOutExcelColumnsMap::VyrOutExcelColumnsMap()
{
    using enum VyrOutExcelColumn;
    for (const auto& [left, right] : {std::pair{wallLeft, wallRight},
                                      {floorLeft, floorRight},
                                      {ceilingLeft, ceilingRight},
                                      {perimeterLeft, perimeterRight},
                                      {furnitureLeft, furnitureRight},
                                      {totalsLeft, totalsRight}}) {
        mLetters[left] = "A";
        char letter = 'A';
        // The edges have no column of their own: the left one shares A, and the right one ends up
        // with the last letter given. For the floor sheet, keys 18 to 29 get A to L, and
        // `floorRight` gets L too.
        for (int key = static_cast<int>(left) + 1; key < static_cast<int>(right); ++key)
            mLetters[right] = mLetters[VyrOutExcelColumn{key}] = CString(1, letter++);
    }
}

CString VyrOutExcelColumnsMap::getString(VyrOutExcelColumn key) const
{
    const auto found = mLetters.find(key);
    return found == mLetters.end() ? "Z" : found->second;
}
