// Rows of a list for a store that keeps only records: each row is a record
// of its own, written once; dropping rows needs no write, since the record
// that owns them says how many are its own.
#include <string>
#include <string_view>
#include <vector>

#include "platform/pref_store.h"

namespace duelboard {

std::string RowRecordName(std::string_view list, std::size_t position) {
    std::string name(list);
    name += '/';
    name += std::to_string(position);
    return name;
}

std::vector<std::string> PrefStore::ReadRows(std::string_view list, std::size_t count) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < count; ++i) {
        std::string row = GetRecord(RowRecordName(list, i));
        // A row is never empty (it holds its fields), so empty is absent.
        if (row.empty()) break;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool PrefStore::WriteRecord(std::string_view name, std::string_view value, const std::vector<RowEdit>& edits) {
    for (const RowEdit& edit : edits) {
        for (std::size_t i = 0; i < edit.append.size(); ++i) {
            SetRecord(RowRecordName(edit.list, edit.keep + i), edit.append[i]);
        }
    }
    SetRecord(name, value);
    return true;
}

}  // namespace duelboard
