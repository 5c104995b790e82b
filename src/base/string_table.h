// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts, by id. The window, the batch mode and the converter show the same words.
#include <initializer_list>
#include <string>
#include <string_view>

namespace wayloom {

// The ids of the texts, in the order of string_table_texts.h, which holds each id with its text.
enum class TextId : int {
#define WAYLOOM_TEXT(id, text) id,
#include "base/string_table_texts.h"
#undef WAYLOOM_TEXT
};

std::u16string_view Text(TextId id);

// Replaces each "%s" or "%d" of the pattern by the next argument, in order; "%%" is a percent sign.
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);
std::u16string FormatText(TextId id, std::initializer_list<std::u16string_view> args);

std::u16string NumberText(long long value);

}  // namespace wayloom
