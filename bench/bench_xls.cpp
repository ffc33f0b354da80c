// Workbook reader timings: the shipped translation table (goal: well under 1 ms) and a
// 20,000-row x 4-column table made at run time with ssconvert from a generated CSV in the build
// folder (goal: at least 20 times faster than python3-xlrd, bench/xlrd_bench.py, on the same file).
#include "xls/workbook.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(BRIM_SOURCE_DIR) + "/resources/traduction.xls";
const fs::path kWork = fs::path(BRIM_BINARY_DIR) / "bench_xls";
const fs::path kLarge = kWork / "large_20000x4.xls";

bool makeLarge()
{
    if (fs::exists(kLarge))
        return true;
    fs::create_directories(kWork);
    const fs::path csv = kWork / "large_20000x4.csv";
    {
        std::ofstream out(csv);
        for (int i = 0; i < 20000; ++i)
            out << "key" << i << ",English text number " << i
                << ",Texte fran\xC3\xA7"
                   "ais "
                << i << ',' << (i * 1.25) << '\n';
    }
    const std::string cmd = "ssconvert --export-type=Gnumeric_Excel:excel_biff8 '" + csv.string() + "' '"
                            + kLarge.string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && fs::exists(kLarge);
}

void readFile(benchmark::State &state, const std::string &path)
{
    size_t cells = 0;
    for (auto _ : state) {
        const xls::Sheet sheet = xls::readActiveSheet(path);
        cells = sheet.cells.size();
        benchmark::DoNotOptimize(sheet.cells.data());
    }
    state.counters["cells"] = double(cells);
}

void BM_ShippedTranslationTable(benchmark::State &state)
{
    readFile(state, kShipped);
}
void BM_Large20000x4(benchmark::State &state)
{
    readFile(state, kLarge.string());
}

BENCHMARK(BM_ShippedTranslationTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Large20000x4)->Unit(benchmark::kMillisecond);

double bestMs(const std::string &path, int repeats)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        { // freed inside the timing, as xlrd's book is when read() returns
            const xls::Sheet sheet = xls::readActiveSheet(path);
            benchmark::DoNotOptimize(sheet.cells.data());
        }
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

double xlrdMs(const std::string &path)
{
    const std::string cmd = "/usr/bin/python3 '" BRIM_SOURCE_DIR "/bench/xlrd_bench.py' '" + path + "' 5";
    FILE *pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 128> line{};
    const bool got = fgets(line.data(), int(line.size()), pipe) != nullptr;
    return pclose(pipe) == 0 && got ? std::atof(line.data()) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!makeLarge()) {
        std::fprintf(stderr, "bench_xls: cannot make %s with ssconvert\n", kLarge.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Side by side with the Python peer on the same files (best of several runs each).
    for (const std::string &path : {kShipped, kLarge.string()}) {
        const double ours = bestMs(path, 20), peer = xlrdMs(path);
        std::printf("%-40s reader %9.3f ms   xlrd %9.3f ms   xlrd/reader %.1fx\n",
                    fs::path(path).filename().c_str(), ours, peer, peer > 0 ? peer / ours : 0.0);
    }
    return 0;
}
