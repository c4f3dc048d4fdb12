// Hands a benchmark's figures to the table that `make bench` prints. A figure beyond its limit is marked there.
#pragma once

#include <functional>
#include <string_view>

namespace ovra::bench {

// ReportAtMost("Audio: open a local file", milliseconds, 10, "ms"). The texts are UTF-8.
void ReportAtMost(std::string_view name, double measured, double limit, std::string_view unit);
void ReportAtLeast(std::string_view name, double measured, double limit, std::string_view unit);

// A figure that has no limit, such as the reference that another is compared with.
void Report(std::string_view name, double measured, std::string_view unit);

// The shortest of several runs, which is the one that the rest of the machine disturbed least.
double BestSeconds(int runs, const std::function<void()>& work);

} // namespace ovra::bench
