#include "generator/list_file.h"
#include "generator/next_number.h"
#include "generator/random_source.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using belmira::NextNumber;
using belmira::NumberInputs;
using belmira::RandomSource;

// The window's initial inputs in range mode, and the widest digits mode.
const NumberInputs kRangeInputs{true, "1000", "0", 1, "1"};
const NumberInputs kDigitsInputs{false, "1000", "0", 9, "9"};

RandomSource SeededSource()
{
    RandomSource source([] { return std::uint64_t{0x1234'5678'9abc}; });
    source.Reseed();
    return source;
}

void NextNumberRange(benchmark::State& state)
{
    RandomSource source = SeededSource();
    for (auto _ : state) {
        benchmark::DoNotOptimize(NextNumber(kRangeInputs, source));
    }
}
BENCHMARK(NextNumberRange);

// What a C++ programmer would write for range mode: parse both texts, draw, format.
void StandardRange(benchmark::State& state)
{
    std::mt19937 engine(0x9abc);
    for (auto _ : state) {
        const int max = std::stoi(kRangeInputs.MaxText);
        const int min = std::stoi(kRangeInputs.MinText);
        std::uniform_int_distribution<int> distribution(min, max);
        benchmark::DoNotOptimize(std::to_string(distribution(engine)));
    }
}
BENCHMARK(StandardRange);

void NextNumberDigits(benchmark::State& state)
{
    RandomSource source = SeededSource();
    for (auto _ : state) {
        benchmark::DoNotOptimize(NextNumber(kDigitsInputs, source));
    }
}
BENCHMARK(NextNumberDigits);

// The same for digits mode: parse the digit text, take its bounds, draw, format.
void StandardDigits(benchmark::State& state)
{
    std::mt19937 engine(0x9abc);
    for (auto _ : state) {
        const int digits = std::stoi(kDigitsInputs.DigitText);
        int lower = 1;
        for (int i = 1; i < digits; ++i) {
            lower *= 10;
        }
        std::uniform_int_distribution<int> distribution(lower, lower * 10 - 1);
        benchmark::DoNotOptimize(std::to_string(distribution(engine)));
    }
}
BENCHMARK(StandardDigits);

void Draw(benchmark::State& state)
{
    RandomSource source = SeededSource();
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.Draw(1001));
    }
}
BENCHMARK(Draw);

// An export of the most entries the window allows: the numbers, then the file. The file reaches
// the disk (fsync of the file and its folder) before it replaces the old one, and that wait is
// most of the time.
void ExportList999(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "belmira-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string path = folder + "/Random Numbers.txt";
    RandomSource source = SeededSource();
    for (auto _ : state) {
        std::vector<std::string> numbers;
        for (int i = 0; i < 999; ++i) {
            numbers.push_back(NextNumber(kRangeInputs, source));
        }
        belmira::SaveNumberList(path, numbers);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ExportList999)->Unit(benchmark::kMicrosecond);

} // namespace
