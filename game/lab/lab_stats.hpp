#pragma once
// Figures the machine labs report: order statistics of durations and Pearson's chi-square test of
// observed counts against equal shares.
#include <vector>

namespace game::lab {

struct Spread {
    double min = 0.0, median = 0.0, max = 0.0;
};
// Of an empty list: all zero.
Spread SpreadOf(std::vector<double> values);

struct ChiSquare {
    double statistic = 0.0;
    int degreesOfFreedom = 0;
    double p = 1.0;  // chance of a statistic at least this large from a fair machine
};
// Counts in k cells against the expected total / k each; needs k >= 2 and a non-zero total.
ChiSquare ChiSquareUniform(const std::vector<int>& counts);

// Pearson's test of independence on a table of counts (rows by columns, all rows the same
// length): whether the column a count falls in depends on its row. Rows and columns with no count
// at all are left out; fewer than two of either gives statistic 0, p 1.
ChiSquare ChiSquareIndependence(const std::vector<std::vector<int>>& table);

// The upper tail of the chi-square distribution: P(X >= x) for `dof` degrees of freedom.
double ChiSquareUpperTail(double x, int dof);

}  // namespace game::lab
