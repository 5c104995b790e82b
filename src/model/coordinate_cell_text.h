// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display form a plain numeric text (degrees) takes in a coordinate cell, shared by the readers,
// the table's cell writes, paste and find/replace.
#include <string>
#include <string_view>

#include "model/coordinate_text.h"

namespace wayloom {

// The display form of `numericText` for a coordinate of `kind`, in `text`; false, with `text` left
// alone, when the text gives no coordinate: missing, non-numeric or out of range. A leading number
// counts whatever follows it ("12abc" gives 12); zero must be a plain number ("0", "-0.0", not
// "abc"). `numericText` may view `text`.
bool CoordinateCellText(std::u16string_view numericText, CoordinateKind kind, const CoordinateDisplay& display,
                        std::u16string& text);

// Where a reader makes the display texts of coordinates, its storage reused from entry to entry: the
// digits of a plain decimal, or a string for the other forms.
struct CoordinateTextRoom {
    ScaledTextBuffer digits;
    std::u16string text;
};
// CoordinateCellText, the display text viewed in `room`: empty when the text gives no coordinate.
// `numericText` may view room.text.
std::u16string_view CoordinateCellText(std::u16string_view numericText, CoordinateKind kind,
                                       const CoordinateDisplay& display, CoordinateTextRoom& room);
// The same for a field of a file, its bytes taken one character each (ISO 8859-1), as the markup
// readers give it: the plain decimals files hold are read without widening them first.
std::u16string_view CoordinateCellText(std::string_view numericBytes, CoordinateKind kind,
                                       const CoordinateDisplay& display, CoordinateTextRoom& room);

}  // namespace wayloom
