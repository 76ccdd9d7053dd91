#include "engine/storage/Database.h"
#include "engine/storage/Files.h"

#include <sqlite3.h>

namespace engine {

class Database::Statement {
public:
    Statement(Database& database, const char* sql) : database(database) {
        database.check(sqlite3_prepare_v2(database.connection.get(), sql, -1, &handle, nullptr));
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }

    bool step() { return database.check(sqlite3_step(handle)) == SQLITE_ROW; }

    std::string column(int index) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle, index));
        return bytes ? std::string(bytes, sqlite3_column_bytes(handle, index)) : "";
    }

    void run(const Row& row) {
        sqlite3_reset(handle);
        sqlite3_clear_bindings(handle);
        sqlite3_bind_int(handle, 1, row.secure);
        sqlite3_bind_text64(handle, 2, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (row.value)
            sqlite3_bind_blob64(handle, 3, row.value->data(), row.value->size(), SQLITE_STATIC);
        runOnce();
    }

    /// Runs it to its end and leaves it ready to run again, holding nothing.
    void runOnce() {
        sqlite3_reset(handle);
        const int result = sqlite3_step(handle);
        sqlite3_reset(handle);
        database.check(result);
    }

private:
    Database& database;
    sqlite3_stmt* handle = nullptr;
};

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
    std::error_code unknown;
    const bool made = !std::filesystem::exists(file, unknown) && !unknown;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    connection.reset(opened);
    check(result);
    // Closing leaves the log alone: it may be the only intact part of a damaged database.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Turning a new file to the log's way of writing and making its table write its first pages, for which a start
    // waited on the disk: a new file waits for none until its table is made.
    execute(made ? "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0"
                 : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0");
}

void Database::createTable() {
    execute("CREATE TABLE IF NOT EXISTS preferences (secure INTEGER, key TEXT, value BLOB, PRIMARY KEY (secure, key)) "
            "WITHOUT ROWID; PRAGMA synchronous = NORMAL");
}

std::vector<Database::Row> Database::readAll() {
    if (Statement integrity(*this, "PRAGMA integrity_check(1)"); !integrity.step() || integrity.column(0) != "ok")
        throw DatabaseError("its structure is broken", true);
    std::vector<Row> rows;
    for (Statement select(*this, "SELECT secure, key, value FROM preferences"); select.step();)
        rows.push_back({select.column(0) == "1", select.column(1), select.column(2)});
    return rows;
}

Database::~Database() = default;

Database::Statement& Database::kept(std::unique_ptr<Statement>& statement, const char* sql) {
    if (!statement)
        statement = std::make_unique<Statement>(*this, sql);
    return *statement;
}

void Database::write(const std::vector<Row>& rows) {
    // The log grows by whole pages of four kilobytes, at least one of the table and one of its index.
    std::uintmax_t bytes = 8192;
    for (const Row& row : rows)
        bytes += row.key.size() + (row.value ? row.value->size() : 0);
    if (!dataFolderHasRoomFor(bytes))
        throw DatabaseError("database or disk is full", false);
    try {
        kept(begin, "BEGIN IMMEDIATE").runOnce();
        for (const Row& row : rows)
            if (row.value)
                kept(replace, "REPLACE INTO preferences VALUES (?, ?, ?)").run(row);
            else
                kept(remove, "DELETE FROM preferences WHERE secure = ? AND key = ?").run(row);
        kept(commit, "COMMIT").runOnce();
    } catch (const DatabaseError&) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::checkpoint() {
    execute("PRAGMA wal_checkpoint(PASSIVE)");
}

std::string Database::image() {
    sqlite3_int64 size = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> bytes(sqlite3_serialize(connection.get(), "main", &size, 0),
                                                                sqlite3_free);
    if (!bytes)
        throw DatabaseError("it cannot be copied", false);
    return std::string(bytes.get(), bytes.get() + size);
}

void Database::execute(const char* sql) {
    check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr));
}

int Database::check(int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
        return result;
    // Our statements are fixed, so a plain error means that the table is gone or is not as we made it.
    const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
    throw DatabaseError(sqlite3_errmsg(connection.get()), damaged);
}

} // namespace engine
