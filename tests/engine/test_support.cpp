/*
 * Builds generators whose output is known in advance, counts the draws a test consumed, and gives
 * each test a directory of its own. scriptedGenerator runs the wanted outputs backwards through
 * the tempering and loads them as raw state, filling the rest with marked indexes that drawsTaken
 * reads back. drawsSinceSeed counts by replaying an ordinary seed instead. Failed checks here are
 * reported to the running test without stopping it.
 */
#include "test_support.h"

#include <atomic>
#include <sstream>

namespace zelmar::test {
namespace {

// Inverse of the MT19937 output tempering.
std::uint32_t untemper(std::uint32_t y) {
    y ^= y >> 18;
    // The mask has no bit below 17, so the 17 low bits that the shift reads are still the original
    // ones and one pass undoes the step.
    y ^= (y << 15) & 0xEFC60000u;
    std::uint32_t x = y;
    // Bits 0 to 6 are right from the start and each pass settles 7 more, so all 32 need at least
    // four passes.
    for (int i = 0; i < 5; ++i) {
        x = y ^ ((x << 7) & 0x9D2C5680u);
    }
    y = x;
    for (int i = 0; i < 3; ++i) {
        x = y ^ (x >> 11);
    }
    return x;
}

}  // namespace

void RecordingOutput::openOutputFile() {
    filesAtOpen.push_back(readFile(file()));
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

MT19937 scriptedGenerator(const std::vector<std::uint32_t>& draws) {
    std::array<std::uint32_t, MT19937::kStateWords> words{};
    EXPECT_LT(draws.size(), words.size()) << "one block of scripted draws at most";
    std::size_t i = 0;
    for (const std::uint32_t value : draws) {
        // The check above does not end the function; this stop keeps the write in bounds and
        // leaves the last word for a marker.
        if (i == words.size() - 1) {
            break;
        }
        words[i++] = untemper(value);
    }
    for (; i < words.size(); ++i) {
        words[i] = untemper(kMarker + static_cast<std::uint32_t>(i));
    }
    MT19937 random;
    random.seedState(words);
    return random;
}

std::uint32_t drawsTaken(MT19937& random) {
    // After exactly two scripted draws the next is kMarker + 2, giving 2; while scripted draws
    // remain the result is no count.
    return random.draw() - kMarker;
}

std::size_t drawsSinceSeed(std::uint32_t seed, MT19937 random) {
    const std::uint32_t next = random.draw();
    MT19937 reference(seed);
    for (std::size_t taken = 0; taken < 10'000'000; ++taken) {
        if (reference.draw() == next) {
            return taken;
        }
    }
    ADD_FAILURE() << "the generator is not on the sequence of seed " << seed;
    return 0;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end in CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void InFreshDirectory::SetUp() {
    static std::atomic<unsigned> counter{0};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ostringstream name;
    name << "zelmar-" << info->test_suite_name() << '-' << info->name() << '-'
         << std::chrono::steady_clock::now().time_since_epoch().count() << '-' << counter++;
    std::string safe = name.str();
    // Parameterized test names contain slashes, which would turn the name into nested directories.
    std::replace(safe.begin(), safe.end(), '/', '_');
    previous_ = std::filesystem::current_path();
    directory_ = std::filesystem::temp_directory_path() / safe;
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
}

void InFreshDirectory::TearDown() {
    // Leave the directory first: Windows refuses to remove a process's working directory.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

}  // namespace zelmar::test
