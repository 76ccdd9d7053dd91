#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& message, bool damaged) : runtime_error(message), damaged(damaged) {}

    /// The file's content is at fault, rather than the disk or the folder.
    bool damaged;
};

/// One connection to the SQLite file that holds the preferences. It writes ahead to a log, so a commit does not wait
/// for the disk and a kill at any moment leaves whole transactions. Every failure throws DatabaseError.
class Database {
public:
    struct Row {
        bool secure = false;
        std::string key;
        /// Nothing removes the row.
        std::optional<std::string> value;
    };

    /// A file that is not there yet is made without waiting for the disk until its table is: a crash meanwhile can
    /// cost only a database with nothing in it.
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    ~Database();

    void createTable();
    /// Checks the whole file first.
    std::vector<Row> readAll();
    /// All or nothing.
    void write(const std::vector<Row>& rows);
    /// Moves the log into the file and waits for the disk.
    void checkpoint();
    /// The content of a file that would hold the same rows.
    std::string image();

private:
    class Statement;

    void execute(const char* sql);
    int check(int result);
    /// Prepared on first use and kept: a write comes in most frames of play, and parsing its SQL each time would cost
    /// more than the write.
    Statement& kept(std::unique_ptr<Statement>& statement, const char* sql);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    std::unique_ptr<Statement> begin, commit, replace, remove;
};

} // namespace engine
