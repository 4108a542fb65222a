/*
 * Sums up lists of values by their minimum, median and maximum, and tests tables of counts with
 * Pearson's chi-square. Both tests add up squared deviations from the expected counts, work out
 * the degrees of freedom and pass the two to the same tail function, which rests on the incomplete
 * gamma function. Input too small to test returns the default result, statistic 0 and p 1, which
 * reads as no evidence of a deviation. Nothing is kept between calls.
 */
#include "game/lab/lab_stats.hpp"

#include <algorithm>
#include <cmath>

namespace game::lab {

namespace {

// Regularised upper incomplete gamma Q(a, x): the series below a + 1, Lentz's continued
// fraction above it.
double UpperGamma(double a, double x) {
    if (x <= 0.0) return 1.0;
    // The prefix is computed in logarithms because the power and the gamma function overflow a
    // double for large arguments, although their quotient does not.
    const double logPrefix = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1.0) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000; ++n) {
            term *= x / (a + n);
            sum += term;
            if (std::fabs(term) < std::fabs(sum) * 1e-15) break;
        }
        // The series gives the lower part, so the upper tail is its complement; the continued
        // fraction below gives the upper tail directly and keeps its precision when it is tiny.
        return 1.0 - sum * std::exp(logPrefix);
    }
    // Stands in for a denominator that comes out as zero, so the recurrence can go on without
    // dividing by zero.
    constexpr double kTiny = 1e-300;
    double b = x + 1.0 - a, c = 1.0 / kTiny, d = 1.0 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < 1e-15) break;
    }
    return std::exp(logPrefix) * h;
}

}  // namespace

Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    const size_t n = values.size();
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3.
    s.median = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    return s;
}

double ChiSquareUpperTail(double x, int dof) { return UpperGamma(0.5 * dof, 0.5 * x); }

// Counts of 10, 20 and 30 expect 20 each, so the statistic is 5 + 0 + 5 = 10 with 2 degrees of
// freedom and p about 0.0067.
ChiSquare ChiSquareUniform(const std::vector<int>& counts) {
    ChiSquare result;
    double total = 0.0;
    for (int c : counts) total += c;
    if (counts.size() < 2 || total <= 0.0) return result;
    const double expected = total / static_cast<double>(counts.size());
    for (int c : counts) result.statistic += (c - expected) * (c - expected) / expected;
    result.degreesOfFreedom = static_cast<int>(counts.size()) - 1;
    result.p = ChiSquareUpperTail(result.statistic, result.degreesOfFreedom);
    return result;
}

ChiSquare ChiSquareIndependence(const std::vector<std::vector<int>>& table) {
    ChiSquare result;
    if (table.empty()) return result;
    const size_t columns = table.front().size();
    std::vector<double> rowSum(table.size(), 0.0), columnSum(columns, 0.0);
    double total = 0.0;
    for (size_t r = 0; r < table.size(); ++r)
        for (size_t c = 0; c < columns && c < table[r].size(); ++c) {
            rowSum[r] += table[r][c];
            columnSum[c] += table[r][c];
            total += table[r][c];
        }
    // Empty rows and columns must not count towards the degrees of freedom, and the loop below
    // skips them because their expected count of zero would be a divisor.
    const auto used = [](const std::vector<double>& sums) {
        return static_cast<int>(std::count_if(sums.begin(), sums.end(), [](double v) { return v > 0.0; }));
    };
    const int rows = used(rowSum), cols = used(columnSum);
    if (rows < 2 || cols < 2) return result;
    for (size_t r = 0; r < table.size(); ++r) {
        if (rowSum[r] <= 0.0) continue;
        for (size_t c = 0; c < columns; ++c) {
            if (columnSum[c] <= 0.0) continue;
            // For rows 10, 20 and 20, 10 each cell expects 30 * 30 / 60 = 15; the four cells add
            // 25 / 15 each, about 6.67, with 1 degree of freedom.
            const double expected = rowSum[r] * columnSum[c] / total;
            const double observed = c < table[r].size() ? table[r][c] : 0.0;
            result.statistic += (observed - expected) * (observed - expected) / expected;
        }
    }
    result.degreesOfFreedom = (rows - 1) * (cols - 1);
    result.p = ChiSquareUpperTail(result.statistic, result.degreesOfFreedom);
    return result;
}

}  // namespace game::lab
