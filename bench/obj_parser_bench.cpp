// obj_parser_bench: times the model parser on inputs that double in size,
// for the two paths whose cost grows with a repeated pattern: meshes closed
// one after another under one name (each takes the next free "_N" suffix),
// and one long line full of carriage returns. Linear growth shows as a time
// per unit that stays about the same from row to row.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "obj_parser.h"

namespace {

// N one-triangle meshes closed by "usemtl" lines under the name "part".
std::string meshesUnderOneName(int meshes) {
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\ng part\n";
    for (int i = 0; i < meshes; ++i) obj += "f 1 2 3\nusemtl m\n";
    return obj;
}

// A position line followed by `pairs` carriage returns, each with the
// character it erases, then one triangle.
std::string lineOfCarriageReturns(int pairs) {
    std::string obj = "v 1 2 3";
    for (int i = 0; i < pairs; ++i) obj += "\rx";
    return obj + "\nf 1 1 1\n";
}

double millisecondsToLoad(const std::string& obj) {
    ObjParser parser;
    const auto start = std::chrono::steady_clock::now();
    parser.loadModelText(obj, {});
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void timeRows(FILE* report, const char* title, const char* unit, int first, int rows,
              std::string (*makeInput)(int)) {
    std::fprintf(report, "%s\n%10s %10s %16s\n", title, unit, "ms", "us per unit");
    for (int count = first, row = 0; row < rows; count *= 2, ++row) {
        const double ms = millisecondsToLoad(makeInput(count));
        std::fprintf(report, "%10d %10.2f %16.4f\n", count, ms, ms * 1000.0 / count);
    }
}

}  // namespace

int main() {
    // The parser's progress text goes to standard output; the figures go to
    // standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    timeRows(stderr, "meshes closed under one name", "meshes", 2000, 5, meshesUnderOneName);
    timeRows(stderr, "carriage returns in one line", "pairs", 100000, 5, lineOfCarriageReturns);
    return 0;
}
