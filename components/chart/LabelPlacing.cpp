#include "components/chart/LabelPlacing.h"

#include <algorithm>
#include <numeric>

namespace LabelPlacing {

QList<int> thinOut(const QList<Span>& spans, double gap)
{
    QList<int> kept;
    double lastEnd = 0;
    for (int i = 0; i < spans.size(); ++i) {
        if (!kept.isEmpty() && spans[i].start < lastEnd + gap)
            continue;
        kept.append(i);
        lastEnd = spans[i].end;
    }
    return kept;
}

bool spreadApart(QList<double>& centres, double size, double low, double high)
{
    const int n = static_cast<int>(centres.size());
    if (n == 0)
        return true;
    if (n * size > high - low + 1e-9)
        return false;
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return centres[a] < centres[b]; });
    QList<double> placed(n);
    // downwards from the top, each at least one size below the one before
    for (int k = 0; k < n; ++k) {
        double c = std::max(centres[order[k]], low + size / 2);
        if (k > 0)
            c = std::max(c, placed[k - 1] + size);
        placed[k] = c;
    }
    // then back up from the bottom edge wherever the pile ran past it
    for (int k = n - 1; k >= 0; --k) {
        double limit = high - size / 2;
        if (k < n - 1)
            limit = std::min(limit, placed[k + 1] - size);
        placed[k] = std::min(placed[k], limit);
    }
    for (int k = 0; k < n; ++k)
        centres[order[k]] = placed[k];
    return true;
}

} // namespace LabelPlacing
