#include "relay_server/store/sqlite_link.h"

namespace QRX::Relay {

void SqliteLink::Execute(std::string_view sql) {
    database.Execute(std::string(sql).c_str());
}

std::vector<SqlLink::Row> SqliteLink::Query(std::string_view sql,
                                            std::initializer_list<SqlValue> values) {
    auto known = statements.find(std::string(sql));
    if (known == statements.end())
        known = statements.emplace(std::string(sql), database.Prepare(sql)).first;
    engine::Statement& statement = known->second;
    // Left ready for the next time, even when a step fails, so that it holds nothing of the file.
    const struct Rewind {
        engine::Statement& statement;
        ~Rewind() { statement.Reset(); }
    } rewind{statement};
    int position = 0;
    for (const SqlValue& value : values) {
        ++position;
        std::visit([&](const auto& bound) { statement.BindOne(position, bound); }, value);
    }
    std::vector<Row> rows;
    while (statement.Step()) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < statement.ColumnCount(); ++column)
            row.push_back(statement.Text(column));
    }
    return rows;
}

}  // namespace QRX::Relay
