/*
 * Prints benchmark figures as tab-separated lines and takes the best time of repeated work. The
 * reporting functions differ only in the bound they give PrintRow, which prints without judging: a
 * figure beyond its limit fails no test here.
 */
#include "Bench/Report.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <limits>

namespace ovra::bench {
namespace {

// Tools/bench picks these lines out of the output.
void PrintRow(std::string_view name, double measured, std::string_view unit, std::string_view bound, double limit)
{
    std::cout << std::setprecision(9) << "FIGURE\t" << name << '\t' << measured << '\t' << unit << '\t' << bound << '\t'
              << limit << std::endl;
}

} // namespace

void ReportAtMost(std::string_view name, double measured, double limit, std::string_view unit)
{
    PrintRow(name, measured, unit, "at most", limit);
}

void ReportAtLeast(std::string_view name, double measured, double limit, std::string_view unit)
{
    PrintRow(name, measured, unit, "at least", limit);
}

void Report(std::string_view name, double measured, std::string_view unit)
{
    // The empty bound says that there is no limit, and the 0 only fills the column.
    PrintRow(name, measured, unit, "", 0);
}

double BestSeconds(int runs, const std::function<void()>& work)
{
    // Any real time is below infinity, so the first run always replaces it. With no runs, infinity
    // is returned.
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
    }
    return best;
}

} // namespace ovra::bench
