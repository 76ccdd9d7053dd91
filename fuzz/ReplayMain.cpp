// Replays the inputs of the fuzzing corpus through the same entry point, without libFuzzer, so that every build with
// tests checks them: `./check` runs this over fuzz/corpus. `fuzz_replay --readers` lists the readers by the first byte
// that chooses each, for writing an input by hand.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
std::vector<std::string> fuzzReaderNames();

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--readers") {
        const std::vector<std::string> names = fuzzReaderNames();
        for (std::size_t index = 0; index < names.size(); ++index)
            std::cout << index << " " << names[index] << "\n";
        return 0;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i]))
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                inputs.push_back(entry.path());
        else
            inputs.emplace_back(argv[i]);
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " passed, 0 failed\n";
    return inputs.empty() ? 1 : 0;
}
