// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands that rewrite one column over many rows: merging text or serial numbers into the names,
// clearing column data, clearing a coordinate column, removing address suffixes and nudging
// coordinates. Each is one undo step.
#include <functional>
#include <string>
#include <vector>

#include "table/document.h"

namespace wayloom {

// Dialog 6002: the front and end lists' choices and the enabled edit box's text.
enum class MergePart { Text, Serial, Name };
struct MergeChoice {
    MergePart front = MergePart::Text;
    MergePart end = MergePart::Name;
    std::u16string text;  // the text, or the serial's start ("01")
};
// The valid combinations: exactly one side is the name, the other a text that is not blank or a
// serial start of up to 9 digits.
bool IsValidMerge(const MergeChoice& choice);

// Dialog 6003: the four check boxes.
struct ClearChoice {
    bool leadingNumber = false;   // "Nombre/Quitar número linea"
    bool trailingNumber = false;  // "Nombre/Quitar numeración final"
    bool lng = false;
    bool lat = false;
};

// Rows a column command works on: the selected rows when some but not all are, else every row;
// never an automatic base entry.
std::vector<int> TargetRows(const Document& document);

void MergeNames(Document& document, const MergeChoice& choice);
void ClearColumnData(Document& document, const ClearChoice& choice);
void ClearCoordinateColumn(Document& document);  // the current column, Lng or Lat
void RemoveAddressSuffixes(Document& document);
// Nudges the coordinates of the selected rows (every row when none is selected) by `offset()`
// hundred-thousandths of a degree each, within the valid range.
void CorrectCoordinates(Document& document, const std::function<int()>& offset);
// -2..2, uniformly, from a generator seeded once from the clock: the command's offsets.
int RandomCoordinateOffset();

}  // namespace wayloom
