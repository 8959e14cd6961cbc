// A window's picture against the CPU reference of the aurora, through the
// match_screenshot tool.
#pragma once

#include <map>
#include <string>

// The figures of match_screenshot (name=value) for a binary PPM against the
// reference at some time between 0 and `latest` seconds; `options` are
// added to its command line. Empty when the tool gave nothing.
std::map<std::string, double> matchReference(const std::string& ppm, double latest, const std::string& options = "");

// The figures as one line, for failure messages.
std::string describe(const std::map<std::string, double>& figures);
