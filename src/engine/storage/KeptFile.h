#pragma once

#include "engine/base/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A file rewritten whole, often, from the main thread, and written on a worker so that no frame waits for the disk.
/// Writes land in the order asked: a later content always wins over an earlier one, and whatever ends the run, the
/// file holds one of them whole. Scripted runs wait for the write as for any other worker.
class KeptFile : public Object {
public:
    explicit KeptFile(std::filesystem::path file);
    /// Writes what is still on its way before the object goes.
    ~KeptFile();

    void write(std::string content);
    /// The same, for a content that the worker makes: the function holds copies of all it reads. Of several asked for
    /// before the worker comes to them, only the latest is made.
    void write(std::function<std::string()> make);

private:
    struct Shared;

    std::filesystem::path file;
    std::shared_ptr<Shared> shared;
    std::uint64_t asked = 0;
};

} // namespace engine
