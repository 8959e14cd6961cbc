/*
 * Writes the PPM to a temporary file and runs MATCH_SCREENSHOT on it with 0 and the latest time.
 * It reads the tool's name=value words from a pipe and then removes the file; describe joins the
 * figures back into one line.
 */
#include "reference_match.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::map<std::string, double> matchReference(const std::string& ppm, double latest, const std::string& options) {
    std::string path = testing::TempDir() + "hosted_picture_XXXXXX";
    const int handle = mkstemp(path.data());
    if (handle < 0) return {};
    close(handle);
    std::ofstream(path, std::ios::binary) << ppm;
    char latestText[32];
    // Three decimals, so 2.5 is passed as 2.500.
    std::snprintf(latestText, sizeof(latestText), "%.3f", latest);
    const std::string command = std::string(MATCH_SCREENSHOT) + " " + path + " 0 " + latestText + " " + options;
    std::map<std::string, double> figures;
    if (FILE* output = popen(command.c_str(), "r")) {
        char field[128];
        while (std::fscanf(output, "%127s", field) == 1) {
            const std::string text = field;
            const std::size_t equals = text.find('=');
            // Words without '=' are skipped, and a repeated name keeps its last value.
            if (equals != std::string::npos) figures[text.substr(0, equals)] = std::stod(text.substr(equals + 1));
        }
        pclose(output);
    }
    unlink(path.c_str());
    return figures;
}

std::string describe(const std::map<std::string, double>& figures) {
    std::ostringstream text;
    for (const auto& [name, value] : figures) text << name << "=" << value << " ";
    return text.str();
}
