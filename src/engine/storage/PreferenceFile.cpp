/*
 * Keeps two preference stores in memory, one plain and one sealed with a key, and saves their
 * changed entries as rows of one database in a locked data folder. Opening takes the lock, gets
 * the key and loads the rows, falling back to the last good copy and then to an empty database.
 * Each commit writes what changed, and after enough of them the good copy is renewed on another
 * thread. A failed write keeps its changes for a later try. Closing writes and copies a last time,
 * then empties the stores.
 */
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/base/Threads.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Seal.h"
#include "engine/values/Hash.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <future>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr double kRetrySeconds = 2;
Static<std::function<void(const std::string&)>> savingListener;
// Only commits that wrote something count towards it.
constexpr int kCommitsBetweenCopies = 200;

Preferences plainStore;
Preferences secureStore;

// Adds to the whole name and replaces no extension: "preferences.db" becomes
// "preferences.db.good".
fs::path withSuffix(fs::path file, const char* suffix) {
    return file += suffix;
}

fs::path goodCopyOf(const fs::path& file) {
    return withSuffix(file, ".good");
}

/// Keeps other instances out of a data folder. The system lets go of it when the process ends, however it ends.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        // A folder that cannot be written leaves the descriptor at -1, so it is refused at the
        // start and not at the first save.
        if (::access(folder.c_str(), W_OK) == 0)
            descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            throw std::runtime_error(fmt::format("cannot write to the data folder {}: {}", folder.string(),
                                                 error ? error.message() : std::generic_category().message(errno)));
        // Does not wait for the lock. Only EWOULDBLOCK means that another holder has it; after any
        // other failure the game goes on without a lock.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(descriptor);
            throw std::runtime_error("the game is already running on the data folder " + folder.string());
        }
    }
    // A copy would close the same descriptor twice, and the first close would let go of the lock.
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { ::close(descriptor); }

private:
    int descriptor = -1;
};

// A missing key gives nothing, and a damaged one is set aside and gives nothing. One that is there
// but cannot be read throws: taking it for missing could lead to a new key, which cannot open the
// values sealed with the old one.
std::optional<std::string> readKey(const fs::path& file) {
    const auto stored = readFile(file);
    if (!stored && fileExists(file))
        throw std::runtime_error("cannot read " + file.string());
    auto key = stored ? withoutChecksum("key", *stored) : std::nullopt;
    if (stored && (!key || key->size() != kSealKeyBytes)) {
        setAside(file);
        return std::nullopt;
    }
    return key;
}

bool storeKey(const fs::path& file, const std::string& key) {
    const std::string stored = withChecksum("key", key);
    return writeFileAtomically(file, stored, FileAccess::Secret) &&
           writeFileAtomically(goodCopyOf(file), stored, FileAccess::Secret);
}

/// The key lives in two files, each of which mends the other. A new one is written on a thread of its own, since
/// that waits for the disk: the value that it tells must have come true before anything sealed with the key is saved.
std::string loadOrMakeKey(const fs::path& file, Awaited<bool>& storing) {
    const auto main = readKey(file);
    const auto copy = readKey(goodCopyOf(file));
    if (!main && !copy) {
        std::string made = secureRandomBytes(kSealKeyBytes);
        try {
            storing = onJobThread([file, made] { return storeKey(file, made); });
        } catch (const std::system_error&) {
            // Without a thread the key is written here, and storing stays without a value to wait
            // for.
            if (!storeKey(file, made))
                throw std::runtime_error("cannot write to the data folder " + file.parent_path().string());
        }
        return made;
    }
    // Where both files hold a valid key and they differ, the main one wins and the copy is
    // overwritten below.
    const std::string key = main ? *main : *copy;
    const std::string stored = withChecksum("key", key);
    if (!main && !writeFileAtomically(file, stored, FileAccess::Secret))
        throw std::runtime_error("cannot write to the data folder " + file.parent_path().string());
    if (!main && copy)
        logWarning("Restored " + file.string() + " from its last good copy");
    // A missing copy also compares as different. Its failure to be written is let pass, since the
    // main file holds the key by now.
    if (copy != key)
        writeFileAtomically(goodCopyOf(file), stored, FileAccess::Secret);
    return key;
}

void settleAndCopy(Database& database, const fs::path& file) {
    database.checkpoint();
    const std::string copy = withChecksum("database", database.image());
    // An unchanged copy is not written again; a missing one compares as different and is made.
    if (readFile(goodCopyOf(file)) != copy)
        writeFileAtomically(goodCopyOf(file), copy);
}

} // namespace

/// Ties the two stores to the database, key and last good copies in one data folder.
class PreferenceFile {
public:
    // Members are made in the order of their declaration: the lock comes before the key, so a
    // second instance is turned away before it can make or mend key files.
    explicit PreferenceFile(const fs::path& folder)
        : sealing(onJobThread(prepareSealing)), lock(folder), file(folder / "preferences.db"),
          key(loadOrMakeKey(folder / "preferences.key", keyStored)) {
        try {
            // Up to three tries: the file as it is, the good copy, then an empty database. The
            // table is made at first only when there is no good copy. If the database has vanished
            // but its copy remains, the first try finds no table, counts as damaged and leads to
            // the copy, where making the table would have hidden the loss.
            if (!load(!fileExists(goodCopyOf(file))) && !(restoreGoodCopy() && load(false)) && !load(true))
                throw DatabaseError("it is damaged and cannot be replaced", true);
        } catch (const DatabaseError& error) {
            throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), error.what()));
        }
        renewGoodCopy();
    }

    bool commit() {
        // The order matters: no write is tried before the retry time, and the count rises only
        // after a write that saved something.
        if (clock::unscaledNow() >= nextAttempt && write() && ++commitsSinceCopy >= kCommitsBetweenCopies)
            renewGoodCopy();
        // Tells whether nothing is left unsaved, not whether this call wrote: without changes it
        // is true at once.
        return plainStore.changed.empty() && secureStore.changed.empty();
    }

    bool savingFails() const { return failing; }
    const std::string& failure() const { return reason; }

    void close() {
        // The copying thread writes the same good copy through the same draft, so it must end
        // before the last copy is made here.
        if (copying.valid())
            copying.wait();
        // Called directly, so a retry time still ahead does not hold back the last attempt.
        write();
        guarded("copying the saved data", [&] { settleAndCopy(*database, file); });
        database.reset();
    }

private:
    using Value = Preferences::Value;

    /// A type's index, then a text as it is and any other value as JSON.
    static std::string encodeValue(const Value& value) {
        const auto* text = std::get_if<std::string>(&value);
        const auto asJson = [](const auto& held) { return writeJson(Json(held)); };
        // The text "abc" is stored as "3abc" and the truth value true as "2true". The digit is the
        // place in Value's list of types, so changing that order would make saved values read as
        // another type.
        return static_cast<char>('0' + value.index()) + (text ? *text : std::visit(asJson, value));
    }

    static std::optional<Value> decodeValue(std::string_view bytes) {
        if (bytes.empty())
            return std::nullopt;
        if (bytes[0] == '3')
            return std::string(bytes.substr(1));
        const Json json = parseJson(bytes.substr(1)).value_or(Json());
        switch (bytes[0]) {
        case '0': return asInt(json);
        case '1': return asFloat(json);
        case '2': return asBool(json);
        case '4': return asInts(json);
        case '5': return asStrings(json);
        default: return std::nullopt;
        }
    }

    /// False when the database was damaged, and is now set aside.
    bool load(bool mayBeNew) {
        try {
            database.emplace(file);
            if (mayBeNew)
                database->createTable();
            fillStores(database->readAll());
            return true;
        } catch (const DatabaseError& error) {
            // A full disk or a refused permission says nothing against the content, so the file
            // stays where it is and the start fails.
            if (!error.damaged)
                throw;
        }
        // The connection must be closed before its files are renamed or removed.
        database.reset();
        std::error_code noLog;
        // The log moves along under the matching name: it may hold commits that the damaged file
        // lacks, and left here it would lie beside the next database of this name. The -shm file
        // is only an index that SQLite rebuilds.
        if (const auto place = setAside(file))
            fs::rename(withSuffix(file, "-wal"), withSuffix(*place, "-wal"), noLog);
        removeFile(withSuffix(file, "-shm"));
        return false;
    }

    void fillStores(const std::vector<Database::Row>& rows) {
        // Clears the lists of changes too, and loaded values go straight into the map, so loading
        // causes no write.
        plainStore = secureStore = {};
        for (const auto& row : rows) {
            // readAll fills in the value of each row, so it can be read without a check. The row's
            // name is passed as it was in addChanges.
            const auto bytes = row.secure ? unseal(key, row.key, *row.value) : withoutChecksum(row.key, *row.value);
            // One damaged value costs only itself: the rest of the player's progress is still good.
            if (auto value = bytes ? decodeValue(*bytes) : std::nullopt)
                (row.secure ? secureStore : plainStore).values.emplace(row.key, std::move(*value));
            else
                logWarning(fmt::format("The saved value \"{}\" failed its check and reads as absent", row.key));
        }
    }

    bool restoreGoodCopy() {
        const auto stored = readFile(goodCopyOf(file));
        const auto image = stored ? withoutChecksum("database", *stored) : std::nullopt;
        if (!image) {
            if (stored)
                setAside(goodCopyOf(file));
            logWarning("There is no good copy of " + file.string() + ": starting with no saved data");
            return false;
        }
        // Throwing ends the start here. Returning false would go on to an empty database, whose
        // copy would then replace this good one.
        if (!writeFileAtomically(file, *image))
            throw DatabaseError("its last good copy cannot be restored", false);
        logWarning("Restored " + file.string() + " from its last good copy");
        return true;
    }

    /// On a thread and a connection of its own, because it waits for the disk.
    void renewGoodCopy() {
        // A copy still under way is left to finish. The count is not reset then, so the next
        // commit that writes tries again.
        if (copying.valid() && copying.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        commitsSinceCopy = 0;
        // Takes the path by value and opens its own connection, so the thread shares no member of
        // this object.
        copying = onJobThread([file = file] {
            guarded("copying the saved data", [&] {
                Database own(file);
                settleAndCopy(own, file);
            });
        });
    }

    void addChanges(std::vector<Database::Row>& rows, const Preferences& store) const {
        const bool secure = &store == &secureStore;
        for (const std::string& name : store.changed) {
            auto& row = rows.emplace_back(secure, name);
            // A changed name that is no longer in the store keeps a row without a value, which
            // makes Database::write delete it.
            if (const auto found = store.values.find(name); found != store.values.end()) {
                const std::string bytes = encodeValue(found->second);
                row.value = secure ? seal(key, name, bytes) : withChecksum(name, bytes);
            }
        }
    }

    /// Whether the key is on the disk, written again here where the first writing failed.
    bool keyKept() {
        // Waits for the thread that is writing a new key, which holds up the first save and not
        // the start.
        if (keyStored.valid() && !keyStored.get())
            keyMissing = true;
        // Stays set until both key files are written, so each later attempt to save tries the key
        // again first.
        if (keyMissing)
            keyMissing = !storeKey(file.parent_path() / "preferences.key", key);
        return !keyMissing;
    }

    /// True when there were changes and they are now saved.
    bool write() {
        if (plainStore.changed.empty() && secureStore.changed.empty())
            return false;
        try {
            // Sealed rows saved without their key on disk could not be opened at the next start.
            if (!keyKept())
                throw std::runtime_error("cannot write its key to the data folder");
            std::vector<Database::Row> rows;
            addChanges(rows, plainStore);
            addChanges(rows, secureStore);
            database->write(rows);
        } catch (const std::runtime_error& error) {
            // After a failure at second 10, commit tries again from second 12 on.
            nextAttempt = clock::unscaledNow() + kRetrySeconds;
            reason = error.what();
            // Logs and calls the listener at the first failure of a row only, not again at each
            // retry.
            if (!std::exchange(failing, true)) {
                logError(fmt::format("Cannot save to {}: {}. Play goes on, and saving will be tried again.",
                                     file.string(), error.what()));
                if (*savingListener)
                    (*savingListener)(error.what());
            }
            return false;
        }
        // Reached only after the transaction went through. After a failure the names stay listed,
        // and the next try saves the values they have by then.
        plainStore.changed.clear();
        secureStore.changed.clear();
        reason.clear();
        if (std::exchange(failing, false))
            logWarning("Saving works again");
        return true;
    }

    /// Readies the cipher meanwhile, for the first encrypted value read or written.
    Awaited<void> sealing;
    FolderLock lock;
    fs::path file;
    /// A new key being written, made before the key that is handed to it.
    Awaited<bool> keyStored;
    std::string key;
    /// The new key failed to be written.
    bool keyMissing = false;
    std::optional<Database> database;
    Awaited<void> copying;
    int commitsSinceCopy = 0;
    double nextAttempt = 0;
    bool failing = false;
    std::string reason;
};

namespace {

std::optional<PreferenceFile> openFile;
const ResetHook reset(closePreferences);

} // namespace

// The store itself outlives opening and closing, which replace only its content, so a reference to
// it stays valid.
Preferences& prefs() {
    return plainStore;
}

Preferences& securePrefs() {
    return secureStore;
}

void openPreferences(const fs::path& folder) {
    // Saves and lets go of the folder open until now; opening the same one again would otherwise
    // meet this process's own lock.
    closePreferences();
    keepPrivate(folder);
    openFile.emplace(folder);
    // A database made just now took the usual permissions.
    keepPrivate(folder);
}

bool commitPreferences() {
    // With no folder open there is nowhere to save, and that counts as done even when the stores
    // hold changes.
    return !openFile || openFile->commit();
}

PreferencesSnapshot snapshotPreferences() {
    return {plainStore, secureStore};
}

void restorePreferences(PreferencesSnapshot snapshot) {
    plainStore = std::move(snapshot.plain);
    secureStore = std::move(snapshot.secure);
}

void onSavingFails(std::function<void(const std::string&)> listener) {
    *savingListener = std::move(listener);
}

bool savingFails() {
    return openFile && openFile->savingFails();
}

bool savingFailsForRoom() {
    // Finds the word in "database or disk is full", the message that Database::write gives when
    // the quota leaves no room.
    return savingFails() && openFile->failure().find("full") != std::string::npos;
}

void closePreferences() {
    // The last write reads the stores, so they are emptied only after it. Destroying the object
    // then releases the folder's lock.
    if (openFile)
        openFile->close();
    openFile.reset();
    plainStore = secureStore = {};
}

} // namespace engine
