// tests/fuzz/StandaloneFuzzMain.cpp: runs a fuzz target without libFuzzer, over every file of the corpus
// folders (or files) named on the command line and then a fixed series of pseudo-random mutations of them.
// The series is the same on every run, so a failure found here can be repeated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr int kMutations = 3000;
constexpr std::size_t kMaxInputSize = 1 << 16;

// Bytes that matter to text formats, tried more often than others.
constexpr unsigned char kInterestingBytes[] = {0,   '\r', '\n', '\\', '"',  '[',  ']',  '-',  '@',  '=',
                                               ',', ';',  ':',  '(',  ')',  ' ',  '\t', '0',  '9',  'a',
                                               'f', 'x',  0x7F, 0x80, 0xC0, 0xD8, 0xDC, 0xEF, 0xFE, 0xFF};

/// SplitMix64: small, and the same numbers on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }

  private:
    std::uint64_t state_;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Mutate(std::string& input, const std::vector<std::string>& corpus, Random& random) {
    const std::size_t steps = 1 + random.Below(6);
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t pos = random.Below(input.size() + 1);
        switch (random.Below(8)) {
        case 0: // flip a bit
            if (!input.empty())
                input[random.Below(input.size())] ^= static_cast<char>(1u << random.Below(8));
            break;
        case 1: // replace a byte
            if (!input.empty())
                input[random.Below(input.size())] = static_cast<char>(random.Below(256));
            break;
        case 2: // insert a byte that matters
            input.insert(pos, 1,
                         static_cast<char>(kInterestingBytes[random.Below(sizeof kInterestingBytes)]));
            break;
        case 3: // erase a run
            input.erase(pos, random.Below(16) + 1);
            break;
        case 4: // repeat a run
            input.insert(pos, input.substr(pos, random.Below(64) + 1));
            break;
        case 5: // cut the end
            input.resize(pos);
            break;
        case 6: { // insert a piece of another input
            const std::string& other = corpus[random.Below(corpus.size())];
            const std::size_t from = random.Below(other.size() + 1);
            input.insert(pos, other.substr(from, random.Below(128) + 1));
            break;
        }
        default: // swap two bytes
            if (input.size() >= 2)
                std::swap(input[random.Below(input.size())], input[random.Below(input.size())]);
            break;
        }
    }
    if (input.size() > kMaxInputSize)
        input.resize(kMaxInputSize);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
        } else if (std::filesystem::is_regular_file(arg)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "no such corpus file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
        return 2;
    }
    // Directory order differs between file systems; the mutations depend on the order.
    std::sort(files.begin(), files.end());

    std::vector<std::string> corpus;
    for (const std::filesystem::path& file : files) {
        corpus.push_back(ReadFile(file));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(corpus.back().data()),
                               corpus.back().size());
    }

    Random random(0x5EED);
    for (int i = 0; i < kMutations; ++i) {
        std::string input = corpus[random.Below(corpus.size())];
        Mutate(input, corpus, random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%zu corpus files and %d mutations ran\n", corpus.size(), kMutations);
    return 0;
}
