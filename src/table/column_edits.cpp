#include "table/column_edits.h"

namespace wayloom {

bool IsValidMerge(const MergeChoice& choice) { return (choice.front == MergePart::Name) != (choice.end == MergePart::Name); }

}  // namespace wayloom
